#pragma once
// Collide-and-slide for an upright capsule: the geometry of walking, independent of how the world
// is queried. Positions are the capsule's centre.
#include <optional>

#include <glm/glm.hpp>

namespace aegis::physics_detail {

struct CapsuleContact {
    float distance = 0.0f;   // how far the centre travelled along the sweep before touching
    glm::vec3 normal{0.0f};  // of the surface touched, facing the capsule
    glm::vec3 point{0.0f};
};

// What the motor asks of the world.
class CapsuleSpace {
public:
    virtual ~CapsuleSpace() = default;
    // The first surface met moving the centre from `from` by `delta`; surfaces the capsule moves
    // away from or along are passed through.
    virtual std::optional<CapsuleContact> sweep(const glm::vec3& from, const glm::vec3& delta) const = 0;
    // How to move the capsule centred at `at` out of what it overlaps most; zero when free.
    virtual glm::vec3 depenetration(const glm::vec3& at) const = 0;
    // The normal of the surface a short ray meets, if any.
    virtual std::optional<glm::vec3> surfaceNormal(const glm::vec3& from, const glm::vec3& to) const = 0;
};

struct MotorSettings {
    float radius = 0.4f;
    float footOffset = 0.9f;  // from the capsule's centre down to its lowest point
    float stepOffset = 0.4f;
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.02f;
    bool wasGrounded = false;
};

struct MotorResult {
    glm::vec3 position{0.0f};
    int flags = 0;  // CollisionFlags
};

MotorResult moveCapsule(const CapsuleSpace& space, const glm::vec3& start, const glm::vec3& motion,
                        const MotorSettings& settings);

}  // namespace aegis::physics_detail
