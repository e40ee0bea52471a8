#pragma once
// A yard for the package's enemies: an engine with physics, navigation baked from a flat floor of
// boxes, the data layer with every component the enemy prefab uses, a player built in code (capsule
// on the player layer with its health, origin at the feet) and enemies built from the real prefab.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/anim/register_animation.h"
#include "engine/audio/register_audio_components.h"
#include "engine/core/log.h"
#include "engine/data/data_services.h"
#include "engine/nav/navigation_service.h"
#include "engine/nav/register_navigation_components.h"
#include "engine/packages/minimap/register_minimap_components.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/register_physics_components.h"
#include "engine/render/register_render_components.h"
#include "game/player/enemies/enemy_body_part.h"
#include "game/player/enemies/package_enemy.h"
#include "engine/ui/install_ui.h"
#include "game/hud/radar/register_radar_components.h"
#include "game/player/enemies/register_package_enemies.h"
#include "game/sound/register_sound_components.h"
#include "game/player/player_health.h"
#include "game/player/player_layers.h"
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {

class PackageEnemyYard : public GameTest {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    PackageEnemyYard() {
        Log::setEcho(false);
        Log::clear();
        registerPhysicsComponents(types);
        registerNavigationComponents(types);
        registerAnimationAssets(assets);
        registerAnimationComponents(types);
        registerMinimapComponents(types);
        registerRenderComponents(types);  // the enemy's figure
        registerPackageEnemyComponents(types);
        registerRadarComponents(types);          // its HUD radar marker
        registerAudioComponents(types, assets);  // its rifle and steps
        registerSoundComponents(types);
        installUi(engine);  // the pictures of its icons
        box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    }

    void run(float seconds) { play(static_cast<int>(seconds / Frame + 0.5f), Frame); }
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += Frame) {
            if (done()) return true;
            play(1, Frame);
        }
        return done();
    }

    GameObject& box(const std::string& name, const glm::vec3& position, const glm::vec3& size) {
        GameObject& o = engine.world().createObject(name);
        o.setPosition(position);
        o.addComponent<BoxCollider>().size = size;
        return o;
    }

    // Bakes the walkable mesh from the level's boxes as a scene load does.
    void bakeNavigation() {
        NavigationService& navigation = installNavigation(engine, NavigationSettings{{}, {}, {}});
        ASSERT_GT(navigation.rebake().polygonCount, 0) << navigation.lastBake().error;
    }

    PlayerHealth& player(const glm::vec3& feet) {
        GameObject& root = engine.world().createObject("Player");
        root.setTag(std::string(PlayerTag));
        root.setLayer(PlayerLayer);
        root.setPosition(feet);
        auto& capsule = root.addComponent<CapsuleCollider>();
        capsule.radius = 0.4f;
        capsule.height = 1.8f;
        capsule.center = {0.0f, 0.9f, 0.0f};
        return root.addComponent<PlayerHealth>();
    }

    // An enemy of the prefab standing at `feet`; hidden ones wait to be released, as in a level.
    GameObject& enemy(const glm::vec3& feet, bool shown = true, const std::function<void(GameObject&)>& setUp = {}) {
        const auto prefab = assets.get<Prefab>("package_enemy");
        EXPECT_TRUE(prefab) << prefab.error();
        std::unique_ptr<GameObject> tree = prefab.value()->build();
        tree->setPosition(feet);
        tree->setActive(false);
        if (setUp) setUp(*tree);
        GameObject& adopted = engine.world().adopt(std::move(tree));
        adopted.setActive(shown);
        return adopted;
    }

    // A body part of a figure by its bone name, wherever it sits below the root.
    static GameObject& limb(const GameObject& figure, std::string_view name) {
        GameObject* found = find(figure, name);
        if (!found) ADD_FAILURE() << "no limb " << name;
        return found ? *found : const_cast<GameObject&>(figure);
    }
    static EnemyBodyPart& part(const GameObject& figure, std::string_view name) {
        return *limb(figure, name).getComponent<EnemyBodyPart>();
    }

    static Shot playerShot(float damage, const glm::vec3& direction = {1.0f, 0.0f, 0.0f}) {
        Shot shot;
        shot.damage = damage;
        shot.direction = direction;
        shot.fromPlayer = true;
        return shot;
    }

    RecordingMissionLink& missionLink() {
        return static_cast<RecordingMissionLink&>(
            engine.install<MissionLink>(std::make_unique<RecordingMissionLink>()));
    }

    TypeRegistry& types = installDataServices(engine, std::filesystem::path(AEGIS_SOURCE_DIR) / "content");
    AssetRegistry& assets = *engine.service<AssetRegistry>();
    PhysicsWorld& physics = installPhysics(engine);

private:
    static GameObject* find(const GameObject& from, std::string_view name) {
        if (from.name() == name) return const_cast<GameObject*>(&from);
        for (const auto& child : from.children())
            if (GameObject* found = find(*child, name)) return found;
        return nullptr;
    }
};

}  // namespace aegis::game::testing
