/*
 * Turns a camera object's pose and lens fields into matrices, projects points to the screen with
 * them, and chooses the camera a world is seen through. The world and weapon projections share one
 * helper that replaces unusable values, so they differ only in field of view and near plane.
 */
#include "engine/render/camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/enabled_components.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace aegis {
namespace {

// Clip planes and angles from scene data may be nonsense; the view must still be a valid projection.
glm::mat4 safePerspective(float fovDegrees, float aspect, float nearClip, float farClip) {
    const float fov = std::isfinite(fovDegrees) ? glm::clamp(fovDegrees, 1.0f, 170.0f) : 60.0f;
    const float a = std::isfinite(aspect) && aspect > 0.0f ? aspect : 1.0f;
    // Near is settled before far, which is judged against it: near 0 with far 0.01 gives 0.05 and
    // 50.
    const float n = std::isfinite(nearClip) && nearClip > 0.0f ? nearClip : 0.05f;
    const float f = std::isfinite(farClip) && farClip > n ? farClip : n * 1000.0f;
    return glm::perspective(fov * math::Deg2Rad, a, n, f);
}

}  // namespace

glm::mat4 Camera::viewMatrix() const {
    // Scale is left out: a camera under a scaled parent still sees undistorted.
    const GameObject& o = gameObject();
    // The conjugate of a unit quaternion is its inverse, so this undoes the camera's turn. The
    // translation multiplies on the right and so applies to a point first.
    const glm::mat4 rotation = glm::mat4_cast(glm::conjugate(o.rotation()));
    return glm::translate(rotation, -o.position());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    return safePerspective(fieldOfView, aspect, nearClip, farClip);
}

glm::mat4 Camera::weaponProjectionMatrix(float aspect) const {
    return safePerspective(weaponFieldOfView, aspect, weaponNearClip, farClip);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
    const glm::vec4 inView = viewMatrix() * glm::vec4(world, 1.0f);
    const float depth = -inView.z;
    const float aspect = screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f;
    const glm::vec4 clip = projectionMatrix(aspect) * inView;
    // A point level with the eye has w near 0 and cannot be divided by it; the negated test also
    // catches NaN.
    if (!(std::abs(clip.w) > 1e-6f)) return {0.0f, 0.0f, depth};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to 0..size: an ndc.x of 0.5 on a 1920-pixel width lands at 1440.
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, depth};
}

void Camera::onEnable() { enlist(*this); }

void Camera::onDisable() { delist(*this); }

Camera* findMainCamera(const World& world) {
    for (GameObject* tagged : world.findAllWithTag("MainCamera"))
        if (Camera* camera = tagged->getComponent<Camera>(); camera && camera->isActiveAndEnabled()) return camera;
    Camera* best = nullptr;
    // The strict comparison keeps the earlier camera when depths are equal.
    for (Camera* camera : enabledInWorldOrder<Camera>(world))
        if (!camera->clearDepthOnly && (!best || camera->depth < best->depth)) best = camera;
    return best;
}

}  // namespace aegis
