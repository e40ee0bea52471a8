#pragma once
// A terrorist's bullet: it flies along its own forward at `speed`, and the first thing in its way
// stops it; if that is the player (tagged "Player") it takes `Damage` off the player's health. Each
// frame it sweeps a ray over the stretch it moves, so it neither tunnels through thin walls at speed
// nor needs a physical contact to notice the player's capsule; its shooter's own body is looked
// through. It is gone at its first contact, and after `LifeTime` seconds in any case.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class bulletNormal : public Component {
public:
    float LifeTime = 2.0f;
    float Damage = 5.0f;
    float speed = 100.0f;
    Ref<GameObject> shooter;  // whose colliders it passes through; set when it is fired

    void awake() override;
    void update() override;

private:
    void fly(float deltaTime);
    void removeSelf();

    bool spent_ = false;
};

}  // namespace aegis::game
