#pragma once
// A yard for terrorists: the package enemies' yard (physics, a baked floor, the player built in code)
// with what a terrorist needs besides: audio sources, the user-interface widgets of its health bar,
// the terrorist components and a level controller to count kills. Terrorists are built from the
// real prefab; the random generator is seeded so their draws replay.
#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/ui/install_ui.h"
#include "engine/ui/register_ui_components.h"
#include "game/enemies/terrorist/enemy_damage_relay.h"
#include "game/enemies/terrorist/enemy_locator.h"
#include "game/enemies/terrorist/register_terrorist_components.h"
#include "game/enemies/terrorist/terrorist_controller.h"
#include "game/mission/level_controller.h"
#include "tests/game/package_enemy_range.h"

namespace aegis::game::testing {

class TerroristYard : public PackageEnemyYard {
protected:
    TerroristYard() {
        Random::global().seed(7);
        installUi(engine);
        registerUiComponents(types);
        registerTerroristComponents(types);
        GameObject& levelObject = engine.world().createObject("Level");
        level = &addConfigured<LevelController>(levelObject, [](LevelController& l) { l.totalEnemiesCount = 100; });
    }

    // The player standing at `feet`, with the eyes terrorists aim at.
    PlayerHealth& target(const glm::vec3& feet) {
        PlayerHealth& health = player(feet);
        GameObject& eyes = engine.world().createObject("Eyes", &health.gameObject());
        eyes.setTag(std::string(TargetTag));
        eyes.setLocalPosition({0.0f, 1.7f, 0.0f});
        return health;
    }

    // A terrorist of the prefab at `feet`, facing `yaw` degrees, its controller set up before it wakes.
    TerroristController& terrorist(const glm::vec3& feet, const std::function<void(TerroristController&)>& setUp = {},
                                   float yaw = 0.0f) {
        const auto prefab = assets.get<Prefab>("terrorist/terrorist");
        EXPECT_TRUE(prefab) << prefab.error();
        std::unique_ptr<GameObject> tree = prefab.value()->build();
        tree->setPosition(feet);
        tree->setEulerAngles({0.0f, yaw, 0.0f});
        tree->setActive(false);
        if (setUp) setUp(*tree->getComponent<TerroristController>());
        GameObject& figure = engine.world().adopt(std::move(tree));
        figure.setActive(true);
        return *figure.getComponent<TerroristController>();
    }

    // A hit of the player's weapon on one body part.
    static void shoot(TerroristController& t, std::string_view part, float damage) {
        limb(t.gameObject(), part).getComponent<EnemyDamageRelay>()->receiveShot(playerShot(damage));
    }

    static int sounds(const TerroristController& t) { return t.audioSouce ? t.audioSouce->playCount() : -1; }

    LevelController* level = nullptr;
};

}  // namespace aegis::game::testing
