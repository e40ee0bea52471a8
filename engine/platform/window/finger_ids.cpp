/*
 * Hands each touching finger a small id by searching upward from firstTouchId: with 1 and 3 taken,
 * a new finger gets 2.
 */
#include "engine/platform/window/finger_ids.h"

#include <algorithm>

namespace aegis {

int FingerIds::idOf(std::int64_t deviceFinger) {
    if (const auto it = ids_.find(deviceFinger); it != ids_.end()) return it->second;
    int candidate = firstTouchId;
    while (std::any_of(ids_.begin(), ids_.end(), [candidate](const auto& f) { return f.second == candidate; }))
        ++candidate;
    ids_[deviceFinger] = candidate;
    return candidate;
}

}  // namespace aegis
