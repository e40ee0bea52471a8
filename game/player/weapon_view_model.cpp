/*
 * Shows the model of the weapon in hand and moves it each frame. lateUpdate drives everything: it
 * fetches or builds the weapon's entry in models_, shows that one and hides the rest, turns a
 * changed shot count into a kick and a muzzle flash, then steps motion_ and writes the pose to
 * this object and the camera. Models are children of this object, so moving it carries whichever
 * is shown.
 */
#include "game/player/weapon_view_model.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/data/asset_registry.h"
#include "engine/physics/character_controller.h"
#include "engine/render/billboard_effect.h"
#include "game/player/player_camera.h"
#include "game/player/player_shooting.h"
#include "game/player/player_weapons.h"

namespace aegis::game {
namespace {

// Recurses through the children, so nested parts get the layer as well.
void setLayerBelow(GameObject& object, int layer) {
    object.setLayer(layer);
    for (const auto& child : object.children()) setLayerBelow(*child, layer);
}

}  // namespace

void WeaponViewModel::awake() {
    // References already set are kept; only empty ones are looked up among the parents.
    if (!weapons) weapons = gameObject().getComponentInParent<PlayerWeapons>();
    if (!shooting) shooting = gameObject().getComponentInParent<PlayerShooting>();
    if (!camera) camera = gameObject().getComponentInParent<PlayerCamera>();
    // Must be read before lateUpdate first moves the object, as each pose is added to this place.
    restPosition_ = gameObject().localPosition();
    if (!weapons)
        Log::line("WeaponViewModel '", gameObject().name(), "': no player weapons above it; it shows nothing");
}

void WeaponViewModel::onDisable() {
    // The camera keeps the last kick written to it, so without this reset the view could stay
    // tipped.
    if (camera) camera->kickDegrees = 0.0f;
}

GameObject* WeaponViewModel::build(const std::string& prefabName) {
    AssetRegistry* assets = engine().service<AssetRegistry>();
    if (!assets) return nullptr;
    const auto prefab = assets->get<Prefab>(prefabName);
    if (!prefab) {
        Log::line("WeaponViewModel: the view model '", prefabName, "' did not load: ", prefab.error());
        return nullptr;
    }
    GameObject* model = world().instantiate(**prefab, &gameObject());
    // Drawn in the weapon pass whatever layer the prefab gave its parts.
    if (model) setLayerBelow(*model, gameObject().layer());
    return model;
}

WeaponViewModel::Model* WeaponViewModel::modelFor(const PlayerWeapon& weapon) {
    // Entries are matched by the weapon's address, so two weapons sharing a record still get a
    // model each.
    for (Model& m : models_)
        if (m.weapon == &weapon) return &m;
    std::string name = weapon.stats().viewModel;
    if (name.empty()) {
        Log::line("WeaponViewModel: weapon '", weapon.stats().weaponName, "' names no view model; showing '",
                  fallbackModel, "'");
        name = fallbackModel;
    }
    Model model;
    model.weapon = &weapon;
    // Starting from the current count keeps earlier shots from setting off a kick when the model
    // first appears.
    model.shotsSeen = weapon.shotsFired();
    if (GameObject* root = build(name)) {
        // Starts hidden; lateUpdate decides whether to show it.
        root->setActive(false);
        model.root = root;
        if (GameObject* muzzle = root->findChild("Muzzle")) {
            model.flash = muzzle;
            muzzle->setActive(false);
        }
    }
    // Stored even when the build failed, so a bad prefab is not loaded and logged again every
    // frame. The returned pointer holds only until the next push_back.
    models_.push_back(model);
    return &models_.back();
}

GameObject* WeaponViewModel::shownModel() const {
    for (const Model& m : models_)
        if (m.root && m.root->activeSelf()) return m.root.get();
    return nullptr;
}

GameObject* WeaponViewModel::modelOf(const PlayerWeapon& weapon) const {
    for (const Model& m : models_)
        if (m.weapon == &weapon) return m.root.get();
    return nullptr;
}

float WeaponViewModel::playerSpeed(bool& grounded) const {
    const CharacterController* body = gameObject().getComponentInParent<CharacterController>();
    // Without a character controller the player counts as standing still on the ground.
    grounded = !body || body->isGrounded();
    if (!body) return 0.0f;
    const glm::vec3 v = body->velocity();
    // Vertical speed is left out: a velocity of (3, -9, 4) gives 5.
    return glm::length(glm::vec2(v.x, v.z));
}

void WeaponViewModel::showFlash(Model& model, bool shot) const {
    GameObject* flash = model.flash.get();
    if (!flash) return;
    auto* billboard = flash->getComponent<BillboardEffect>();
    // The angle comes from shotsSeen, which the caller has already updated: shot 6 gives 402 % 360
    // = 42 degrees.
    if (shot) {
        flash->setActive(true);
        if (billboard) billboard->restart();
        // A new turn each shot, so a burst does not show one frozen star.
        flash->setLocalRotation(math::fromEulerDegrees({0.0f, 0.0f, static_cast<float>((model.shotsSeen * 67) % 360)}));
    } else if (flash->activeSelf() && (!billboard || billboard->finished())) {
        flash->setActive(false);
    }
}

void WeaponViewModel::lateUpdate() {
    const PlayerWeapon* weapon = weapons ? weapons->current() : nullptr;
    Model* model = weapon ? modelFor(*weapon) : nullptr;
    // Settling comes before the shot test below, so a kick from this frame is not wiped.
    if (weapon != inHand_) {
        inHand_ = weapon;
        motion_.settle();  // a gun brought up starts at rest
    }
    const bool zoomed = shooting && shooting->isZoomed();
    const bool scoped = shooting && shooting->looksThroughScope();
    for (Model& m : models_) {
        const bool show = &m == model && !scoped;
        if (m.root && m.root->activeSelf() != show) m.root->setActive(show);
    }
    const float dt = world().clock().deltaTime();
    if (model) {
        // Several shots between two frames make one kick: a count going from 4 to 6 kicks once.
        const bool shot = weapon->shotsFired() != model->shotsSeen;
        model->shotsSeen = weapon->shotsFired();
        if (shot) motion_.kick(weapon->stats().recoil);
        // Called on frames without a shot too, since that is how a finished flash gets hidden.
        showFlash(*model, shot && !scoped);
    }
    if (dt <= 0.0f) return;  // paused: the gun holds still
    ViewModelFrame frame;
    frame.dt = dt;
    frame.speed = playerSpeed(frame.grounded);
    frame.reloadFraction = weapon && weapon->isReloading() ? weapon->reloadFraction() : -1.0f;
    frame.aiming = zoomed;
    pose_ = motion_.step(frame);
    // Added to the fixed rest place, not the current one, so offsets never pile up.
    gameObject().setLocalPosition(restPosition_ + pose_.offset);
    gameObject().setLocalRotation(math::fromEulerDegrees(pose_.eulerDegrees));
    if (camera) camera->kickDegrees = pose_.cameraKickDegrees;
}

}  // namespace aegis::game
