/*
 * Registers the damage arc, reload ring and scope overlay with the fields that scene data sets;
 * registerHudComponents calls it, so the HUD's caller need not.
 */
#include "game/hud/register_weapon_feedback.h"

#include "engine/data/type_registry.h"
#include "engine/ui/image.h"
#include "game/hud/damage_arc.h"
#include "game/hud/reload_ring.h"
#include "game/hud/scope_overlay.h"
#include "game/player/player_health.h"
#include "game/player/player_shooting.h"

namespace aegis::game {

void registerWeaponFeedback(TypeRegistry& registry) {
    registry.add<DamageArc>("DamageArc")
        .field("health", &DamageArc::health)
        .field("arc", &DamageArc::arc)
        .field("arcDegrees", &DamageArc::arcDegrees)
        .field("fadeSeconds", &DamageArc::fadeSeconds)
        .field("alpha", &DamageArc::alpha);
    // The shooting field may stay empty here and in ScopeOverlay: their update methods then look
    // the player up themselves.
    registry.add<ReloadRing>("ReloadRing").field("shooting", &ReloadRing::shooting).field("ring", &ReloadRing::ring);
    // The current state, scoped_, is left out: update works it out from the player's weapon.
    registry.add<ScopeOverlay>("ScopeOverlay")
        .field("shooting", &ScopeOverlay::shooting)
        .field("overlay", &ScopeOverlay::overlay)
        .field("hidden", &ScopeOverlay::hidden);
}

}  // namespace aegis::game
