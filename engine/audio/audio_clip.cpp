/*
 * Builds sound clips, either from a bare length or from samples, and loads them by name from WAV
 * files. Failures to find, open or read a sound come back as an Error.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <fstream>

#include "engine/audio/wav_reader.h"

namespace aegis {

AudioClip::AudioClip(std::string name, double lengthSeconds) : length_(lengthSeconds) { setAssetName(std::move(name)); }

// The length is taken from sound_, not from the moved-out parameter, which works because sound_ is
// declared before length_ and so is initialized first.
AudioClip::AudioClip(std::string name, PcmSound sound) : sound_(std::move(sound)), length_(sound_.seconds()) {
    setAssetName(std::move(name));
}

Result<std::shared_ptr<AudioClip>> loadAudioClip(const std::filesystem::path& contentRoot, const std::string& name) {
    const std::filesystem::path relativeName(name);
    // Subfolders such as "ui/click" pass, but any ".." part is refused, even in "ui/../click",
    // which would stay inside.
    const bool leavesContent = std::any_of(relativeName.begin(), relativeName.end(),
                                           [](const std::filesystem::path& part) { return part == ".."; });
    if (name.empty() || relativeName.is_absolute() || leavesContent)
        return Error{"'" + name + "' is not the name of a sound inside the content folder"};
    const std::filesystem::path file = contentRoot / "sounds" / (name + ".wav");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{"sound '" + name + "': cannot open " + file.string()};
    std::string reason;
    auto sound = readWav(in, reason);
    if (!sound) return Error{"sound '" + name + "': " + file.string() + ": " + reason};
    return std::make_shared<AudioClip>(name, std::move(*sound));
}

}  // namespace aegis
