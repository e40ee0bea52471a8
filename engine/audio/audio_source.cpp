#include "engine/audio/audio_source.h"

#include "engine/core/world.h"

namespace aegis {

void AudioSource::awake() {
    if (playOnAwake) play();
}

// A disabled or hidden source falls silent, as a real one would.
void AudioSource::onDisable() { stop(); }

void AudioSource::play() {
    if (!clip) return;
    playing_ = true;
    startedAt_ = now();
    ++playCount_;
}

void AudioSource::stop() { playing_ = false; }

bool AudioSource::isPlaying() const {
    if (!playing_ || !clip) return false;
    return loop || now() - startedAt_ < clip->length();
}

double AudioSource::now() const { return world().clock().unscaledTime(); }

}  // namespace aegis
