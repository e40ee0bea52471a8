/*
 * Works out quad corners from plain vectors, with no graphics state: a square spun in the camera's
 * plane, or a ribbon between two points, which falls back to the square when it has no usable side
 * direction.
 */
#include "engine/render/billboard_geometry.h"

#include <cmath>

#include "engine/core/math.h"

namespace aegis {

QuadCorners facingQuad(const glm::vec3& center, float size, const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                       float rotationDegrees) {
    const float a = rotationDegrees * math::Deg2Rad;
    const float h = size * 0.5f;
    // At 90 degrees r becomes cameraUp * h and u becomes -cameraRight * h, a counter-clockwise
    // turn on screen.
    const glm::vec3 r = (cameraRight * std::cos(a) + cameraUp * std::sin(a)) * h;
    const glm::vec3 u = (cameraUp * std::cos(a) - cameraRight * std::sin(a)) * h;
    return {center - r - u, center + r - u, center + r + u, center - r + u};
}

QuadCorners tracerQuad(const glm::vec3& from, const glm::vec3& to, float width, const glm::vec3& eye,
                       const glm::vec3& cameraRight, const glm::vec3& cameraUp) {
    const glm::vec3 axis = to - from;
    const glm::vec3 toEye = eye - (from + to) * 0.5f;
    glm::vec3 side = glm::cross(axis, toEye);
    const float sideLength = glm::length(side);
    // The cross product's length is both lengths times the sine of their angle, so the first limit
    // holds at any distance. The negated tests also catch NaN.
    if (!(sideLength > 1e-6f * glm::length(axis) * glm::length(toEye)) || !(glm::length(axis) > 1e-5f))
        return facingQuad(from, width, cameraRight, cameraUp, 0.0f);
    side *= 0.5f * width / sideLength;
    return {from - side, from + side, to + side, to - side};
}

}  // namespace aegis
