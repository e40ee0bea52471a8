#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace aegis {
namespace {
// The device needs a pitch above 0; below this a sound would as good as stand still.
constexpr float lowestPitch = 0.01f;
}  // namespace

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

// A disabled, hidden or destroyed source falls silent, as a real one would.
void AudioSource::onDisable() { stop(); }

void AudioSource::play() {
    if (!clip || !isActiveAndEnabled()) return;
    unPause();  // playing anything resumes the one-shots a pause held
    clipTimer_.start(now(), clip->length(), effectivePitch());
    ++playCount_;
    if (AudioSystem* audio = system()) audio->play(*this, clip, 1.0f, true);
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    unPause();
    const double t = now();
    PlaybackTimer timer;
    timer.start(t, oneShot->length(), effectivePitch());
    if (timer.remaining(t) > oneShotTimer_.remaining(t)) oneShotTimer_ = timer;
    ++playCount_;
    if (AudioSystem* audio = system()) audio->play(*this, oneShot, std::max(volumeScale, 0.0f), false);
}

void AudioSource::stop() {
    clipTimer_.stop();
    oneShotTimer_.stop();
    paused_ = false;
    if (AudioSystem* audio = system()) audio->stopVoices(*this, false);
}

void AudioSource::pause() {
    if (!isPlaying()) return;
    paused_ = true;
    const double t = now();
    clipTimer_.setPaused(t, true);
    oneShotTimer_.setPaused(t, true);
    if (AudioSystem* audio = system()) audio->pauseVoices(*this, true);
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    const double t = now();
    clipTimer_.setPaused(t, false);
    oneShotTimer_.setPaused(t, false);
    if (AudioSystem* audio = system()) audio->pauseVoices(*this, false);
}

bool AudioSource::isPlaying() const {
    if (paused_ || !gameObject().world()) return false;
    if (const AudioSystem* audio = system()) return audio->sounding(*this);
    const double t = now();
    return !clipTimer_.finished(t, loop) || !oneShotTimer_.finished(t, false);
}

VoiceParams AudioSource::voiceParams(const glm::vec3& listener, float volumeScale, bool ownClip) const {
    VoiceParams params;
    params.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * volumeScale;
    params.pitch = effectivePitch();
    params.loop = ownClip && loop;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    params.spatial = blend > 0.0f;
    // Between 2D and 3D the sound sits on the line from the ears to the object: the more 2D, the
    // nearer and the less panned.
    params.position = glm::mix(listener, gameObject().position(), blend);
    params.minDistance = std::max(minDistance, 0.01f);
    params.maxDistance = std::max(maxDistance, params.minDistance);
    return params;
}

double AudioSource::now() const {
    const World* world = gameObject().world();
    return world ? world->clock().unscaledTime() : 0.0;
}

AudioSystem* AudioSource::system() const {
    const World* world = gameObject().world();
    Engine* engine = world ? world->engine() : nullptr;
    return engine ? engine->service<AudioSystem>() : nullptr;
}

float AudioSource::effectivePitch() const { return std::max(pitch, lowestPitch); }

}  // namespace aegis
