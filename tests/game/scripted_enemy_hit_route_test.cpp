// The player's bullets on a scripted gunman in a mission: each hit goes through the mission's
// hitEnemy (the fight opens, a hit on the head counts as a head shot) and reaches the gunman once.
#include "engine/physics/primitive_colliders.h"
#include "game/enemies/scripted/enemy_base.h"
#include "game/enemies/scripted/enemy_stationary.h"
#include "tests/game/mission_test_scene.h"

namespace aegis::game::testing {
namespace {

using HitRoute = MissionTest;

// Both kinds of hit cost 25 HP here, so HP falls 75, 50, 25. A hit delivered twice would already
// read 50 after the first shot, and a head shot shows only in the mission's count, not in extra
// damage.
TEST_F(HitRoute, PlayerBulletsPassThroughTheMissionOnceAndHeadHitsCountAsHeadShots) {
    GameController& g = mission();
    LevelController& l = level(0);
    GameObject& group = engine.world().createObject("Enemies", levelObjects[0]);
    GameObject& figure = engine.world().createObject("Gunman", &group);
    // Everything up to setActive(true) is set while the figure is inactive, so its flag, script,
    // colliders and place are ready before it first runs.
    figure.setActive(false);
    figure.setLayer(EnemyLayer);
    EnemyBase& enemy = figure.addComponent<EnemyBase>();
    enemy.isStationary = true;
    figure.addComponent<EnemyStationary>();
    GameObject& body = engine.world().createObject("Body", &figure);
    body.setLayer(EnemyLayer);
    body.setLocalPosition({0.0f, 1.0f, 0.0f});
    body.addComponent<BoxCollider>().size = {0.8f, 1.2f, 0.8f};
    GameObject& head = engine.world().createObject("Head", &figure);
    head.setLayer(EnemyLayer);
    // The head sphere spans 1.6 to 2.1 in height and the body box 0.4 to 1.6, so they meet without
    // overlapping and each aimed shot has one clear target.
    head.setTag("EnemyHead");
    head.setLocalPosition({0.0f, 1.85f, 0.0f});
    head.addComponent<SphereCollider>().radius = 0.25f;
    figure.setPosition(rig.root->position() + glm::vec3(0.0f, 0.0f, -6.0f));
    figure.setActive(true);
    l.enemies = {&figure};
    play(1);
    EXPECT_EQ(enemy.levelController.get(), &l);

    struct Shot {
        GameObject* aimAt;
        int hpAfter;
        int headShots;
    };
    // Both numbers are running totals: the last body shot must leave the head-shot count at 1.
    for (const Shot s : {Shot{&body, 75, 0}, Shot{&head, 50, 1}, Shot{&body, 25, 1}}) {
        SCOPED_TRACE(s.aimAt->name());
        rig.movement->aimToward(s.aimAt->position());
        rig.input->fire = true;
        play(1);
        rig.input->fire = false;
        play(20);
        EXPECT_EQ(enemy.HP, s.hpAfter);
        EXPECT_EQ(g.headShots(), s.headShots);
    }
    EXPECT_TRUE(l.allEnemiesActive);
    EXPECT_TRUE(enemy.woken()) << "the hit opened the fight, which woke the level's gunmen";
    EXPECT_EQ(enemy.target.get(), rig.root);
}

}  // namespace
}  // namespace aegis::game::testing
