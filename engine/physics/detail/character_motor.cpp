#include "engine/physics/detail/character_motor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/physics/character_controller.h"

namespace aegis::physics_detail {
namespace {

constexpr glm::vec3 Up{0.0f, 1.0f, 0.0f};
constexpr int MaxSlides = 4;
constexpr int MaxSubsteps = 64;
constexpr float Tiny = 1e-6f;

class Motor {
public:
    Motor(const CapsuleSpace& space, const MotorSettings& s)
        : space_(space),
          s_(s),
          minWalkableY_(std::cos(std::clamp(s.slopeLimit, 0.0f, 90.0f) * math::Deg2Rad) - 1e-4f),
          skin_(std::max(s.skinWidth, 0.001f)),
          stepOffset_(std::max(s.stepOffset, 0.0f)) {}

    glm::vec3 depenetrate(glm::vec3 position) const {
        for (int i = 0; i < 4; ++i) {
            const glm::vec3 push = space_.depenetration(position);
            if (glm::dot(push, push) < Tiny * Tiny) break;
            position += push;
        }
        return position;
    }

    // One short move; `grounded` is whether the previous one ended on the ground.
    MotorResult moveOnce(const glm::vec3& from, const glm::vec3& horizontal, float vertical, bool grounded) const {
        if (grounded && vertical <= 0.0f && glm::dot(horizontal, horizontal) > Tiny * Tiny && stepOffset_ > 0.0f)
            if (auto stepped = attempt(from, horizontal, vertical, grounded, true)) return *stepped;
        return *attempt(from, horizontal, vertical, grounded, false);
    }

private:
    // Lift (to climb a step), slide sideways, then come down (landing or sticking to the ground).
    // Empty when the lifted move would end on a slope too steep to stand on.
    std::optional<MotorResult> attempt(glm::vec3 position, const glm::vec3& horizontal, float vertical, bool grounded,
                                       bool climb) const {
        MotorResult result;
        const float feet = position.y - s_.footOffset;
        float lift = 0.0f;
        if (climb) {
            const auto ceiling = space_.sweep(position, Up * stepOffset_);
            lift = ceiling ? std::max(ceiling->distance - skin_, 0.0f) : stepOffset_;
            position += Up * lift;
        }
        position = slideAlongWalls(position, horizontal, result.flags);

        if (vertical > 0.0f) {
            const auto ceiling = space_.sweep(position, Up * vertical);
            if (ceiling) {
                position += Up * std::max(ceiling->distance - skin_, 0.0f);
                result.flags |= CollisionAbove;
            } else {
                position += Up * vertical;
            }
            result.position = position;
            return result;
        }

        const float drop = lift - vertical;
        const float snap = grounded ? stepOffset_ : 0.0f;  // follow the ground down steps and slopes
        const auto ground = space_.sweep(position, -Up * (drop + snap));
        if (!ground) {
            result.position = position - Up * drop;
            return result;
        }
        const float travel = std::max(ground->distance - skin_, 0.0f);
        // Lifted, the capsule may come down on the edge of something taller than a step.
        if (climb && ground->point.y - feet > stepOffset_ + skin_) return std::nullopt;
        if (walkable(*ground, position)) {
            result.position = position - Up * travel;
            result.flags |= CollisionBelow;
            return result;
        }
        if (climb) return std::nullopt;  // lifted onto something too steep: walk into it instead
        if (travel >= drop) {
            result.position = position - Up * drop;
            return result;
        }
        // Too steep to stand on: the rest of the fall slides down it.
        position -= Up * travel;
        const glm::vec3 rest = -Up * (drop - travel);
        const glm::vec3 along = rest - ground->normal * glm::dot(rest, ground->normal);
        result.position = slideFreely(position, along);
        return result;
    }

    bool walkable(const CapsuleContact& contact, const glm::vec3& centre) const {
        if (contact.normal.y >= minWalkableY_) return true;
        // A capsule meets an edge at a slant. Just past the contact, away from the capsule, is
        // the face that edge belongs to: a step's flat top, or more of a steep slope.
        glm::vec3 outward = contact.point - centre;
        outward.y = 0.0f;
        const float length = glm::length(outward);
        if (length > Tiny) outward *= 0.01f / length;
        const glm::vec3 from = contact.point + outward + Up * 0.1f;
        const auto face = space_.surfaceNormal(from, from - Up * 0.2f);
        return face && face->y >= minWalkableY_;
    }

    // Sideways motion stops at anything and slides along it as along an upright wall, so slopes
    // are climbed only by the lift, never by being pushed up them.
    glm::vec3 slideAlongWalls(glm::vec3 position, const glm::vec3& delta, int& flags) const {
        glm::vec3 remaining = delta;
        for (int i = 0; i < MaxSlides; ++i) {
            const float length = glm::length(remaining);
            if (length < Tiny) break;
            const auto hit = space_.sweep(position, remaining);
            if (!hit) {
                position += remaining;
                break;
            }
            const glm::vec3 direction = remaining / length;
            const float travel = std::max(hit->distance - skin_, 0.0f);
            position += direction * travel;
            flags |= CollisionSides;
            glm::vec3 wall = hit->normal;
            wall.y = 0.0f;
            if (glm::dot(wall, wall) < 1e-8f) break;
            wall = glm::normalize(wall);
            glm::vec3 left = direction * (length - travel);
            left -= wall * glm::dot(left, wall);
            left.y = 0.0f;
            if (glm::dot(left, delta) <= 0.0f) break;  // no bouncing back out of a corner
            remaining = left;
        }
        return position;
    }

    glm::vec3 slideFreely(glm::vec3 position, glm::vec3 remaining) const {
        const glm::vec3 original = remaining;
        for (int i = 0; i < MaxSlides; ++i) {
            const float length = glm::length(remaining);
            if (length < Tiny) break;
            const auto hit = space_.sweep(position, remaining);
            if (!hit) return position + remaining;
            const glm::vec3 direction = remaining / length;
            const float travel = std::max(hit->distance - skin_, 0.0f);
            position += direction * travel;
            glm::vec3 left = direction * (length - travel);
            left -= hit->normal * glm::dot(left, hit->normal);
            if (glm::dot(left, original) <= 0.0f) break;
            remaining = left;
        }
        return position;
    }

    const CapsuleSpace& space_;
    const MotorSettings& s_;
    float minWalkableY_;
    float skin_;
    float stepOffset_;
};

}  // namespace

MotorResult moveCapsule(const CapsuleSpace& space, const glm::vec3& start, const glm::vec3& motion,
                        const MotorSettings& settings) {
    const Motor motor(space, settings);
    glm::vec3 position = motor.depenetrate(start);
    const glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    // Short moves: none outruns what one lift can climb, and each is swept, so none tunnels.
    const float stride = std::max(settings.radius, 0.05f);
    const int steps = std::clamp(static_cast<int>(std::ceil(glm::length(horizontal) / stride)), 1, MaxSubsteps);
    MotorResult result{position, 0};
    bool grounded = settings.wasGrounded;
    int flags = 0;
    for (int i = 0; i < steps; ++i) {
        result = motor.moveOnce(result.position, horizontal / static_cast<float>(steps),
                                motion.y / static_cast<float>(steps), grounded);
        grounded = (result.flags & CollisionBelow) != 0;
        flags |= result.flags & ~CollisionBelow;
    }
    result.flags = flags | (grounded ? CollisionBelow : 0);
    return result;
}

}  // namespace aegis::physics_detail
