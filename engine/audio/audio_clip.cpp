#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <fstream>

#include "engine/audio/wav_reader.h"

namespace aegis {

AudioClip::AudioClip(std::string name, double lengthSeconds) : length_(lengthSeconds) {
    setAssetName(std::move(name));
}

AudioClip::AudioClip(std::string name, PcmSound sound) : sound_(std::move(sound)), length_(sound_.seconds()) {
    setAssetName(std::move(name));
}

std::shared_ptr<AudioClip> loadAudioClip(const std::filesystem::path& contentRoot, const std::string& name,
                                         std::string& error) {
    const std::filesystem::path relativeName(name);
    const bool leavesContent = std::any_of(relativeName.begin(), relativeName.end(),
                                           [](const std::filesystem::path& part) { return part == ".."; });
    if (name.empty() || relativeName.is_absolute() || leavesContent) {
        error = "'" + name + "' is not the name of a sound inside the content folder";
        return nullptr;
    }
    const std::filesystem::path file = contentRoot / "sounds" / (name + ".wav");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "sound '" + name + "': cannot open " + file.string();
        return nullptr;
    }
    std::string reason;
    auto sound = readWav(in, reason);
    if (!sound) {
        error = "sound '" + name + "': " + file.string() + ": " + reason;
        return nullptr;
    }
    return std::make_shared<AudioClip>(name, std::move(*sound));
}

}  // namespace aegis
