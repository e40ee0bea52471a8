#pragma once
// Touch-screen fingers as the engine numbers them: the smallest free id from 1 up, for as long as the
// finger is down. Finger 0 belongs to the mouse's left button, so the two never clash.
#include <cstdint>
#include <map>

namespace aegis {

class FingerIds {
public:
    static constexpr int firstTouchId = 1;

    // The engine's id of a device's finger, given the first time it is asked for.
    int idOf(std::int64_t deviceFinger);
    // The finger lifted: its id is free again.
    void release(std::int64_t deviceFinger) { ids_.erase(deviceFinger); }

private:
    std::map<std::int64_t, int> ids_;
};

}  // namespace aegis
