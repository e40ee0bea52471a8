/*
 * Checks on each update whether a press could reach the look area and tells LookInput only when
 * the answer changes. Disabling goes through the same setOpen, so an open area is reported hidden
 * once.
 */
#include "game/hud/touch_look_area.h"

#include "engine/core/engine.h"
#include "engine/platform/window/look_input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace aegis::game {

bool TouchLookArea::uncovered() const {
    const EventSystem* events = engine().service<EventSystem>();
    const RectTransform* rect = gameObject().getComponent<RectTransform>();
    if (!events || !rect) return false;
    const std::optional<UiRect> area = rect->screenRect();
    if (!area) return false;
    const GameObject* hit = events->raycast(area->center()).object;
    // A hit on a child of the area counts too, because the search climbs through the parents.
    return hit && hit->getComponentInParent<TouchLookArea>() == this;
}

void TouchLookArea::setOpen(bool open) {
    if (open == open_) return;
    open_ = open;
    if (auto* look = engine().service<LookInput>()) open ? look->lookAreaShown() : look->lookAreaHidden();
}

void TouchLookArea::update() { setOpen(uncovered()); }

void TouchLookArea::onDisable() { setOpen(false); }

}  // namespace aegis::game
