#pragma once
// The muzzle flash of a scripted enemy's gun: each shot shows its object, which hides itself again
// 0.1 s later.
#include "engine/core/component.h"

namespace aegis::game {

class EnemyGunMuzzelController : public Component {
public:
    static constexpr float ShowTime = 0.1f;

    void disableObj();
    void onEnable() override;
};

}  // namespace aegis::game
