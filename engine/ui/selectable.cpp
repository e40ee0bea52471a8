#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace aegis {

void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    showState();
}

bool Selectable::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && groupStateOf(gameObject()).interactable;
}

// The presses stay until the event system sends their ups, so a held button hidden mid-press still
// reports its release.
void Selectable::onDisable() { showState(); }

bool Selectable::beginPress(int fingerId) {
    if (!isInteractable()) return false;
    if (!isPressedBy(fingerId)) pressing_.push_back(fingerId);
    showState();
    return true;
}

bool Selectable::endPress(int fingerId) {
    if (!isPressedBy(fingerId)) return false;
    std::erase(pressing_, fingerId);
    showState();
    return true;
}

bool Selectable::isPressedBy(int fingerId) const {
    return std::find(pressing_.begin(), pressing_.end(), fingerId) != pressing_.end();
}

void Selectable::showState() {
    // Without sprites of its own the widget leaves its image's picture to the game.
    if (!normalSprite && !pressedSprite && !disabledSprite) return;
    Image* image = targetGraphic ? targetGraphic.get() : gameObject().getComponent<Image>();
    if (!image) return;
    const std::shared_ptr<const Sprite>& state = !isInteractable() ? disabledSprite
                                                 : isPressed()     ? pressedSprite
                                                                   : normalSprite;
    image->overrideSprite = state ? state : normalSprite;
}

}  // namespace aegis
