/*
 * Judges whether a press at the centre of a widget would reach it. The tests go from visibility
 * through interactability and placement to the raycast, and the first that fails gives the
 * verdict: a widget both hidden and not interactable reports Hidden. The point and the topmost
 * object keep their defaults unless a placement was found.
 */
#include "engine/ui/press_check.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_layout.h"

namespace aegis {

PressCheck checkPress(const GameObject& widget, const EventSystem& events) {
    using Verdict = PressCheck::Verdict;
    PressCheck check;
    const GroupState groups = groupStateOf(widget);
    if (!widget.activeInHierarchy() || groups.alpha <= 0.0f) {
        check.verdict = Verdict::Hidden;
        return check;
    }
    const Selectable* selectable = widget.getComponent<Selectable>();
    // A widget without a Selectable is judged by its groups alone.
    if (!groups.interactable || (selectable && !selectable->isInteractable())) {
        check.verdict = Verdict::NotInteractable;
        return check;
    }
    const auto placement = placementOf(widget, screenSizeFor(widget));
    if (!placement) {
        check.verdict = Verdict::NotOnCanvas;
        return check;
    }
    check.point = placement->screenBounds().center();
    check.topmost = events.raycast(check.point).object;
    const bool reaches = check.topmost && (check.topmost == &widget || check.topmost->isChildOf(widget));
    check.verdict = reaches ? Verdict::Pressable : Verdict::Covered;
    return check;
}

}  // namespace aegis
