#pragma once
// The backend of headless runs, tests and machines without a sound device: nothing is heard, but
// every voice is timed by its clip's length on the real clock and every play is counted, so a test
// can ask whether the rifle fired or the music is still going.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/playback_timer.h"

namespace aegis {

class Clock;

struct SilentVoice {
    std::string clip;
    VoiceParams params;
    bool paused = false;
};

class SilentAudioBackend final : public AudioBackend {
public:
    // Voices are timed on the clock's unscaled time, which runs on while the game is paused.
    explicit SilentAudioBackend(const Clock& clock) : clock_(clock) {}

    std::string_view name() const override { return "silent"; }
    VoiceId play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) override;
    void update(VoiceId voice, const VoiceParams& params) override;
    void setPaused(VoiceId voice, bool paused) override;
    void stop(VoiceId voice) override;
    bool finished(VoiceId voice) const override;
    void setListener(const ListenerPose& pose, float gain) override;

    // How often a clip of that name was started, and all plays together.
    int playsOf(const std::string& clip) const;
    int totalPlays() const { return totalPlays_; }
    // The voices still sounding or paused, oldest first.
    std::vector<SilentVoice> voices() const;
    const ListenerPose& listener() const { return listener_; }
    float listenerGain() const { return listenerGain_; }

private:
    struct Voice {
        SilentVoice state;
        PlaybackTimer timer;
    };
    double now() const;
    void forgetFinished();

    const Clock& clock_;
    std::map<VoiceId, Voice> voices_;
    std::map<std::string, int, std::less<>> plays_;
    int totalPlays_ = 0;
    VoiceId lastVoice_ = 0;
    ListenerPose listener_;
    float listenerGain_ = 1.0f;
};

}  // namespace aegis
