#pragma once
// A sound as the game knows it: its name and how long it plays. Clips are read from
// "<contentRoot>/sounds/<name>.wav" (PCM WAV).
#include <filesystem>
#include <istream>
#include <memory>
#include <optional>
#include <string>

#include "engine/data/asset_registry.h"

namespace aegis {

class AudioClip : public Asset {
public:
    AudioClip(std::string name, double lengthSeconds) : length_(lengthSeconds) { setAssetName(std::move(name)); }

    const std::string& name() const { return assetName(); }
    double length() const { return length_; }

private:
    double length_;
};

// The playing time of a PCM WAV stream from its header, or nothing with `error` saying what is wrong.
std::optional<double> readWavLength(std::istream& in, std::string& error);

// The clip `name` of the content folder; null with `error` naming the file and the fault.
std::shared_ptr<AudioClip> loadAudioClip(const std::filesystem::path& contentRoot, const std::string& name,
                                         std::string& error);

}  // namespace aegis
