#pragma once
// Progress marks of the level buttons. `LevelBtnController` shows only the levels reached so far and
// marks the next one to play with its circle; `LevelBtnAnimationController` makes a picture pulse
// between full opacity and 0.3 at 1.5 a second.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class LevelBtnController : public Component {
public:
    int levelNumber = 1;  // 1-based
    Ref<GameObject> selectedCircle;

    // The levels cleared so far: the higher of the numbered levels' count ("LevelsCleared") and the
    // campaign's ("TotalLevelClear" opens one past the cleared ones).
    static int levelsCleared();

    void onEnable() override;
};

class LevelBtnAnimationController : public Component {
public:
    static constexpr float pulseRate = 1.5f;
    static constexpr float lowAlpha = 0.3f;

    void onEnable() override;
    void onDisable() override { stopAllRoutines(); }

private:
    Routine fadeTo(float target);
};

}  // namespace aegis::game
