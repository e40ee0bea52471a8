#pragma once
// The HUD's weapon feedback: the damage arc, the reload ring and the scope overlay.
namespace aegis {
class TypeRegistry;
}

namespace aegis::game {
void registerWeaponFeedback(TypeRegistry& registry);
}
