#pragma once
// A firing range for the player package: an engine with physics, an in-memory settings store and
// assets holding weapon records made to measure, flat ground, a player built in code (capsule on
// the player layer, eyes 1.7 m above its feet looking down -Z) and targets that record what reaches them.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/data/asset_registry.h"
#include "engine/data/type_registry.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "game/player/grenade_thrower.h"
#include "game/player/mission_link.h"
#include "game/player/player_camera.h"
#include "game/player/player_health.h"
#include "game/player/player_input.h"
#include "game/player/player_layers.h"
#include "game/player/player_movement.h"
#include "game/player/player_shooting.h"
#include "game/player/player_weapons.h"
#include "game/player/register_player_components.h"
#include "game/player/shot.h"
#include "game/player/weapon_record.h"
#include "tests/game/game_test_fixture.h"

namespace aegis::game::testing {

// Keeps every shot and flash that reaches its object.
class RecordingReceiver : public Component, public ShotReceiver {
public:
    void receiveShot(const Shot& shot) override { shots.push_back(shot); }
    void receiveFlash(float seconds) override { flashes.push_back(seconds); }

    std::vector<Shot> shots;
    std::vector<float> flashes;
};

class RecordingMissionLink : public MissionLink {
public:
    void playerDied() override { ++deaths; }
    void packageEnemyKilled(GameObject&) override { ++kills; }
    void headShot() override { ++headShots; }
    void arrivedAtPoint() override { ++arrivals; }

    int deaths = 0, kills = 0, headShots = 0, arrivals = 0;
};

struct PlayerRig {
    GameObject* root = nullptr;
    PlayerInput* input = nullptr;
    PlayerCamera* camera = nullptr;
    PlayerWeapons* weapons = nullptr;
    PlayerShooting* shooting = nullptr;
    PlayerHealth* health = nullptr;
    PlayerMovement* movement = nullptr;
    GrenadeThrower* thrower = nullptr;
    CharacterController* body = nullptr;

    PlayerWeapon& weapon() const { return *weapons->current(); }
};

class PlayerRange : public GameTest {
protected:
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr float EyeHeight = 1.7f;

    PlayerRange() {
        Log::setEcho(false);
        Log::clear();
        registerPlayerComponents(types, assets);
        ground();
    }

    void run(float seconds) { play(static_cast<int>(seconds / Frame + 0.5f), Frame); }

    // A record named `name` with no spread, so every bullet flies straight down the aim.
    WeaponRecord& addWeapon(const std::string& name) {
        auto record = std::make_shared<WeaponRecord>();
        record->weaponName = name;
        record->damage = 25.0f;
        record->fireInterval = 0.1f;
        record->magazineSize = 5;
        record->reloadTime = 1.0f;
        record->range = 50.0f;
        record->automatic = false;
        record->zoomFieldOfView = 30.0f;
        assets.add<WeaponRecord>(name, record);
        return *record;
    }

    GameObject& box(const std::string& name, const glm::vec3& position, const glm::vec3& size, int layer = 0) {
        GameObject& o = engine.world().createObject(name);
        o.setPosition(position);
        o.setLayer(layer);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }
    void ground() { box("Ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f}); }
    // A target on the enemy layer, centred at eye height, taking whatever reaches it.
    RecordingReceiver& target(const std::string& name, const glm::vec3& position, int layer = EnemyLayer) {
        return box(name, position, {1.0f, 1.0f, 1.0f}, layer).addComponent<RecordingReceiver>();
    }

    // The player standing at `feet`, carrying `weaponList`.
    PlayerRig player(std::vector<std::string> weaponList, const glm::vec3& feet = {0.0f, 0.0f, 0.0f}) {
        PlayerRig rig;
        GameObject& root = engine.world().createObject("Player");
        root.setActive(false);
        root.setTag(std::string(PlayerTag));
        root.setLayer(PlayerLayer);
        root.setPosition(feet + glm::vec3(0.0f, 0.01f, 0.0f));  // the body's origin is at its feet
        GameObject& eyes = engine.world().createObject("Eyes", &root);
        eyes.setLocalPosition({0.0f, EyeHeight, 0.0f});
        eyes.setTag(std::string(TargetTag));
        rig.root = &root;
        rig.body = &root.addComponent<CharacterController>();
        rig.input = &root.addComponent<PlayerInput>();
        rig.camera = &eyes.addComponent<PlayerCamera>();
        rig.health = &root.addComponent<PlayerHealth>();
        rig.weapons = &root.addComponent<PlayerWeapons>();
        rig.weapons->weaponList = std::move(weaponList);
        rig.weapons->switchTime = 0.25f;
        rig.shooting = &root.addComponent<PlayerShooting>();
        rig.movement = &root.addComponent<PlayerMovement>();
        rig.thrower = &root.addComponent<GrenadeThrower>();
        root.setActive(true);
        return rig;
    }

    RecordingMissionLink& missionLink() {
        return static_cast<RecordingMissionLink&>(
            engine.install<MissionLink>(std::make_unique<RecordingMissionLink>()));
    }

    PhysicsWorld& physics = installPhysics(engine);
    TypeRegistry& types = engine.install(std::make_unique<TypeRegistry>());
    AssetRegistry& assets =
        engine.install(std::make_unique<AssetRegistry>(std::filesystem::path(AEGIS_SOURCE_DIR) / "content"));
};

}  // namespace aegis::game::testing
