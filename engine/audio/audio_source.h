#pragma once
// A sound emitter on an object: its own clip (music, an engine hum) and any number of overlapping
// one-shots (gunfire). Sound runs on the real clock, so a paused game does not stretch a click;
// hiding or destroying the object silences it. With the audio service installed its voices are
// heard; without it the source still keeps time and counts its plays.
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_bus.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/playback_timer.h"
#include "engine/core/component.h"

namespace aegis {

class AudioSystem;

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1
    bool mute = false;
    float pitch = 1.0f;  // 2 plays an octave up, in half the time
    bool loop = false;
    bool playOnAwake = false;   // plays each time the source becomes enabled and active
    float spatialBlend = 0.0f;  // 0: heard at the listener's ears (UI, music); 1: at this object in the world
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioBus bus = AudioBus::Effects;  // whose volume control scales it

    // Starts the clip from its beginning; nothing without a clip or while the source is not active.
    void play();
    // Plays another clip over whatever is playing, at `volumeScale` times the source's volume.
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Stops the clip and the one-shots.
    void stop();
    void pause();
    void unPause();
    // The clip or a one-shot is sounding (a paused source is not).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // How many sounds the source has started, its clip and one-shots alike.
    int playCount() const { return playCount_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    // What the device is told for one of this source's voices, heard from `listener`.
    VoiceParams voiceParams(const glm::vec3& listener, float volumeScale, bool ownClip) const;

    double now() const;
    AudioSystem* system() const;
    float effectivePitch() const;

    // The source's own account of time, for when no audio service is there to ask.
    PlaybackTimer clipTimer_;
    PlaybackTimer oneShotTimer_;  // the one-shot that ends last
    bool paused_ = false;
    int playCount_ = 0;
};

}  // namespace aegis
