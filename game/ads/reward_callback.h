#pragma once
// What a rewarded video pays when the player has earned it: an action tied to the component it is
// for. A video can end after its scene has gone (the player left the end screen meanwhile); the
// action then must not run on a destroyed component, so it is held with its owner's lifetime and
// runs only while the owner lives.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace aegis::game {

class RewardCallback {
public:
    RewardCallback() = default;
    // `what` names the reward in the log ("double reward").
    RewardCallback(const Component& owner, std::string what, std::function<void()> pay)
        : owner_(owner.lifetime()),
          what_(std::move(what)),
          ownerName_(owner.gameObject().name()),
          pay_(std::move(pay)) {}

    // A member operation of the owner: RewardCallback::to(hud, &UIController::doubleReward, "double reward").
    template <class T>
    static RewardCallback to(T& owner, void (T::*method)(), std::string what) {
        return RewardCallback(owner, std::move(what), [&owner, method] { (owner.*method)(); });
    }

    bool empty() const { return !pay_; }
    bool ownerAlive() const {
        const auto owner = owner_.lock();
        return owner && owner->alive;
    }
    const std::string& what() const { return what_; }
    const std::string& ownerName() const { return ownerName_; }

    // Runs the action when its owner still lives; false (nothing run) otherwise.
    bool operator()() const {
        if (empty() || !ownerAlive()) return false;
        pay_();
        return true;
    }

private:
    std::weak_ptr<Lifetime> owner_;
    std::string what_;
    std::string ownerName_;
    std::function<void()> pay_;
};

}  // namespace aegis::game
