// The shipped level prefabs load with the game's components, and each carries the level set-up
// the mission plays: a kill target the level's enemies can reach, waves that add up, start
// hidden so only the chosen level wakes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <numeric>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/anim/register_animation.h"
#include "engine/audio/register_audio_components.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/data/asset_registry.h"
#include "engine/data/data_services.h"
#include "engine/nav/register_navigation_components.h"
#include "engine/packages/minimap/register_minimap_components.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics_components.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/register_render_components.h"
#include "engine/store/memory_store.h"
#include "engine/ui/install_ui.h"
#include "engine/ui/register_ui_components.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/packages/joystick/register_joystick_components.h"
#include "game/ads/register_ads_components.h"
#include "game/enemies/terrorist/register_terrorist_components.h"
#include "game/enemies/scripted/register_scripted_enemies.h"
#include "game/hud/register_hud_components.h"
#include "game/mission/game_controller.h"
#include "game/mission/level_controller.h"
#include "game/state/game_configuration.h"
#include "game/state/globals.h"
#include "game/mission/register_mission_components.h"
#include "game/player/enemies/register_package_enemies.h"
#include "game/player/player_layers.h"
#include "game/player/register_player_components.h"
#include "game/props/register_props_components.h"
#include "game/sound/register_sound_components.h"

namespace aegis::game {
namespace {

// Gives each test an engine that can load the shipped content. gtest makes a new fixture object
// per test, so the engine, its world and its settings are not carried over from one test to the
// next.
class LevelPrefabs : public ::testing::Test {
protected:
    LevelPrefabs() {
        // Each fixture creates its own store, so a level number stored by one test is not seen by
        // another.
        engine.install<SettingsStore>(std::make_unique<MemoryStore>());
        installPhysics(engine);
        // This call supplies both the type registry and the AssetRegistry service read on the next
        // line, so it comes before the registrations. The content path starts from
        // AEGIS_SOURCE_DIR, not from the working directory.
        TypeRegistry& types = installDataServices(engine, std::filesystem::path(AEGIS_SOURCE_DIR) / "content");
        AssetRegistry& assets = *engine.service<AssetRegistry>();
        installUi(engine);
        // The prefabs mix components from the engine, its packages and the game, so the types are
        // registered here, before a test reads its first prefab.
        registerUiComponents(types);
        registerMinimapComponents(types);
        registerAudioComponents(types, assets);
        registerAnimationAssets(assets);
        registerAnimationComponents(types);
        registerPhysicsComponents(types);
        registerNavigationComponents(types);
        registerPlayerComponents(types, assets);
        registerPackageEnemyComponents(types);
        registerTerroristComponents(types);
        registerScriptedEnemyComponents(types);
        registerRenderComponents(types, assets);
        registerJoystickComponents(types);
        registerHudComponents(types);
        registerAdsComponents(types);  // the end screen's reward offers
        registerMissionComponents(types);
        registerPropsComponents(types);  // the levels' fans and lamps
        registerSoundComponents(types);  // footsteps and the levels' ground surfaces
    }
    // Takes seconds and runs them as frames of 1/30 s. Adding a half rounds to the nearest frame,
    // so a product just under a whole number loses none: 0.1 s gives 3 frames and 2.2 s gives 66.
    void play(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 30.0f + 0.5f); ++i) engine.frame(1.0f / 30.0f);
    }
    Engine engine;
};

// Every figure the levels place: the bones its controller's clips move are there (else a limb stands
// still), each bone carries a renderer, the dressing (hands, boots) is there, and the only colliders are
// the limbs' own, so the dressing changes no hit zone.
TEST_F(LevelPrefabs, EveryFigureHasTheBonesItsClipsMoveAndItsDressingAddsNoHitZone) {
    // The controller is named apart from the prefab because the two terrorist figures share one.
    struct Case {
        const char* prefab;
        const char* controller;
        bool hitZones;  // its limbs take shots
    };
    const Case cases[] = {
        {"package_enemy", "enemy", true},
        {"terrorist/terrorist", "terrorist", true},
        {"terrorist/terrorist_ragdoll", "terrorist", true},
        {"scripted_enemy", "scripted_enemy", true},
        {"hostage", "hostage", false},
    };
    const std::set<std::string> limbs{"Hips",         "Spine",         "Head",          "LeftUpperArm",
                                      "LeftLowerArm", "RightUpperArm", "RightLowerArm", "LeftUpperLeg",
                                      "LeftLowerLeg", "RightUpperLeg", "RightLowerLeg"};
    AssetRegistry& assets = *engine.service<AssetRegistry>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        const auto prefabRead = assets.get<Prefab>(c.prefab);
        // A failed ASSERT leaves the whole test, so the figures after this one are not checked in
        // that run.
        ASSERT_TRUE(prefabRead) << prefabRead.error();
        const auto controllerRead = assets.get<AnimatorController>(c.controller);
        ASSERT_TRUE(controllerRead) << controllerRead.error();
        const auto& prefab = prefabRead.value();
        const auto& controller = controllerRead.value();
        // The figure is built by itself and not instantiated into the engine's world, so no frame
        // runs over it. It is freed at the end of each pass; the raw pointers in `named` are
        // declared after it and so are gone first.
        const std::unique_ptr<GameObject> figure = prefab->build();

        std::map<std::string, const GameObject*> named;
        std::set<std::string> withColliders;
        // A std::function, because the lambda has to call itself by name for the children.
        const std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
            named.emplace(o.name(), &o);  // the first in depth-first order, as the Animator binds
            if (o.getComponent<Collider>()) withColliders.insert(o.name());
            for (const auto& child : o.children()) visit(*child);
        };
        visit(*figure);
        for (const std::string& bone : controller->bones) {
            // This has to be an ASSERT: for a missing bone, named[bone] on the next line would
            // insert a null pointer and then dereference it.
            ASSERT_TRUE(named.count(bone)) << "no bone " << bone;
            EXPECT_TRUE(named[bone]->getComponent<MeshRenderer>()) << bone << " shows nothing";
        }
        for (const char* part : {"LeftHand", "RightHand", "LeftBootShaft", "RightBootShaft", "Nose"})
            EXPECT_TRUE(named.count(part)) << "undressed: no " << part;
        // The sets are compared whole, so a limb without a collider fails just as an extra
        // collider on a hand or boot does. For the hostage the expected set is empty, so one
        // collider anywhere on it fails.
        EXPECT_EQ(withColliders, c.hitZones ? limbs : std::set<std::string>{});
    }
}

TEST_F(LevelPrefabs, EachLevelLoadsHiddenWithEnemiesEnoughForItsTarget) {
    struct Case {
        const char* prefab;
        int target;
        bool waves;  // enemies come at points rather than by the range trigger
        int grenades;
        int flashBangs;
    };
    // Both levels are instantiated into the same world, and the hidden first one stays there while
    // the second is checked.
    for (const Case c : {Case{"levels/level1", 3, true, 2, 0}, Case{"levels/level2", 4, false, 3, 1}}) {
        SCOPED_TRACE(c.prefab);
        const auto prefab = engine.service<AssetRegistry>()->get<Prefab>(c.prefab);
        ASSERT_TRUE(prefab) << prefab.error();
        GameObject* level = engine.world().instantiate(**prefab);
        ASSERT_NE(level, nullptr);
        EXPECT_FALSE(level->activeSelf());
        const LevelController* controller = level->getComponent<LevelController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->totalEnemiesCount, c.target);
        EXPECT_EQ(controller->GrenadesValue, c.grenades);
        EXPECT_EQ(controller->FlashbangsValue, c.flashBangs);
        // There are exactly as many enemies as the target asks for; with fewer, the level could
        // not be completed by killing each of them once.
        ASSERT_EQ(static_cast<int>(controller->levelEnemies.size()), c.target);
        for (const auto& enemy : controller->levelEnemies) {
            ASSERT_TRUE(enemy);
            EXPECT_TRUE(enemy->isChildOf(*level));
            // The enemy's own flag is read because the level itself is inactive here. A flag for
            // the whole hierarchy would be false for each enemy and would not show that it stays
            // hidden once the level wakes.
            EXPECT_FALSE(enemy->activeSelf()) << enemy->name() << " waits for its wave or the range trigger";
        }
        if (c.waves) {
            // The two lists run side by side, one enemy count per point. The counts must add up to
            // the target, as 2 and 1 do for level 1's 3; otherwise the waves would release fewer
            // enemies than the mission needs, or promise more than there are.
            EXPECT_EQ(controller->playerPoints.size(), controller->playerIndexWise.size());
            EXPECT_EQ(std::accumulate(controller->playerIndexWise.begin(), controller->playerIndexWise.end(), 0),
                      c.target);
        } else {
            // Checked with ASSERT because the next line dereferences the trigger.
            ASSERT_TRUE(controller->activationTrigger);
            EXPECT_TRUE(controller->activationTrigger->isChildOf(*level));
        }
    }
}

TEST_F(LevelPrefabs, TheMissionPlaysTheStoredLevelFromBriefingToCompletion) {
    Log::setEcho(false);
    // The stored value is an index from 0, so 1 selects Level2 and leads to level number 2 below.
    // It is written before the mission is instantiated, since the controller picks its level while
    // starting up.
    engine.service<SettingsStore>()->setInt("SelectedLevel", 1);
    const auto prefab = engine.service<AssetRegistry>()->get<Prefab>("levels/mission");
    ASSERT_TRUE(prefab) << prefab.error();
    GameObject* mission = engine.world().instantiate(**prefab);
    ASSERT_NE(mission, nullptr);
    // Three frames let the mission start; the level, the HUD text and the stored values are read
    // only after that.
    play(0.1f);
    GameController* gc = GameController::instance();
    ASSERT_NE(gc, nullptr);
    ASSERT_TRUE(gc->level);
    EXPECT_EQ(gc->level->gameObject().name(), "Level2");
    // Objects are found by their path from the mission's root, so renaming one in the prefab means
    // changing the path here too.
    EXPECT_FALSE(mission->find("Levels/Level1")->activeSelf());
    EXPECT_EQ(Globals::currentLevelNumber, 2);
    // The same single flashbang that the level 2 case above expects on the prefab, now handed over
    // to the stored game values.
    EXPECT_EQ(GameConfiguration::GetIntegerGameKeyValue("Flashbang"), 1);
    EXPECT_EQ(mission->find("HUD/Hud/Enemies/EnemyCount")->getComponent<Text>()->text, "4");
    // The range trigger reacts to the player alone, so it is tested against nothing else.
    EXPECT_EQ(mission->find("Levels/Level2/RangeTrigger")->getComponent<Collider>()->triggerLayers,
              layerBit(PlayerLayer));

    play(4.5f);  // the briefing offers its start button
    mission->find("HUD/Briefing/StartMissionBtn")->getComponent<Button>()->click();
    play(0.2f);
    EXPECT_TRUE(mission->find("HUD/Hud")->activeSelf());
    // Stepping into the yard crosses the range trigger.
    EXPECT_FALSE(gc->level->allEnemiesActive);
    // The player is set down inside the yard in one step, and the trigger reacts only when frames
    // run, so the six frames that follow must come before the checks.
    gc->mainPlayer->setPosition({0.0f, 0.05f, 8.0f});
    play(0.2f);
    EXPECT_TRUE(gc->level->allEnemiesActive);
    EXPECT_FALSE(mission->find("Levels/Level2/RangeTrigger")->activeSelf());
    // Kills are reported straight to the level, without shots: four enemies give four calls, and
    // the last one meets the target of 4. The loop walks the level's own list, so EnemyKilled()
    // must not add to it or remove from it.
    for (const auto& enemy : gc->level->levelEnemies) gc->level->EnemyKilled(enemy.get());
    play(2.2f);  // the HUD reveals the result after 2 s
    EXPECT_TRUE(gc->missionEnded());
    EXPECT_TRUE(mission->find("HUD/MissionComplete")->activeSelf());
    // The end screen must show the same 4 that the HUD counter started from.
    EXPECT_EQ(mission->find("HUD/MissionComplete/EnemiesKilledRow/EnemiesKilledVal")->getComponent<Text>()->text, "4");
}

}  // namespace
}  // namespace aegis::game
