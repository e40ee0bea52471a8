#pragma once
// Conversions between the game's GLM maths and Bullet's.
#include <cmath>

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace aegis::physics_detail {

inline btVector3 toBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// A rigid pose: what Bullet transforms hold (no scale).
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

inline btTransform toBullet(const Pose& pose) { return btTransform(toBullet(pose.rotation), toBullet(pose.position)); }
inline Pose toPose(const btTransform& t) { return {toGlm(t.getOrigin()), glm::normalize(toGlm(t.getRotation()))}; }

// `world` as seen from `frame`: what a compound's child is placed at within its body's object.
inline Pose poseWithin(const Pose& frame, const Pose& world) {
    const glm::quat toFrame = glm::conjugate(frame.rotation);
    return {toFrame * (world.position - frame.position), toFrame * world.rotation};
}

// Poses that differ by less than this are the same (so round-off never reads as a teleport).
inline bool samePose(const Pose& a, const Pose& b) {
    const glm::vec3 d = a.position - b.position;
    return glm::dot(d, d) < 1e-8f && std::abs(glm::dot(a.rotation, b.rotation)) > 1.0f - 1e-7f;
}

}  // namespace aegis::physics_detail
