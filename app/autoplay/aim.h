#pragma once
// Turning the view toward a point the way a hand on a mouse does: a short reaction, then a turn that
// eases in on the target and never goes faster than a person's wrist.
#include <glm/glm.hpp>

namespace aegis::autoplay {

// Where the view points now and where it should, as the player's own eyes see it.
struct ViewPose {
    glm::vec3 eyes{0.0f};
    glm::vec3 bodyForward{0.0f, 0.0f, -1.0f};  // the player's facing, level
    glm::vec3 bodyRight{1.0f, 0.0f, 0.0f};
    glm::vec3 lookForward{0.0f, 0.0f, -1.0f};  // the eyes' facing, pitched
};

// Degrees to turn right (x) and up (y) so the eyes look straight at `target`.
glm::vec2 aimError(const ViewPose& view, const glm::vec3& target);

struct AimSettings {
    float maxTurnDegreesPerSecond = 220.0f;  // a quick flick, not a snap
    float easeRate = 9.0f;                   // share of the error closed per second, before the cap
};

// The turn of one frame, in degrees, toward an error: a share of it, no more than the cap allows.
glm::vec2 turnThisFrame(glm::vec2 errorDegrees, float frameSeconds, const AimSettings& settings);

// The mouse pixels that turn the view by `degrees` at the player's look sensitivity.
glm::vec2 pixelsFor(glm::vec2 degrees, float degreesPerPixel);

// Whether a shot now would hit a body part `radius` metres across at `distance`: the error is within
// the angle it covers.
bool onTarget(glm::vec2 errorDegrees, float distance, float radius);

}  // namespace aegis::autoplay
