/*
 * Applies a grenade's burst to whatever can receive a shot around its centre. Both kinds first
 * gather the receivers in the sphere, one entry each, then work out a strength that fades with
 * distance and hand it over. Only the flash asks for a clear line to the receiver. Both return how
 * many receivers they reached.
 */
#include "game/player/grenade_blast.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/player/shot_delivery.h"

namespace aegis::game {
namespace {

// Holds plain pointers and lives only for the length of one burst.
struct Reached {
    ShotReceiver* receiver;
    GameObject* object;  // its collider nearest the centre
    float distance;
};

// Every receiver with a collider inside the sphere, once, at its nearest collider.
std::vector<Reached> receiversAround(const PhysicsWorld& physics, const glm::vec3& center, float radius) {
    std::vector<Reached> found;
    for (Collider* collider : physics.overlapSphere(center, radius)) {
        GameObject& object = collider->gameObject();
        ShotReceiver* receiver = findShotReceiver(object);
        if (!receiver) continue;
        const float distance = glm::length(object.position() - center);
        // A figure with many limb colliders turns up once per limb but is one receiver. If its
        // limbs lie at 2, 1 and 3 metres, the entry made at 2 is replaced by the one at 1 and the
        // third is ignored.
        auto same =
            std::find_if(found.begin(), found.end(), [receiver](const Reached& r) { return r.receiver == receiver; });
        if (same == found.end())
            found.push_back({receiver, &object, distance});
        else if (distance < same->distance)
            *same = {receiver, &object, distance};
    }
    return found;
}

// Nothing but the receiver itself stands between the centre and its collider.
bool inSight(const PhysicsWorld& physics, const glm::vec3& center, const Reached& reached) {
    const glm::vec3 to = reached.object->position();
    const auto blocker = physics.linecast(center, to);
    // A wall has no receiver, so it never equals the one sought and blocks the line; another limb
    // of the same figure does not.
    return !blocker || !blocker->gameObject || findShotReceiver(*blocker->gameObject) == reached.receiver;
}

glm::vec3 awayFrom(const glm::vec3& center, const glm::vec3& point) {
    const glm::vec3 d = point - center;
    const float length = glm::length(d);
    // A point on the centre has no direction, and dividing by its length would give invalid
    // numbers, so it is pushed straight up.
    return length > 1e-4f ? d / length : glm::vec3(0.0f, 1.0f, 0.0f);
}

}  // namespace

// Falls in a straight line to zero at the edge: 100 damage with a radius of 5 leaves 60 at 2
// metres. The radius is checked first because it is the divisor.
float blastDamageAt(const FragBlast& blast, float distance) {
    if (blast.radius <= 0.0f || distance >= blast.radius) return 0.0f;
    return blast.damage * (1.0f - std::max(0.0f, distance) / blast.radius);
}

int explodeFrag(const PhysicsWorld& physics, const glm::vec3& center, const FragBlast& blast) {
    int hurt = 0;
    for (const Reached& reached : receiversAround(physics, center, blast.radius)) {
        Shot shot;
        // A collider reached by the sphere has its centre slightly outside at worst: it still takes a graze.
        shot.damage = std::max(blastDamageAt(blast, reached.distance), blast.damage * 0.05f);
        shot.point = reached.object->position();
        shot.struck = reached.object;
        shot.direction = awayFrom(center, shot.point);
        shot.attacker = blast.attacker;
        // Has to be the same exact centre for every receiver of this blast: a package enemy
        // recognises a repeated blast by its centre and frame.
        shot.attackerPosition = center;
        shot.fromPlayer = true;
        shot.explosion = true;
        reached.receiver->receiveShot(shot);
        ++hurt;
    }
    return hurt;
}

int burstFlash(const PhysicsWorld& physics, const glm::vec3& center, const FlashBurst& burst) {
    int blinded = 0;
    for (const Reached& reached : receiversAround(physics, center, burst.radius)) {
        if (!inSight(physics, center, reached)) continue;
        // With a radius of 10 and 5 seconds, 4 metres gives 0.6 and so 3 seconds; at 9 metres the
        // half second is raised to the minimum of 1.
        const float nearness = 1.0f - std::clamp(reached.distance / burst.radius, 0.0f, 1.0f);
        reached.receiver->receiveFlash(std::max(1.0f, burst.seconds * nearness), center);
        ++blinded;
    }
    return blinded;
}

}  // namespace aegis::game
