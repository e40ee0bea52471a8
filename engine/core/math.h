#pragma once
// Scalar, vector and rotation helpers used by gameplay code.
//
// Conventions of the game world (every system relies on these):
//   - Right-handed, +Y up, +X right, forward is -Z: an object with the identity rotation looks
//     along -Z, its right is +X and its up is +Y.
//   - Angles handed to or returned from these helpers are in degrees; GLM itself stays in radians.
//   - Euler angles are (x = pitch, y = yaw, z = roll) and compose as q = yaw * pitch * roll: roll
//     is applied first, then pitch, then yaw about world +Y.
//   - Positive yaw turns forward from -Z toward -X (counter-clockwise seen from above).
//     Positive pitch tips forward upward (+Y). Positive roll tips up toward -X.
//   - Extracted Euler angles lie in [0, 360), as the level editor shows them.
#include <limits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace aegis::math {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

float clamp01(float value);
// Blends a toward b; t is clamped to 0..1.
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
// Where v lies between a and b as 0..1 (clamped); 0 when a == b.
float inverseLerp(float a, float b, float v);
// Wraps t into [0, length); 0 for a non-positive length.
float repeat(float t, float length);
// Shortest signed turn in degrees from `current` to `target`, in (-180, 180].
float deltaAngle(float current, float target);
// Equal within a small relative tolerance (with a tiny absolute floor near zero).
bool approximately(float a, float b);

// Steps toward the target by at most maxDelta without overshooting; a negative delta moves away.
float moveTowards(float current, float target, float maxDelta);
glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);

// Critically damped spring toward `target`, reaching it in about `smoothTime` seconds and never
// overshooting. `velocity` carries the spring's state between calls. A deltaTime of 0 (a paused
// frame) leaves both the value and the velocity untouched.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = std::numeric_limits<float>::infinity());
glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());

// Rotation from Euler degrees (pitch, yaw, roll), composed as yaw * pitch * roll.
glm::quat fromEulerDegrees(const glm::vec3& eulerDegrees);
// Euler degrees in [0, 360) that rebuild `rotation`. Pitch comes back within ±90 (as 0..90 or
// 270..360); at gimbal lock (pitch ±90) the roll is folded into the yaw and returned as 0.
glm::vec3 eulerDegrees(const glm::quat& rotation);

// Spherical blend along the shorter arc; t is clamped to 0..1.
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
// slerp for the many small steps of animation: arcs under about 20 degrees take a normalised lerp,
// which differs from slerp by under 0.01 degree there and needs no acos or sin.
glm::quat slerpSmallArcs(const glm::quat& a, const glm::quat& b, float t);
// Where both blends from `a` to `b` end (at t = 1): `b` normalised, or its opposite (the same
// rotation) when that lies on a's side, so that the blend took the shorter arc.
inline glm::quat shorterArcEnd(const glm::quat& a, const glm::quat& b) {
    return glm::normalize(glm::dot(a, b) < 0.0f ? -b : b);
}
// Rotation whose forward (-Z) points along `forward`, with its up as close to `up` as possible.
// Identity for a zero forward; when forward is parallel to up, right is kept toward world +X
// (or +Z) so looking straight up or down still yields a well-formed rotation.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));
// Turns `from` toward `to` by at most maxDegrees; a negative step does not turn.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
// Angle in degrees (0..180) between two orientations.
float angle(const glm::quat& a, const glm::quat& b);
// Unsigned angle in degrees (0..180) between two directions; 0 if either is a zero vector.
float angle(const glm::vec3& from, const glm::vec3& to);
// Angle from `from` to `to`, positive when the turn is counter-clockwise about `axis`
// (right-hand rule), so turning -Z toward -X about +Y is positive, like yaw.
float signedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

glm::vec3 forward(const glm::quat& rotation);
glm::vec3 right(const glm::quat& rotation);
glm::vec3 up(const glm::quat& rotation);

// 2D gradient noise in [0, 1], smooth everywhere and repeating every 256 units. A fixed
// permutation table keeps it identical on every run and machine, so generated terrain and
// camera shake replay exactly. Values at integer lattice points are 0.5.
float perlinNoise(float x, float y);

}  // namespace aegis::math
