#pragma once
// A sound as the game knows it: its name, how long it plays and, when read from a file, its
// samples. Clips are read from "<contentRoot>/sounds/<name>.wav".
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/pcm_sound.h"
#include "engine/data/asset_registry.h"

namespace aegis {

class AudioClip : public Asset {
public:
    // A clip known only by its length: it times like a sound but the device has nothing to play.
    AudioClip(std::string name, double lengthSeconds);
    AudioClip(std::string name, PcmSound sound);

    const std::string& name() const { return assetName(); }
    double length() const { return length_; }
    const PcmSound& sound() const { return sound_; }
    bool hasSamples() const { return !sound_.samples.empty(); }

private:
    PcmSound sound_;
    double length_;
};

// The clip `name` of the content folder, or an error naming the file and the fault.
Result<std::shared_ptr<AudioClip>> loadAudioClip(const std::filesystem::path& contentRoot, const std::string& name);

}  // namespace aegis
