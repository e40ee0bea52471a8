#pragma once
// The bomb lying in a bomb level, waiting to be picked up. The player touching it (walking into its
// trigger, or bumping a solid one) takes it: the level is told and the bomb on the ground goes.
#include "engine/core/component.h"

namespace aegis::game {

class BombCollisionController : public Component {
public:
    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

private:
    void touchedBy(GameObject& other);
};

}  // namespace aegis::game
