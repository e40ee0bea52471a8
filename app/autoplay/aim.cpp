/*
 * Turns a point in the world into one frame of mouse motion: aimError measures the angles still to
 * go, turnThisFrame takes the part this frame may cover, and pixelsFor converts it. No state is
 * kept, so the turn eases in only because the caller measures the error afresh each frame.
 */
#include "app/autoplay/aim.h"

#include <algorithm>
#include <cmath>

namespace aegis::autoplay {

glm::vec2 aimError(const ViewPose& view, const glm::vec3& target) {
    const glm::vec3 to = target - view.eyes;
    const float ahead = glm::dot(to, view.bodyForward);
    const float aside = glm::dot(to, view.bodyRight);
    const float right = glm::degrees(std::atan2(aside, ahead));
    const float level = std::sqrt(ahead * ahead + aside * aside);
    const float wantedPitch = glm::degrees(std::atan2(to.y, level));
    const float pitchNow = glm::degrees(std::asin(std::clamp(view.lookForward.y, -1.0f, 1.0f)));
    return {right, wantedPitch - pitchNow};
}

glm::vec2 turnThisFrame(glm::vec2 errorDegrees, float frameSeconds, const AimSettings& settings) {
    if (!(frameSeconds > 0.0f)) return glm::vec2(0.0f);
    const float share = std::min(1.0f, settings.easeRate * frameSeconds);
    glm::vec2 turn = errorDegrees * share;
    const float cap = settings.maxTurnDegreesPerSecond * frameSeconds;
    const float length = glm::length(turn);
    // One factor for both axes keeps the direction: at 0.1 s with the default settings, (30, 40)
    // becomes (27, 36), length 45, and the 22 degree cap cuts it to (13.2, 17.6).
    if (length > cap) turn *= cap / length;
    return turn;
}

glm::vec2 pixelsFor(glm::vec2 degrees, float degreesPerPixel) {
    if (!(degreesPerPixel > 0.0f)) return glm::vec2(0.0f);
    return degrees / degreesPerPixel;
}

bool onTarget(glm::vec2 errorDegrees, float distance, float radius) {
    const float allowed = glm::degrees(std::atan2(radius, std::max(distance, 0.1f)));
    return glm::length(errorDegrees) <= allowed;
}

}  // namespace aegis::autoplay
