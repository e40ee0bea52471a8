#pragma once
// The countdown of the bomb and hostage levels, on the HUD's countdown object. Shown, it counts
// `totalTime` seconds down in game time, writing each whole second followed by " sec " and
// `addtionalText`; the first frame less than a second is left it runs its expiry once: the bomb
// goes off (`detonateBomb`) or the hostages are lost.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {
class Text;
}

namespace aegis::game {

class GameController;

class TimerController : public Component {
public:
    Ref<Text> timerText;
    int totalTime = 15;
    Ref<GameController> gc;  // the running mission controller when left empty
    std::string addtionalText;
    bool detonateBomb = false;

    void onEnable() override;
    void update() override;

    float timeLeft() const { return timeLeft_; }

private:
    void show(const std::string& text);
    void expire();

    float timeLeft_ = 0.0f;
    int tempTime_ = 0;
    int previousTime_ = 0;
    bool expired_ = true;  // nothing to count before it is shown
};

}  // namespace aegis::game
