#pragma once
// Which of the device's voices a new sound takes when it has a fixed number of them.
#include <cstddef>
#include <span>

#include "engine/audio/audio_backend.h"

namespace aegis {

struct VoiceSlotState {
    VoiceId voice = 0;  // ids grow, so the smallest is the oldest sound
    bool idle = true;   // nothing sounds on it
    bool looping = false;
};

// An idle slot, else the oldest one-shot's (a fresh gunshot matters more than an old tail), else
// the oldest sound's. `slots` must not be empty.
std::size_t slotForNewSound(std::span<const VoiceSlotState> slots);

}  // namespace aegis
