#pragma once
// Whether a finger could press a widget now, and where: what the scripted driver (and any automated
// player) checks before it taps. A widget is pressable when it is shown (active, and its groups not
// fully transparent), interactable (its own flag and its groups'), and the topmost element that takes
// presses at the centre of its screen rectangle is the widget or something inside it.
#include <glm/glm.hpp>

namespace aegis {

class GameObject;
class EventSystem;

struct PressCheck {
    enum class Verdict { Pressable, Hidden, NotInteractable, NotOnCanvas, Covered };
    Verdict verdict = Verdict::NotOnCanvas;
    glm::vec2 point{0.0f};          // the centre of its screen rectangle
    GameObject* topmost = nullptr;  // what takes presses there (for Covered: the cover, or none)
};

PressCheck checkPress(const GameObject& widget, const EventSystem& events);

}  // namespace aegis
