#pragma once
// A trigger volume under a level object: the player walking in opens the level's fight (the range
// trigger), enables the bomb's plant zone, or wakes chosen enemies, as the volume is set up.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class LevelController;

class PlayerTriggerController : public Component {
public:
    bool isHostageLevel = false;
    bool isPlantBombLevel = false;
    bool isSpecialTrigger = false;
    std::vector<Ref<GameObject>> enemiesToActivate;

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    LevelController* parentLevel() const;
};

}  // namespace aegis::game
