#pragma once
// A body part of a terrorist that takes hits: on the object of its collider, it passes every hit to
// the terrorist it belongs to (the nearest TerroristController on it or above it), multiplied by
// `damageMultiplier`, with `isHead` as the head-shot flag. A grenade blast or a flash-bang reaches
// the terrorist as a whole: one blast hurts it once, unmultiplied, however many parts it covers.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/player/shot.h"

namespace aegis::game {

class TerroristController;

class EnemyDamageRelay : public Component, public ShotReceiver {
public:
    float damageMultiplier = 1.0f;
    bool isHead = false;
    Ref<TerroristController> damageManager;

    void ApplyDamage(float damage, const glm::vec3& attackDir, const glm::vec3& attackerPos, GameObject* attacker,
                     bool isPlayer, bool isExplosion, bool isHead);

    void receiveShot(const Shot& shot) override;
    void receiveFlash(float seconds) override;

    void onEnable() override;
    void start() override;

private:
    // The terrorist, found when first needed; null (said once in the log) on a part without one.
    TerroristController* owner();

    Ref<GameObject> placement_;
    bool toldMissing_ = false;
};

}  // namespace aegis::game
