#include "engine/core/math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace aegis::math {

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float v) {
    if (a == b) return 0.0f;
    return clamp01((v - a) / (b - a));
}

float repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    // fmod is exact, unlike t - floor(t / length) * length.
    float r = std::fmod(t, length);
    if (r < 0.0f) r += length;
    // A tiny negative remainder plus length can round up to length itself; that is the wrap point.
    if (r >= length) r = 0.0f;
    return r + 0.0f;  // turns -0 into 0 so the editor never shows "-0"
}

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

bool approximately(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 8.0f * std::numeric_limits<float>::epsilon());
    return std::fabs(b - a) <= tolerance;
}

float moveTowards(float current, float target, float maxDelta) {
    const float d = target - current;
    if (std::fabs(d) <= maxDelta) return target;
    if (d == 0.0f) return current;  // no direction to move away along
    return current + (d > 0.0f ? maxDelta : -maxDelta);
}

glm::vec3 moveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta) {
    const glm::vec3 d = target - current;
    const float distance = glm::length(d);
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + d / distance * maxDistanceDelta;
}

namespace {
// Shared constants of the critically damped step: the spring's frequency and the decay over one
// step, using the usual cubic approximation of exp(-omega * dt).
struct DampStep {
    float smoothTime;
    float omega;
    float decay;
};

DampStep dampStep(float smoothTime, float deltaTime) {
    const float s = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / s;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    return {s, omega, decay};
}
}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;  // a paused frame leaves the spring as it was
    const DampStep k = dampStep(smoothTime, deltaTime);
    const float originalTarget = target;

    // Limiting how far the spring sees the target caps the speed it can build up.
    const float maxChange = std::max(0.0f, maxSpeed) * k.smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;

    const float temp = (velocity + k.omega * change) * deltaTime;
    velocity = (velocity - k.omega * temp) * k.decay;
    float result = clampedTarget + (change + temp) * k.decay;

    // Landing on the far side of the target means the step went past it: stop there, at rest.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = 0.0f;
    }
    return result;
}

glm::vec3 smoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
    if (!(deltaTime > 0.0f)) return current;
    const DampStep k = dampStep(smoothTime, deltaTime);
    const glm::vec3 originalTarget = target;

    const float maxChange = std::max(0.0f, maxSpeed) * k.smoothTime;
    glm::vec3 change = current - target;
    const float changeSq = glm::dot(change, change);
    if (changeSq > maxChange * maxChange) change = change / std::sqrt(changeSq) * maxChange;
    const glm::vec3 clampedTarget = current - change;

    const glm::vec3 temp = (velocity + k.omega * change) * deltaTime;
    velocity = (velocity - k.omega * temp) * k.decay;
    glm::vec3 result = clampedTarget + (change + temp) * k.decay;

    if (glm::dot(originalTarget - current, result - originalTarget) > 0.0f) {
        result = originalTarget;
        velocity = glm::vec3(0.0f);
    }
    return result;
}

glm::quat fromEulerDegrees(const glm::vec3& eulerDegrees) {
    const glm::quat pitch = glm::angleAxis(eulerDegrees.x * Deg2Rad, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat yaw = glm::angleAxis(eulerDegrees.y * Deg2Rad, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat roll = glm::angleAxis(eulerDegrees.z * Deg2Rad, glm::vec3(0.0f, 0.0f, 1.0f));
    return yaw * pitch * roll;
}

glm::vec3 eulerDegrees(const glm::quat& rotation) {
    // With half angles P, Y, R of pitch, yaw, roll, q = qYaw * qPitch * qRoll expands to
    //   w + x = (cos P + sin P) cos(Y - R)    y - z = (cos P + sin P) sin(Y - R)
    //   w - x = (cos P - sin P) cos(Y + R)    y + z = (cos P - sin P) sin(Y + R)
    // and both factors are >= 0 for pitch in [-90, 90]. Reading the angles off these sums stays
    // accurate right up to gimbal lock, where reading them off a matrix loses the yaw/roll split.
    const float w = rotation.w;
    const float x = rotation.x;
    const float y = rotation.y;
    const float z = rotation.z;
    const float plusLength = std::hypot(w + x, y - z);   // cos P + sin P
    const float minusLength = std::hypot(w - x, y + z);  // cos P - sin P
    const float pitch = 2.0f * std::atan2(plusLength, minusLength) - 0.5f * Pi;

    float yawMinusRoll = std::atan2(y - z, w + x);
    float yawPlusRoll = std::atan2(y + z, w - x);
    // At pitch ±90 one of the sums is only rounding noise: yaw and roll then turn about the same
    // axis, so the editor shows the whole turn as yaw and a roll of 0.
    constexpr float gimbalLock = 1e-5f;
    const float scale = std::max(plusLength, minusLength);
    if (minusLength < gimbalLock * scale)
        yawPlusRoll = yawMinusRoll;
    else if (plusLength < gimbalLock * scale)
        yawMinusRoll = yawPlusRoll;

    const float yaw = yawMinusRoll + yawPlusRoll;
    const float roll = yawPlusRoll - yawMinusRoll;
    return {repeat(pitch * Rad2Deg, 360.0f), repeat(yaw * Rad2Deg, 360.0f), repeat(roll * Rad2Deg, 360.0f)};
}

namespace {
// Normalised lerp when the quaternions' cosine is above `nlerpAbove`, slerp otherwise.
glm::quat blendRotations(const glm::quat& a, const glm::quat& b, float t, float nlerpAbove) {
    t = clamp01(t);
    if (t >= 1.0f) return shorterArcEnd(a, b);
    glm::quat target = b;
    float cosTheta = glm::dot(a, b);
    // q and -q are the same rotation; picking the one in a's hemisphere takes the shorter arc.
    if (cosTheta < 0.0f) {
        target = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > nlerpAbove) return glm::normalize(a * (1.0f - t) + target * t);
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return glm::normalize(a * wa + target * wb);
}
}  // namespace

// Nearly equal: the sine weights lose precision, a normalised linear blend does not.
glm::quat slerp(const glm::quat& a, const glm::quat& b, float t) { return blendRotations(a, b, t, 0.9995f); }

// cos(10 degrees), half of a 20-degree arc.
glm::quat slerpSmallArcs(const glm::quat& a, const glm::quat& b, float t) { return blendRotations(a, b, t, 0.9848f); }

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (!(length > 1e-6f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = forward / length;
    const glm::vec3 back = -f;  // the rotation's local +Z

    glm::vec3 r = glm::cross(up, back);
    float rightLength = glm::length(r);
    if (rightLength < 1e-6f) {
        // Up is parallel to forward (or zero): keep right toward world +X, which is also where
        // the general case tends as forward approaches straight up or down.
        const glm::vec3 helper = std::fabs(f.x) < 0.9f ? glm::vec3(1.0f, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, 1.0f);
        r = helper - f * glm::dot(helper, f);
        rightLength = glm::length(r);
    }
    r /= rightLength;
    const glm::vec3 u = glm::cross(back, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, back)));
}

glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    if (!(maxDegrees > 0.0f)) return from;
    const float between = angle(from, to);
    if (between <= maxDegrees) return to;
    return slerp(from, to, maxDegrees / between);
}

float angle(const glm::quat& a, const glm::quat& b) {
    const glm::quat d = glm::inverse(a) * b;
    // 2*atan2(|xyz|, |w|) keeps small angles precise where 2*acos(w) rounds them away.
    const float halfSin = glm::length(glm::vec3(d.x, d.y, d.z));
    return 2.0f * std::atan2(halfSin, std::fabs(d.w)) * Rad2Deg;
}

float angle(const glm::vec3& from, const glm::vec3& to) {
    if (!(std::sqrt(glm::dot(from, from) * glm::dot(to, to)) > 1e-15f)) return 0.0f;
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * Rad2Deg;
}

float signedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    const float unsignedAngle = angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -unsignedAngle : unsignedAngle;
}

glm::vec3 forward(const glm::quat& rotation) { return rotation * glm::vec3(0.0f, 0.0f, -1.0f); }
glm::vec3 right(const glm::quat& rotation) { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 up(const glm::quat& rotation) { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }

namespace {
// The improved-noise permutation of 0..255. Fixed, so noise is the same on every machine.
constexpr std::array<std::uint8_t, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

constexpr bool isPermutation(const std::array<std::uint8_t, 256>& table) {
    std::array<bool, 256> seen{};
    for (const std::uint8_t v : table) {
        if (seen[v]) return false;
        seen[v] = true;
    }
    return true;
}
// A mistyped entry would repeat a value and bias the lattice hashes.
static_assert(isPermutation(kPermutation));

int hash(int i) { return kPermutation[static_cast<std::size_t>(i & 255)]; }

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of the offset with one of eight lattice gradients picked by the hash.
float gradient(int h, float x, float y) {
    switch (h & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
    }
}

// Wraps a coordinate into the table's period first, so huge inputs never overflow the int cast.
float wrapCoordinate(float v) {
    float w = std::fmod(v, 256.0f);
    if (w < 0.0f) w += 256.0f;
    return w;
}
}  // namespace

float perlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    x = wrapCoordinate(x);
    y = wrapCoordinate(y);
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int xi = static_cast<int>(fx);
    const int yi = static_cast<int>(fy);
    const float xf = x - fx;
    const float yf = y - fy;
    const float u = fade(xf);
    const float v = fade(yf);

    const int a = hash(xi);
    const int b = hash(xi + 1);
    const float bottom = lerpUnclamped(gradient(hash(a + yi), xf, yf), gradient(hash(b + yi), xf - 1.0f, yf), u);
    const float top =
        lerpUnclamped(gradient(hash(a + yi + 1), xf, yf - 1.0f), gradient(hash(b + yi + 1), xf - 1.0f, yf - 1.0f), u);
    // With these gradients the raw noise stays within ±1; clamp guards against rounding.
    return clamp01(0.5f + 0.5f * lerpUnclamped(bottom, top, v));
}

}  // namespace aegis::math
