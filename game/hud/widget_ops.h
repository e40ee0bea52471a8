#pragma once
// Null-safe steps on HUD widgets: every HUD reference may be left unset in the scene, and a missing
// one makes its step do nothing.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/ui/text.h"

namespace aegis::game::hud {

inline void setShown(const Ref<GameObject>& panel, bool shown) {
    if (panel) panel->setActive(shown);
}

inline void setLabel(const Ref<Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace aegis::game::hud
