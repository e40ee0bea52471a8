#pragma once
// Keys by name ("A", "7", "Escape", "Return", "Space"): held, pressed this frame, released this
// frame. The window and the scripted driver feed it the same way; the game only reads it.
#include <set>
#include <string>
#include <string_view>

namespace aegis {

class Keyboard {
public:
    // Feeding, between frames.
    void keyDown(std::string_view name);
    void keyUp(std::string_view name);
    // Called by the engine at the start of every frame: what was fed becomes "this frame".
    void beginFrame();

    bool isHeld(std::string_view name) const;
    bool wasPressed(std::string_view name) const;   // went down this frame
    bool wasReleased(std::string_view name) const;  // went up this frame

    // Key names are matched without regard to letter case; this gives the canonical form.
    static std::string normalise(std::string_view name);
    static bool isKnownKey(std::string_view name);

private:
    std::set<std::string, std::less<>> held_, pressed_, released_;
    std::set<std::string, std::less<>> fedDown_, fedUp_;
};

}  // namespace aegis
