#pragma once
// What buttons, sliders and toggles share: the interactable flag, the presses on it, and the look of
// each state on its target image: the disabled sprite while not interactable, the pressed sprite while
// held, else the normal sprite (the image's own picture when no normal sprite is set). A state
// without a sprite of its own shows the normal one.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/sprite.h"

namespace aegis {

class TypeRegistry;

class Selectable : public Component, public PointerHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable);
    // Interactable itself, under groups that allow it, and running. A widget that is not still takes
    // the presses that land on it (nothing below gets them) but does nothing with them.
    bool isInteractable() const;
    bool isPressed() const { return !pressing_.empty(); }
    bool takesPresses() const override { return isInteractable(); }

    Ref<Image> targetGraphic;  // none: the Image on the same object
    std::shared_ptr<const Sprite> normalSprite, pressedSprite, disabledSprite;

    void lateUpdate() override { showState(); }
    void onDisable() override;

protected:
    // Starts a press of this pointer when interactable; whether it did.
    bool beginPress(int fingerId);
    // Ends this pointer's press; whether it had one.
    bool endPress(int fingerId);
    bool isPressedBy(int fingerId) const;
    void showState();

private:
    friend void registerUiComponents(TypeRegistry& registry);
    bool interactable_ = true;
    std::vector<int> pressing_;  // fingers holding it down
};

}  // namespace aegis
