#pragma once
// One of the player package's own enemies: its health, the hits that lower it, the flash-bangs that
// stagger it and its death. It is hidden until the level releases it (shows its object); from then
// on its chase and gun components fight, and the level's radar shows it. At 0 health it dies once:
// it stops, falls as a ragdoll pushed along the killing shot, leaves the radar, tells the mission
// (unless `friendly`) and its corpse is removed after the stay time of its EnemyCorpseRemoval.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "game/player/mission_reporter.h"
#include "game/player/shot.h"

namespace aegis {
class Rigidbody;
}

namespace aegis::game {

class EnemyBodyPart;

class PackageEnemy : public Component, public ShotReceiver {
public:
    float Health = 100.0f;
    bool friendly = false;       // an ally dressed as an enemy: its death is no kill of the mission
    float firingRange = 12.0f;   // metres: closer than this, with the player in sight, it stands and shoots
    float deathImpulse = 40.0f;  // newton-seconds along the killing shot

    // Damage of a package enemy, as the rest of the game hands it: enough of it kills.
    void damage(float amount, const glm::vec3& direction, const glm::vec3& attackerPosition, GameObject* attacker,
                bool fromPlayer, bool explosion);
    // A hit on one of its body parts: the part's multiplier applies and its body takes the death push.
    void damagePart(const Shot& shot, const EnemyBodyPart& part);

    bool isDead() const { return dead_; }
    // Blinded by a flash-bang: it neither shoots nor walks until the time is over.
    bool isStaggered() const;

    // A hit on the enemy as a whole (its root, or a blast reaching any of its parts): a blast is
    // taken once however many parts it reaches.
    void receiveShot(const Shot& shot) override;
    void receiveFlash(float seconds) override;

    void onEnable() override;

private:
    void die(const glm::vec3& direction);
    // Whether this blast (the same centre in the same frame) has already hurt it.
    bool alreadyHitBy(const Shot& blast);

    bool dead_ = false;
    bool radarAsked_ = false;
    double staggerUntil_ = -1.0;
    Ref<Rigidbody> struckBody_;  // the body of the part the last hit landed on
    std::int64_t lastBlastFrame_ = -1;
    glm::vec3 lastBlastCenter_{0.0f};
    MissionReporter reporter_;
};

}  // namespace aegis::game
