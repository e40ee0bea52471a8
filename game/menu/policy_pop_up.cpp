/*
 * Decides on each activation whether the privacy notice is due, then puts a copy of it into the
 * scene or takes that copy away. The due count is shared by the class, while `shown_` belongs to
 * one component.
 */
#include "game/menu/policy_pop_up.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/state/game_configuration.h"

namespace aegis::game {
namespace {

bool agreed() { return GameConfiguration::GetFloatGameKeyValue(StoredKeys::policyAgreedKey) != 0.0f; }

GameObject* firstInterfaceRoot(const World& world) {
    for (const auto& root : world.roots())
        if (root->activeInHierarchy() && root->getComponent<Canvas>()) return root.get();
    return nullptr;
}

}  // namespace

void PolicyPopUp::onEnable() {
    if (agreed()) return;
    if (PopUpEnablingCounter != 0) {
        // With a delay of 3, the showing leaves 1, the next two activations make it 2 and 3, and
        // the third makes 4, which resets it to 0, so the one after shows again.
        if (++PopUpEnablingCounter > DelayNextToShow) PopUpEnablingCounter = 0;
        return;
    }
    if (!popUpParent) popUpParent = firstInterfaceRoot(world());
    PopUpEnablingCounter = 1;
    showNotice();
}

void PolicyPopUp::showNotice() {
    if (!popUp || shown_) return;
    GameObject* notice = world().instantiate(*popUp, popUpParent.get());
    if (!notice) {
        Log::line("PolicyPopUp: the privacy notice cannot be copied; it is not shown");
        return;
    }
    notice->setActive(true);
    shown_ = notice;
}

void PolicyPopUp::Close() {
    if (GameObject* notice = shown_.get()) world().destroy(*notice);
    shown_.reset();
}

void PolicyPopUp::Agree() {
    GameConfiguration::SetFloatGameKeyValue(StoredKeys::policyAgreedKey, 1.0f);
    Close();
}

}  // namespace aegis::game
