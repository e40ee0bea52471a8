/*
 * Picks the slot in one pass, stopping at the first idle one.
 */
#include "engine/audio/voice_pool.h"

namespace aegis {

std::size_t slotForNewSound(std::span<const VoiceSlotState> slots) {
    std::size_t oldestOneShot = slots.size();
    std::size_t oldest = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const VoiceSlotState& slot = slots[i];
        if (slot.idle) return i;
        if (slot.voice < slots[oldest].voice) oldest = i;
        // An index of slots.size() means no one-shot found yet; if it stays so, every slot is
        // looping.
        if (!slot.looping && (oldestOneShot == slots.size() || slot.voice < slots[oldestOneShot].voice))
            oldestOneShot = i;
    }
    return oldestOneShot < slots.size() ? oldestOneShot : oldest;
}

}  // namespace aegis
