#pragma once
// The screen effects that menus and the HUD share: slide-ins and fades.
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {

void registerScreenEffectComponents(TypeRegistry& registry);

}  // namespace aegis::game
