#pragma once
// A sound emitter on an object. Until an audio device is wired in, playing is timed on the real
// clock: a source plays for its clip's length (or forever while looping), so a paused game does not
// stretch a click.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace aegis {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    bool mute = false;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    // Starts the clip from its beginning; nothing without a clip.
    void play();
    void stop();
    bool isPlaying() const;
    // How many times the source has started its clip.
    int playCount() const { return playCount_; }

    void awake() override;
    void onDisable() override;

private:
    double now() const;

    bool playing_ = false;
    double startedAt_ = 0.0;
    int playCount_ = 0;
};

}  // namespace aegis
