/*
 * Reads the player's progress from two stored counters and, when a level button is enabled, hides
 * it, shows it or marks it as next. Apart from that, a routine makes a picture pulse by starting
 * its successor at the end of each swing.
 */
#include "game/menu/level_btn_controller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "game/state/game_configuration.h"
#include "game/state/globals.h"

namespace aegis::game {

int LevelBtnController::levelsCleared() {
    // Stored values of 3 and 5 give max(3, 5 - 1) = 4 levels cleared; with both at 0 the result is
    // 0, not -1.
    return std::max(GameConfiguration::GetIntegerGameKeyValue(StoredKeys::levelsClearedKey),
                    GameConfiguration::GetIntegerGameKeyValue(StoredKeys::totalLevelClearKey) - 1);
}

void LevelBtnController::onEnable() {
    const int cleared = levelsCleared();
    // With 4 cleared, buttons 1 to 4 show without the circle, 5 gets it, and 6 onwards hide
    // themselves.
    if (cleared + 1 < levelNumber) {
        gameObject().setActive(false);
        return;
    }
    const bool next = levelNumber == cleared + 1;
    if (selectedCircle) selectedCircle->setActive(next);
    if (next) Globals::currentLevelNumber = levelNumber;
}

void LevelBtnAnimationController::onEnable() { startRoutine(fadeTo(lowAlpha)); }

// Swings the picture's opacity to `target` and then back the other way, forever; one routine at a time.
Routine LevelBtnAnimationController::fadeTo(float target) {
    Image* picture = gameObject().getComponent<Image>();
    if (!picture) co_return;
    // Copied once per swing, so a colour set from elsewhere meanwhile is overwritten on the next
    // frame.
    glm::vec4 colour = picture->color;
    // The exact comparison can end the loop because moveTowards lands on the target itself.
    while (colour.a != target) {
        colour.a = math::moveTowards(colour.a, target, pulseRate * engine().clock().deltaTime());
        picture->color = colour;
        co_await nextFrame();
    }
    // A swing covers 0.7 of opacity, about 0.47 s at this rate.
    startRoutine(fadeTo(target == lowAlpha ? 1.0f : lowAlpha));
}

}  // namespace aegis::game
