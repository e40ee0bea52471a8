/*
 * Plays a room fire as two timed routines: the throw lights the flames in list order, and breaking
 * the pipes puts them out in reverse. Flames, hostages, pipes, streams and smoke are paired by
 * list index alone, so reordering one list changes which objects act together.
 */
#include "game/mission/hostage_level_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "game/mission/game_controller.h"
#include "game/mission/level_controller.h"

namespace aegis::game {
namespace {

constexpr glm::vec3 throwImpulse{15.0f, 50.0f, -120.0f};
constexpr glm::vec3 spinImpulse{5.0f, 5.0f, 5.0f};
constexpr std::size_t streamAfterPipes = 3;  // the fourth stream keeps running once all are broken

void show(const std::vector<Ref<GameObject>>& list, std::size_t i, bool shown) {
    if (i < list.size() && list[i]) list[i]->setActive(shown);
}

// The level found among this object's parents decides the mission; the global controller is only
// the fallback.
GameController* missionOf(const GameObject& object) {
    const LevelController* level = object.getComponentInParent<LevelController>();
    if (level && level->gc) return level->gc.get();
    return GameController::instance();
}

}  // namespace

void HostageLevelController::awake() {
    if (molotovObj) molotovObj->setActive(false);
    // Each hostage struggles at its own point of the cycle, so they do not move as one.
    for (const auto& hostage : hostages)
        if (hostage) hostage->play("TiedUp", 0, Random::Range(0.0f, 1.0f));
}

void HostageLevelController::fireMolotove() {
    if (molotovFired) return;
    if (GameController* gc = missionOf(gameObject())) gc->takePlayerInput();
    if (molotovObj) {
        molotovObj->setActive(true);
        if (auto* body = molotovObj->getComponent<Rigidbody>()) {
            // A kinematic body does not respond to forces, so this must come before the impulses.
            body->setKinematic(false);
            body->addForce(throwImpulse, ForceMode::Impulse);
            body->addTorque(spinImpulse, ForceMode::Impulse);
        }
    }
    // Set even when there is no bottle, so the fire still starts, and starts once.
    molotovFired = true;
    startRoutine(setRoomOnFire());
}

Routine HostageLevelController::setRoomOnFire() {
    // With five flames the last lights at 1.5 + 4 * 0.2 = 2.3 s, and the hint follows at 2.5 s.
    co_await wait(1.5);
    for (std::size_t i = 0; i < fireObjs.size(); ++i) {
        show(fireObjs, i, true);
        if (i < hostages.size() && hostages[i]) hostages[i]->speed = hostageSpeedInFire;
        co_await wait(0.2);
    }
    if (GameController* gc = missionOf(gameObject())) gc->showHintMenu();
}

Routine HostageLevelController::breakPipes() {
    for (std::size_t i = 0; i < breakablePipObjs.size(); ++i) {
        show(breakablePipObjs, i, false);
        show(waterStreams, i, true);
        show(smokeObjs, i, true);
        co_await wait(0.1);
    }
    if (waterStreams.size() <= streamAfterPipes)
        Log::line("HostageLevelController ", gameObject().name(), ": ", waterStreams.size(),
                  " water streams, fewer than the 4 it runs");
    // With three pipes the loop reaches streams 0 to 2, so this call is what turns stream 3 on.
    show(waterStreams, streamAfterPipes, true);
    co_await wait(2.5);
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0 and
    // an empty list is skipped.
    for (std::size_t i = fireObjs.size(); i-- > 0;) {
        show(fireObjs, i, false);
        co_await wait(0.6);
    }
    if (molotovObj) molotovObj->setActive(false);
    co_await wait(1.5);
}

}  // namespace aegis::game
