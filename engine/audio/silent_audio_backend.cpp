/*
 * Times voices instead of sounding them: play() starts a timer with the clip's length, update()
 * and setPaused() keep it in step with pitch and pause, and finished() is answered from it. Play
 * counts are kept by clip name apart from the voices, so they outlast them.
 */
#include "engine/audio/silent_audio_backend.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/clock.h"

namespace aegis {

VoiceId SilentAudioBackend::play(const std::shared_ptr<const AudioClip>& clip, const VoiceParams& params) {
    if (!clip) return 0;
    forgetFinished();
    ++plays_[clip->name()];
    ++totalPlays_;
    Voice voice{SilentVoice{clip->name(), params, false}, {}};
    voice.timer.start(now(), clip->length(), params.pitch);
    // Ids grow and the map is sorted by them, which gives voices() its order.
    voices_.emplace(++lastVoice_, std::move(voice));
    return lastVoice_;
}

void SilentAudioBackend::update(VoiceId voice, const VoiceParams& params) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.state.params = params;
    // The new pitch counts from now on; what has already played is not timed again.
    it->second.timer.setRate(now(), params.pitch);
}

void SilentAudioBackend::setPaused(VoiceId voice, bool paused) {
    const auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.state.paused = paused;
    it->second.timer.setPaused(now(), paused);
}

void SilentAudioBackend::stop(VoiceId voice) { voices_.erase(voice); }

bool SilentAudioBackend::finished(VoiceId voice) const {
    const auto it = voices_.find(voice);
    // A stopped or forgotten voice is missing from the map and reads as finished.
    return it == voices_.end() || it->second.timer.finished(now(), it->second.state.params.loop);
}

void SilentAudioBackend::setListener(const ListenerPose& pose, float gain) {
    listener_ = pose;
    listenerGain_ = gain;
}

int SilentAudioBackend::playsOf(const std::string& clip) const {
    const auto it = plays_.find(clip);
    return it == plays_.end() ? 0 : it->second;
}

std::vector<SilentVoice> SilentAudioBackend::voices() const {
    std::vector<SilentVoice> sounding;
    // Finished voices can linger in the map until the next play, so they are skipped here.
    for (const auto& [id, voice] : voices_)
        if (!voice.timer.finished(now(), voice.state.params.loop)) sounding.push_back(voice.state);
    return sounding;
}

double SilentAudioBackend::now() const { return clock_.unscaledTime(); }

// Finished voices are dropped lazily so a long run of gunfire does not pile them up.
void SilentAudioBackend::forgetFinished() {
    std::erase_if(voices_, [this](const auto& entry) {
        return entry.second.timer.finished(now(), entry.second.state.params.loop);
    });
}

}  // namespace aegis
