/*
 * Compares the input flags with their values from the previous update: a fresh next-grenade press
 * swaps the armed slot, and letting go of the grenade flag throws. A throw builds a new object
 * with a collider, a body and a fuse. The fuse gets its own copy of the blast settings, so
 * changing them here later leaves grenades in flight as they were.
 */
#include "game/player/grenade_thrower.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "game/player/player_layers.h"

namespace aegis::game {
namespace {

constexpr float GrenadeRadius = 0.07f;
constexpr float GrenadeMass = 0.4f;
constexpr float HandReach = 0.6f;  // metres ahead of the eye, clear of the player's capsule

}  // namespace

void GrenadeThrower::awake() {
    if (!input) input = gameObject().getComponentInChildren<PlayerInput>(true);
    if (!camera) camera = gameObject().getComponentInChildren<PlayerCamera>(true);
    if (!weapons) weapons = gameObject().getComponentInChildren<PlayerWeapons>(true);
    if (!input || !camera)
        Log::line("GrenadeThrower '", gameObject().name(), "': needs an input and a camera to throw");
}

void GrenadeThrower::update() {
    if (!input) return;
    // Acts on the press alone; a held flag would otherwise swap kinds at every update.
    if (input->nextGrenade && !nextHeld_ && weapons)
        weapons->setGrenadeSlot(weapons->grenadeKind() == GrenadeKind::Frag ? 1 : 0);
    nextHeld_ = input->nextGrenade;
    const bool released = grenadeHeld_ && !input->grenade;
    grenadeHeld_ = input->grenade;
    if (released) throwGrenade(weapons ? weapons->grenadeKind() : GrenadeKind::Frag);
}

GameObject* GrenadeThrower::throwGrenade(GrenadeKind kind) {
    if (!camera) return nullptr;
    const GameObject& eye = camera->gameObject();
    GameObject& grenade = world().createObject(kind == GrenadeKind::Frag ? "FragGrenade" : "FlashBang");
    // PlayerShotMask leaves this layer out, so rays cast with it pass through the grenade.
    grenade.setLayer(PlayerLayer);
    const glm::vec3 aim = camera->aimDirection();
    grenade.setPosition(eye.position() + aim * HandReach);
    grenade.addComponent<SphereCollider>().radius = GrenadeRadius;
    auto& body = grenade.addComponent<Rigidbody>();
    body.mass = GrenadeMass;
    // A velocity change ignores mass: at the defaults a level throw leaves at 12 m/s forward and 3
    // up, about 12.4 in all.
    body.addForce(aim * throwSpeed + glm::vec3(0.0f, liftSpeed, 0.0f), ForceMode::VelocityChange);
    auto& fuse = grenade.addComponent<GrenadeFuse>();
    fuse.kind = kind;
    fuse.fuseSeconds = fuseSeconds;
    fuse.frag = frag;
    // Must follow the copy of frag, which would overwrite the attacker.
    fuse.frag.attacker = &gameObject();
    fuse.flash = flash;
    if (kind == GrenadeKind::Frag) fuse.blastSound = fragSound;
    fuse.fragEffect = fragEffect;
    fuse.flashEffect = flashEffect;
    return &grenade;
}

}  // namespace aegis::game
