#pragma once
// The corners of camera-facing quads, worked out on the CPU so one batch draws every effect.
#include <array>

#include <glm/glm.hpp>

namespace aegis {

// Corners in order: bottom-left, bottom-right, top-right, top-left (texture u along the first
// edge, v along the second).
using QuadCorners = std::array<glm::vec3, 4>;

// A square `size` across centred on `center`, in the camera's plane, turned by `rotationDegrees`
// about the view axis.
QuadCorners facingQuad(const glm::vec3& center, float size, const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                       float rotationDegrees);

// A streak from `from` to `to`, `width` wide, turned about its own axis to face `eye`. A streak
// seen end-on (or of zero length) collapses to a square `width` across at its start.
QuadCorners tracerQuad(const glm::vec3& from, const glm::vec3& to, float width, const glm::vec3& eye,
                       const glm::vec3& cameraRight, const glm::vec3& cameraUp);

}  // namespace aegis
