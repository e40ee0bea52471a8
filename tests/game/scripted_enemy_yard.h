#pragma once
// A yard for the scripted enemies: the package enemies' yard (physics, data layer, floor, a player
// built in code) with a level object whose "Enemies" group holds gunmen built from the real prefab,
// with the components each test gives them. Times are sampled on a fixed 60 Hz clock.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "game/enemies/scripted/enemy_base.h"
#include "game/enemies/scripted/enemy_controller.h"
#include "game/enemies/scripted/register_scripted_enemies.h"
#include "game/mission/level_controller.h"
#include "tests/game/package_enemy_range.h"

namespace aegis::game::testing {

// The package enemies' yard, with the scripted enemies registered.
class ScriptedEnemyYard : public PackageEnemyYard {
protected:
    ScriptedEnemyYard() {
        registerScriptedEnemyComponents(types);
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

    PlayerHealth& player(const glm::vec3& feet = {0.0f, 0.0f, 10.0f}) {
        PlayerHealth& health = PackageEnemyYard::player(feet);
        playerBody = &health.gameObject();
        return health;
    }

    // A gunman of the prefab at `feet` facing +Z (toward the player), with the components `setUp` adds.
    GameObject& gunman(const glm::vec3& feet, const std::function<void(GameObject&)>& setUp) {
        const auto prefab = assets.get<Prefab>("scripted_enemy");
        EXPECT_TRUE(prefab) << prefab.error();
        std::unique_ptr<GameObject> tree = prefab.value()->build();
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

    LevelController* level = nullptr;
    GameObject* enemies = nullptr;
    GameObject* playerBody = nullptr;
};

}  // namespace aegis::game::testing
