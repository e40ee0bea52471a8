#pragma once
// A hostage level's scripted fire: the hostages wait tied up; the player walking in sets off a
// burning bottle that sets their room on fire one flame after another, and breaking the water pipes
// puts the flames out again, last first. Beside the level's LevelController.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {
class Animator;
}

namespace aegis::game {

class HostageLevelController : public Component {
public:
    std::vector<Ref<GameObject>> fireObjs;
    Ref<GameObject> molotovObj;
    std::vector<Ref<GameObject>> breakablePipObjs;
    std::vector<Ref<GameObject>> waterStreams;  // one per pipe; the fourth also runs after them all
    std::vector<Ref<GameObject>> smokeObjs;     // one per pipe
    std::vector<Ref<Animator>> hostages;
    bool molotovFired = false;

    static constexpr float hostageSpeedInFire = 1.5f;

    void awake() override;
    // The bottle is thrown once; walking into the trigger again does nothing.
    void fireMolotove();
    // The pipes burst one by one, the water puts the flames out, and the routine ends when the room
    // is safe. Lists shorter than the pipes' are skipped where they run out.
    Routine breakPipes();

private:
    Routine setRoomOnFire();
};

}  // namespace aegis::game
