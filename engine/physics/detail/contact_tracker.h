#pragma once
// Remembers which colliders touched after the last step, so each step reports only what began
// (trigger enter, collision enter) and what ended (trigger exit).
#include <vector>

#include <glm/glm.hpp>

namespace aegis {
class Collider;
}

namespace aegis::physics_detail {

// Two colliders in a fixed order, so (a, b) and (b, a) are the same pair.
struct ColliderPair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    static ColliderPair of(Collider* x, Collider* y);
    bool involves(const Collider* c) const { return a == c || b == c; }
    Collider* other(const Collider* c) const { return a == c ? b : a; }
    friend bool operator==(const ColliderPair&, const ColliderPair&) = default;
    friend bool operator<(const ColliderPair& l, const ColliderPair& r);
};

// A solid contact; normal and velocity as `pair.a` sees it.
struct ContactSample {
    ColliderPair pair;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};    // from b toward a
    glm::vec3 velocity{0.0f};  // a's minus b's
    float depth = 0.0f;        // penetration; the deepest sample of a pair is kept

    // The same contact with its pair in canonical order.
    static ContactSample of(Collider* x, Collider* y, const glm::vec3& point, const glm::vec3& normalTowardX,
                            const glm::vec3& velocityXMinusY, float depth);
};

class ContactTracker {
public:
    struct Changes {
        std::vector<ColliderPair> triggerExits;
        std::vector<ColliderPair> triggerEnters;
        std::vector<ContactSample> collisionEnters;
    };

    // The pairs touching after a step (duplicates allowed); what changed since the previous one.
    Changes update(std::vector<ColliderPair> triggers, std::vector<ContactSample> touches);
    bool overlapping(const ColliderPair& pair) const;
    bool touching(const ColliderPair& pair) const;
    // Forgets a collider leaving the world; returns the trigger pairs it was part of.
    std::vector<ColliderPair> forget(const Collider* collider);

private:
    std::vector<ColliderPair> triggers_;  // sorted
    std::vector<ColliderPair> touches_;   // sorted
};

}  // namespace aegis::physics_detail
