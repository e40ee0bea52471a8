#pragma once
// A rocket-launcher terrorist's rocket: slow enough to be seen and side-stepped, it flies along its
// own forward at `speed` and bursts at the first thing in its way (its shooter's body looked through)
// or at the end of its `LifeTime`. The burst hurts the player when the player is within `BlastRadius`,
// `Damage` at the centre falling off evenly to nothing at the edge, and shows as a glowing ball (the
// child "Blast", hidden in flight) for `BlastShowTime` seconds before the rocket is gone.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class TerroristRocket : public Component {
public:
    float LifeTime = 4.0f;
    float speed = 14.0f;
    float Damage = 40.0f;
    float BlastRadius = 4.0f;
    float BlastShowTime = 0.5f;
    Ref<GameObject> shooter;  // set when it is fired

    void awake() override;
    void update() override;

    bool burst() const { return burst_; }
    // What the blast took off the player: 0 when the player was out of its reach.
    float damageDealt() const { return damageDealt_; }

private:
    void fly(float deltaTime);
    void explode();
    void removeSelf();

    bool burst_ = false;
    float damageDealt_ = 0.0f;
};

// Damage of a rocket's blast at `distance` from its centre.
float rocketBlastDamage(float damage, float radius, float distance);

}  // namespace aegis::game
