#pragma once
// An opacity group over a subtree: its alpha multiplies down the tree, and it can stop the widgets
// below from reacting (interactable) or from taking presses at all (blocksRaycasts). A fading menu
// screen or a dimming layer is one.
#include "engine/core/component.h"

namespace aegis {

class GameObject;
class TypeRegistry;

class CanvasGroup : public Component {
public:
    float alpha() const { return clampAlpha(alpha_); }
    void setAlpha(float alpha) { alpha_ = clampAlpha(alpha); }

    bool interactable = true;
    bool blocksRaycasts = true;

private:
    friend void registerUiComponents(TypeRegistry& registry);
    static float clampAlpha(float alpha);  // within 0..1; NaN counts as 0

    float alpha_ = 1.0f;
};

// What the groups on an object and above it make of it together.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// `above` with one more group under it (enabled or not: the caller decides).
GroupState withGroup(GroupState above, const CanvasGroup& group);
// `above` (the state of the parent) with the enabled groups of `object` itself added.
GroupState withGroupsOf(GroupState above, const GameObject& object);
// The state of `object` from every group on it and above it.
GroupState groupStateOf(const GameObject& object);

}  // namespace aegis
