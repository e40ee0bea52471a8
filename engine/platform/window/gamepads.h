#pragma once
// The gamepads plugged in, through SDL's game controller layer: opened as they arrive, closed as they
// leave. Their sticks, triggers and buttons become the LookInput's (see docs/controls.md).
#include <cstdint>
#include <memory>

namespace aegis {

class LookInput;

class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    bool available() const;
    // Handles one SDL event if it is a gamepad's (the event is passed as an opaque pointer so
    // nothing including this needs SDL); true when it was.
    bool handle(const void* sdlEvent, LookInput& look);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A stick axis from SDL's -32768..32767 to -1..1, with a dead zone around the centre.
float stickAxis(std::int16_t raw);
// A trigger from SDL's 0..32767 to held or not.
bool triggerHeld(std::int16_t raw);

}  // namespace aegis
