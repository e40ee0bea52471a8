#pragma once
// A yard for the scripted enemies: an engine with physics and the data layer, flat ground, a player
// built in code (capsule on the player layer with its health, origin at the feet) and a level
// object whose "Enemies" group holds gunmen built from the real prefab with the components each
// test gives them. Times are sampled on a fixed 60 Hz clock.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/anim/register_animation.h"
#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/register_physics_components.h"
#include "engine/render/register_render_components.h"
#include "game/enemies/scripted/enemy_base.h"
#include "game/enemies/scripted/enemy_controller.h"
#include "game/enemies/scripted/register_scripted_enemies.h"
#include "game/mission/level_controller.h"
#include "game/player/player_health.h"
#include "game/player/player_layers.h"
#include "tests/game/game_test_fixture.h"

namespace aegis::game::testing {

class ScriptedEnemyYard : public GameTest {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    ScriptedEnemyYard() {
        Log::setEcho(false);
        Log::clear();
        registerPhysicsComponents(types);
        registerAnimationAssets(assets);
        registerAnimationComponents(types);
        registerRenderComponents(types);
        registerScriptedEnemyComponents(types);
        box("Floor", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f});
        GameObject& levelObject = engine.world().createObject("Level");
        level = &levelObject.addComponent<LevelController>();
        level->totalEnemiesCount = 100;
        enemies = &engine.world().createObject("Enemies", &levelObject);
    }

    // Plays on until `seconds` after the yard's clock started.
    void runTo(float seconds) {
        while (engine.clock().time() + Frame / 2.0f < seconds) play(1, Frame);
    }
    float now() { return static_cast<float>(engine.clock().time()); }

    GameObject& box(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        GameObject& o = engine.world().createObject(name);
        o.setPosition(position);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }

    PlayerHealth& player(const glm::vec3& feet = {0.0f, 0.0f, 10.0f}) {
        GameObject& root = engine.world().createObject("Player");
        root.setTag(std::string(PlayerTag));
        root.setLayer(PlayerLayer);
        root.setPosition(feet);
        auto& capsule = root.addComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = {0.0f, 0.9f, 0.0f};
        playerBody = &root;
        return root.addComponent<PlayerHealth>();
    }

    // A gunman of the prefab at `feet` facing +Z (toward the player), with the components `setUp` adds.
    GameObject& gunman(const glm::vec3& feet, const std::function<void(GameObject&)>& setUp) {
        std::string error;
        const auto prefab = assets.get<Prefab>("scripted_enemy", &error);
        EXPECT_TRUE(prefab) << error;
        std::unique_ptr<GameObject> tree = prefab->build();
        tree->setPosition(feet);
        tree->setEulerAngles({0.0f, 180.0f, 0.0f});
        tree->setActive(false);
        setUp(*tree);
        GameObject& adopted = engine.world().adopt(std::move(tree), enemies);
        adopted.setActive(true);
        return adopted;
    }

    // The common fields of both families, as level 5 sets them.
    template <class T>
    static void arm(T& enemy, GameObject& figure, float fireSpeed) {
        enemy.fireSpeed = fireSpeed;
        enemy.bulletPoint = figure.find("Hips/Spine/Rifle/Barrel/Muzzle");
        enemy.centerPoint = figure.find("CenterPoint");
    }

    // A variant-driven gunman: EnemyBase with the flag `V` answers to, and `V` set up by `setUp`.
    template <class V>
    std::pair<EnemyBase*, V*> variantGunman(const glm::vec3& feet, float fireSpeed, bool EnemyBase::*flag,
                                            const std::function<void(V&)>& setUp = {}) {
        EnemyBase* base = nullptr;
        V* script = nullptr;
        gunman(feet, [&](GameObject& figure) {
            base = &figure.addComponent<EnemyBase>();
            arm(*base, figure, fireSpeed);
            base->*flag = true;
            script = &figure.addComponent<V>();
            if (setUp) setUp(*script);
        });
        return {base, script};
    }

    static bool animBool(const ScriptedEnemy& enemy, const std::string& name) {
        return enemy.animator && enemy.animator->getBool(name);
    }

    TypeRegistry& types = installDataServices(engine, std::filesystem::path(AEGIS_SOURCE_DIR) / "content");
    AssetRegistry& assets = *engine.service<AssetRegistry>();
    PhysicsWorld& physics = installPhysics(engine);
    LevelController* level = nullptr;
    GameObject* enemies = nullptr;
    GameObject* playerBody = nullptr;
};

}  // namespace aegis::game::testing
