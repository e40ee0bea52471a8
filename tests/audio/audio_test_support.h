#pragma once
// What the audio tests share: clips made in code, frames of the real clock, and vector checks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace aegis::audiotest {

// A clip that only times: it has a length and no samples.
inline std::shared_ptr<const AudioClip> timedClip(const std::string& name, double seconds) {
    return std::make_shared<const AudioClip>(name, seconds);
}

// A clip with a real tone in it, for the sound device.
inline std::shared_ptr<const AudioClip> toneClip(const std::string& name, double seconds, int channels = 1) {
    PcmSound sound;
    sound.channels = channels;
    sound.sampleRate = 22050;
    const int frames = static_cast<int>(seconds * sound.sampleRate);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            sound.samples.push_back(
                static_cast<std::int16_t>(8000.0 * std::sin(2.0 * M_PI * 440.0 * i / sound.sampleRate)));
    return std::make_shared<const AudioClip>(name, std::move(sound));
}

inline void runFrames(Engine& engine, int frames, float seconds = 0.1f) {
    for (int i = 0; i < frames; ++i) engine.frame(seconds);
}

inline void expectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

}  // namespace aegis::audiotest
