/*
 * Enabling resets the whole countdown, each update takes the frame's time off it and rewrites the
 * text only when the whole second changes, and expiry hands the outcome to the mission controller.
 */
#include "game/mission/timer_controller.h"

#include "engine/core/engine.h"
#include "engine/ui/text.h"
#include "game/mission/game_controller.h"

namespace aegis::game {

void TimerController::onEnable() {
    show(std::to_string(totalTime) + " sec");
    tempTime_ = previousTime_ = totalTime;
    timeLeft_ = static_cast<float>(totalTime);
    expired_ = false;
}

void TimerController::update() {
    if (expired_) return;
    // A totalTime of zero or less skips the counting and expires on the first update.
    if (tempTime_ >= 1) {
        timeLeft_ -= engine().clock().deltaTime();
        // The cast drops the fraction: 14.98 seconds left shows as 14, and 0.98 becomes 0, which
        // expires in this same frame.
        tempTime_ = static_cast<int>(timeLeft_);
        if (tempTime_ != previousTime_) {
            previousTime_ = tempTime_;
            show(std::to_string(tempTime_) + " sec " + addtionalText);
        }
    }
    if (tempTime_ < 1) expire();
}

void TimerController::expire() {
    expired_ = true;  // once per showing
    GameController* mission = gc ? gc.get() : GameController::instance();
    if (!mission) return;
    if (detonateBomb)
        mission->detotanteBomb();
    else
        mission->hostagesBurnt();
}

void TimerController::show(const std::string& text) {
    if (timerText) timerText->text = text;
}

}  // namespace aegis::game
