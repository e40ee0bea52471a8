/*
 * Tests how enemies chase, aim and shoot at a player who does nothing unless the test moves him;
 * the effect is read from his health, the gun's counts of shots and hits, and the animator's
 * values. Settings are changed in a callback that enemy() runs before the figure enters the world,
 * so they hold from its first frame. Two tests stand apart from the fights: one asks a bare gun
 * for its hit chances, the other compares a lookup that keeps what it found with a fresh search.
 */
#include <cmath>
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "game/player/enemies/package_enemy_chase.h"
#include "game/player/enemies/package_enemy_gun.h"
#include "game/player/enemies/player_target.h"
#include "tests/game/package_enemy_range.h"

namespace aegis::game::testing {
namespace {

class PackageEnemyFight : public PackageEnemyYard {
protected:
    // The mesh is baked while the yard holds only its floor, so boxes a test adds later can block
    // sight but do not change the paths. The fixed seed makes the draws from the global generator
    // start alike in each test.
    PackageEnemyFight() {
        bakeNavigation();
        Random::global().seed(7);
    }
    static float distance(const GameObject& a, const PlayerHealth& b) {
        return groundDistance(a.position(), b.gameObject().position());
    }
    // Meant as the set-up callback of enemy(): speed 0 keeps the figure where it was put, so
    // distance and line of sight stay as the test chose them.
    static void standStill(GameObject& o) { o.getComponent<PackageEnemyChase>()->walkSpeed = 0.0f; }
};

TEST_F(PackageEnemyFight, AHiddenEnemyDoesNothingUntilTheLevelShowsIt) {
    PlayerHealth& health = player({0.0f, 0.0f, 0.0f});
    GameObject& figure = enemy({0.0f, 0.0f, -8.0f}, false);
    run(3.0f);
    EXPECT_FLOAT_EQ(figure.position().z, -8.0f);
    EXPECT_FLOAT_EQ(health.Health, 100.0f);
    figure.setActive(true);
    EXPECT_TRUE(runUntil([&] { return health.Health < 100.0f; }, 3.0f)) << "released, it fights";
}

TEST_F(PackageEnemyFight, AReleasedEnemyWalksTowardThePlayerAndStopsAtFiringRange) {
    PlayerHealth& health = player({0.0f, 0.0f, 15.0f});
    GameObject& figure = enemy({0.0f, 0.0f, -15.0f});
    const float range = figure.getComponent<PackageEnemy>()->firingRange;
    const Animator& animator = *figure.getComponent<Animator>();
    run(1.5f);
    EXPECT_GT(animator.getFloat("Speed"), 1.5f) << "the walk shows";
    EXPECT_FALSE(animator.getBool("IsShoot"));
    ASSERT_TRUE(runUntil([&] { return distance(figure, health) <= range; }, 15.0f));
    run(2.0f);
    EXPECT_FLOAT_EQ(animator.getFloat("Speed"), 0.0f);
    EXPECT_TRUE(animator.getBool("IsShoot"));
    const glm::vec3 standing = figure.position();
    EXPECT_GT(distance(figure, health), range - 2.0f) << "it keeps its distance";
    run(1.0f);
    EXPECT_NEAR(groundDistance(figure.position(), standing), 0.0f, 0.05f) << "and holds there";
    // 0.95 is the cosine of about 18 degrees, the most its forward may turn away from +Z, where
    // the player stands.
    EXPECT_GT(glm::dot(figure.forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.95f) << "facing the player";
    EXPECT_LT(health.Health, 100.0f);
}

TEST_F(PackageEnemyFight, AnEnemyFollowsAPlayerWhoWalksAway) {
    PlayerHealth& health = player({0.0f, 0.0f, 0.0f});
    GameObject& figure = enemy({0.0f, 0.0f, -8.0f});
    run(1.0f);
    health.gameObject().setPosition({0.0f, 0.0f, 17.0f});
    // The player has jumped from the origin to z = 17. An enemy still heading for the old spot
    // would have no cause to go beyond it, so passing z = 3 shows that it follows.
    ASSERT_TRUE(runUntil([&] { return figure.position().z > 3.0f; }, 10.0f)) << "it re-targets";
}

TEST_F(PackageEnemyFight, ShootingNeedsALineOfSight) {
    PlayerHealth& health = player({0.0f, 0.0f, 0.0f});
    GameObject& wall = box("Wall", {0.0f, 1.5f, -4.0f}, {6.0f, 3.0f, 0.5f});  // after the bake: walkers ignore it
    GameObject& figure = enemy({0.0f, 0.0f, -8.0f}, true, standStill);
    const PackageEnemyGun& gun = *figure.getComponent<PackageEnemyGun>();
    run(3.0f);
    EXPECT_EQ(gun.shotsFired(), 0);
    EXPECT_FLOAT_EQ(health.Health, 100.0f);
    engine.world().destroy(wall);
    run(3.0f);
    EXPECT_GT(gun.hits(), 0);
    EXPECT_FLOAT_EQ(health.Health, 100.0f - gun.damagePerHit * static_cast<float>(gun.hits()));
}

TEST_F(PackageEnemyFight, ItsAimIsImperfectSoSomeBulletsGoWide) {
    PlayerHealth& health = player({0.0f, 0.0f, 0.0f});
    GameObject& figure = enemy({0.0f, 0.0f, -11.0f}, true, [](GameObject& o) {
        standStill(o);
        o.getComponent<PackageEnemyGun>()->aimSpread = 8.0f;
        // A shot each 0.1 s makes up to about 60 in 6 s, so the 40 asked for below leave time to
        // take aim; at 0.5 damage even 60 hits cost only 30 of 100 health.
        o.getComponent<PackageEnemyGun>()->fireInterval = 0.1f;
        o.getComponent<PackageEnemyGun>()->damagePerHit = 0.5f;
    });
    const PackageEnemyGun& gun = *figure.getComponent<PackageEnemyGun>();
    run(6.0f);
    ASSERT_GT(gun.shotsFired(), 40);
    EXPECT_GT(gun.hits(), 0);
    EXPECT_LT(gun.hits(), gun.shotsFired());
    EXPECT_LT(health.Health, 100.0f);
}

TEST(PackageEnemyGunAim, TheChanceOfATrueShotFallsWithDistanceAndWhenThePlayerMoves) {
    PackageEnemyGun gun;
    gun.hitChanceNear = 0.5f;
    gun.nearDistance = 5.0f;
    gun.hitChanceFar = 0.1f;
    gun.farDistance = 45.0f;
    gun.movingHitFactor = 0.5f;
    struct Case {
        float distance;
        bool moving;
        float chance;
    };
    // The chance is flat up to 5 m and beyond 45 m and falls evenly between. At 25 m, halfway, it
    // is 0.5 - 0.4 * 20 / 40 = 0.3, and a moving player halves that to 0.15.
    const Case cases[] = {{2.0f, false, 0.5f},  {5.0f, false, 0.5f},  {25.0f, false, 0.3f},
                          {45.0f, false, 0.1f}, {90.0f, false, 0.1f}, {25.0f, true, 0.15f}};
    for (const Case& c : cases)
        EXPECT_NEAR(gun.hitChance(c.distance, c.moving), c.chance, 1e-5f) << c.distance << (c.moving ? " moving" : "");
}

TEST_F(PackageEnemyFight, ItTakesItsReactionTimeBeforeTheFirstShot) {
    PlayerHealth& health = player({0.0f, 0.0f, 0.0f});
    GameObject& figure = enemy({0.0f, 0.0f, -8.0f}, true, [](GameObject& o) {
        standStill(o);
        o.getComponent<PackageEnemyGun>()->reactionTime = 1.0f;
    });
    const PackageEnemyGun& gun = *figure.getComponent<PackageEnemyGun>();
    run(0.9f);
    EXPECT_EQ(gun.shotsFired(), 0) << "still taking aim";
    EXPECT_FLOAT_EQ(health.Health, 100.0f);
    EXPECT_TRUE(runUntil([&] { return gun.shotsFired() > 0; }, 0.5f)) << "then it fires";
}

TEST_F(PackageEnemyFight, APlayerOnTheMoveIsHitLessOften) {
    // The same enemy, the same number of shots, at a player standing and at one strafing to and fro.
    int hits[2] = {0, 0};
    PlayerHealth& health = player({0.0f, 0.0f, 0.0f});
    // Two rounds of about 60 shots at 1 damage could use up the usual 100, and a dead player would
    // spoil the second count.
    health.Health = 100000.0f;
    for (int moving = 0; moving < 2; ++moving) {
        Random::global().seed(11);
        health.gameObject().setPosition({0.0f, 0.0f, 0.0f});
        GameObject& figure = enemy({0.0f, 0.0f, -10.0f}, true, [](GameObject& o) {
            standStill(o);
            auto* gun = o.getComponent<PackageEnemyGun>();
            gun->fireInterval = 0.1f;
            gun->aimSpread = 0.0f;
            gun->damagePerHit = 1.0f;
            // Equal chances near and far, with no spread, leave movement as the only difference:
            // 0.8 standing, 0.8 * 0.25 = 0.2 moving.
            gun->hitChanceNear = gun->hitChanceFar = 0.8f;
            gun->movingHitFactor = 0.25f;
        });
        const PackageEnemyGun& gun = *figure.getComponent<PackageEnemyGun>();
        for (int step = 0; step < 360; ++step) {
            // The player swings 1.5 m to each side, one full swing in about 126 frames or 2.1 s,
            // and is moved before each frame so that the enemy meets him in a new place.
            if (moving)
                health.gameObject().setPosition({std::sin(static_cast<float>(step) * 0.05f) * 1.5f, 0.0f, 0.0f});
            play(1, Frame);
        }
        ASSERT_GT(gun.shotsFired(), 30);
        hits[moving] = gun.hits() * 100 / gun.shotsFired();
        // The first enemy must go before the second is built, or both would shoot at the player;
        // gun refers into it and must not be read after this.
        engine.world().destroy(figure);
        play(1, Frame);
    }
    EXPECT_GT(hits[0], 60) << "standing: about 80 in 100";
    EXPECT_LT(hits[1], 40) << "moving: about 20 in 100";
}

TEST_F(PackageEnemyFight, AFlashBangStopsItsFireForItsTime) {
    PlayerHealth& health = player({0.0f, 0.0f, 0.0f});
    GameObject& figure = enemy({0.0f, 0.0f, -8.0f}, true, standStill);
    const PackageEnemyGun& gun = *figure.getComponent<PackageEnemyGun>();
    ASSERT_TRUE(runUntil([&] { return gun.shotsFired() > 0; }, 3.0f));
    part(figure, "Head").receiveFlash(3.0f);
    // Counted after the flash, so a shot fired just before it doesn't matter. The 2.8 s stay
    // within the 3 s of blindness, and 4.8 s in all go past them.
    const int fired = gun.shotsFired();
    run(2.8f);
    EXPECT_EQ(gun.shotsFired(), fired);
    run(2.0f);
    EXPECT_GT(gun.shotsFired(), fired) << "it fights on when it sees again";
    EXPECT_LT(health.Health, 100.0f);
}

TEST_F(PackageEnemyFight, TheDeadNeitherWalkNorShoot) {
    PlayerHealth& health = player({0.0f, 0.0f, 0.0f});
    GameObject& figure = enemy({0.0f, 0.0f, -20.0f});
    run(0.5f);
    part(figure, "Spine").receiveShot(playerShot(150.0f));
    const glm::vec3 at = figure.position();
    // The figure is still read 5 s after its death, so the prefab's stay time for corpses must be
    // longer than that.
    run(5.0f);
    EXPECT_NEAR(groundDistance(figure.position(), at), 0.0f, 0.01f);
    EXPECT_EQ(figure.getComponent<PackageEnemyGun>()->shotsFired(), 0);
    EXPECT_FLOAT_EQ(health.Health, 100.0f);
}

// The lookup the enemies ask every frame keeps the health it found, yet answers as a fresh search
// does after each change: a health replaced, another body first in the hierarchy, the body moved
// under another health, a health below the body shown and hidden.
TEST_F(PackageEnemyYard, ThePlayerLookupFollowsEveryChangeOfBodyAndHealth) {
    World& world = engine.world();
    // Truck and Camp are made before the player, so a tagged body placed below either one comes
    // earlier in the hierarchy.
    GameObject& truck = world.createObject("Truck");
    GameObject& camp = world.createObject("Camp");
    PlayerHealth& onTruck = truck.addComponent<PlayerHealth>();
    PlayerHealth& inCamp = camp.addComponent<PlayerHealth>();
    GameObject& body = player({0.0f, 0.0f, 0.0f}).gameObject();
    GameObject* scout = nullptr;
    GameObject* vest = nullptr;
    PlayerTargetLookup lookup;
    // The expected body and health are functions, called after act, because scout and vest are
    // still null when the table is built.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::function<GameObject*()> body;
        std::function<PlayerHealth*()> health;
    };
    // Each step builds on the world the earlier ones left, so their order matters. No frame is
    // played between them: the lookup must notice a change at once.
    const Step steps[] = {
        {"the player", [] {}, [&] { return &body; }, [&] { return body.getComponent<PlayerHealth>(); }},
        {"its health replaced",
         [&] {
             world.destroy(*body.getComponent<PlayerHealth>());
             body.addComponent<PlayerHealth>();
         },
         [&] { return &body; }, [&] { return body.getComponent<PlayerHealth>(); }},
        {"another body earlier in the hierarchy",
         [&] {
             scout = &world.createObject("Scout", &camp);
             scout->setTag(std::string(PlayerTag));
         },
         [&] { return scout; }, [&] { return &inCamp; }},
        {"that body moved under another health", [&] { scout->setParent(&truck); }, [&] { return scout; },
         [&] { return &onTruck; }},
        {"that health gone", [&] { world.destroy(onTruck); }, [&] { return scout; }, [] { return nullptr; }},
        {"a health below the body",
         [&] {
             vest = &world.createObject("Vest", scout);
             vest->addComponent<PlayerHealth>();
         },
         [&] { return scout; }, [&] { return vest->getComponent<PlayerHealth>(); }},
        {"that one hidden", [&] { vest->setActive(false); }, [&] { return scout; }, [] { return nullptr; }},
        {"the first body gone", [&] { world.destroy(*scout); }, [&] { return &body; },
         [&] { return body.getComponent<PlayerHealth>(); }},
    };
    for (const Step& step : steps) {
        step.act();
        const auto kept = lookup.find(world);
        const auto fresh = findPlayerTarget(world);
        // A body without a health still counts as a target, with health null, so this holds in the
        // steps that expect nullptr too.
        ASSERT_TRUE(kept && fresh) << step.what;
        EXPECT_EQ(kept->body, step.body()) << step.what;
        EXPECT_EQ(kept->health, step.health()) << step.what;
        EXPECT_EQ(fresh->health, kept->health) << step.what;
        EXPECT_EQ(kept->aimPoint, fresh->aimPoint) << step.what;
    }
}

}  // namespace
}  // namespace aegis::game::testing
