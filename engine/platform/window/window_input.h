#pragma once
// Turns the window's events into the engine's input: keys for the Keyboard (see key_mapping.h), the
// mouse for the Mouse and, its left button, for the fingers as finger 0 (so every touch control works
// with a mouse), touch screens as fingers 1 and up, relative mouse motion and gamepads for the
// LookInput, and size changes for the Screen. Quitting the window asks the Application to quit.
#include <memory>

#include "engine/platform/window/key_mapping.h"

namespace aegis {

class Engine;
class Window;

class WindowInput {
public:
    // The engine must have the Keyboard, pointer input, LookInput and Application services.
    WindowInput(Engine& engine, Window& window, const KeyMappingOptions& keys);
    ~WindowInput();
    WindowInput(const WindowInput&) = delete;
    WindowInput& operator=(const WindowInput&) = delete;

    // Handles every event waiting; called once a frame, before the engine's frame.
    void pollEvents();

    // Mouse look on: the pointer is held and every motion turns the view; the left button fires and
    // the right one zooms. Off: the pointer is free and the view turns while the right button is held.
    bool mouseLook() const;
    void setMouseLook(bool on);

    // How many times a person has pressed something so far: a key (not its repeats), a mouse button,
    // a finger on the screen or a gamepad button. An automatic player hands over when this changes.
    unsigned long personPresses() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace aegis
