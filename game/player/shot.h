#pragma once
// What a hit of the player's weapons or grenades carries, and the interface of everything that can
// take such a hit: the package's own enemies' body parts now, the terrorists' damage relay and the
// scripted enemies once they arrive. The weapon code finds the receiver on the hit object (or its
// parents) and hands it the hit; it never needs to know what kind of enemy it shot.
#include <glm/glm.hpp>

#include "engine/core/object_ref.h"

namespace aegis {
class GameObject;
}

namespace aegis::game {

struct Shot {
    float damage = 0.0f;
    glm::vec3 point{0.0f};      // where it hit
    glm::vec3 direction{0.0f};  // the way the bullet or blast travelled (unit length)
    glm::vec3 attackerPosition{0.0f};
    Ref<GameObject> attacker;  // null for none
    Ref<GameObject> struck;    // the collider's object the bullet or blast reached; null when not known
    bool fromPlayer = true;
    bool explosion = false;  // a frag grenade's blast
};

class ShotReceiver {
public:
    virtual ~ShotReceiver() = default;
    virtual void receiveShot(const Shot& shot) = 0;
    // A flash-bang went off in sight of it.
    virtual void receiveFlash(float /*seconds*/) {}
    // The same, with where it went off, for receivers whose blindness depends on the distance.
    virtual void receiveFlash(float seconds, const glm::vec3& /*center*/) { receiveFlash(seconds); }
};

}  // namespace aegis::game
