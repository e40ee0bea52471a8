// The level-start briefing and the switch to the HUD on the start press.
#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"
#include "game/hud/ui_controller.h"
#include "game/hud/widget_ops.h"

namespace aegis::game {

using hud::setLabel;
using hud::setShown;

namespace {

constexpr double briefingDelay = 1.5;
constexpr double startButtonDelay = 2.5;
constexpr float startButtonGrow = 0.3f;

}  // namespace

Routine UIController::levelStartDetailsRoutine(std::string message) {
    setLabel(missionDetailText, std::move(message));
    if (startMissionBtn) startMissionBtn->setLocalScale(glm::vec3(0.0f));
    co_await wait(briefingDelay);
    setShown(levelStartParent, true);
    co_await wait(startButtonDelay);
    if (!startMissionBtn) co_return;
    startMissionBtn->setActive(true);
    tweenScale(*startMissionBtn, glm::vec3(1.0f), startButtonGrow, "easeOutBack");
}

Routine UIController::showHudRoutine() {
    setShown(levelStartParent, false);
    setShown(hudParent, true);
    // The mission starts here, so this is where the level's grenade buttons are chosen.
    setUpHUdButton();
    co_await nextFrame();
}

void UIController::showLevelStartDetails(const std::string& message) {
    startRoutine(levelStartDetailsRoutine(message));
}

void UIController::showHud() { startRoutine(showHudRoutine()); }

}  // namespace aegis::game
