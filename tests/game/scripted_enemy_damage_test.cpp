// How scripted gunmen are hurt, killed, blinded and woken: bullets, grenades by distance, flash-bangs
// by distance and level, and the faults the rules guard against (a flash reviving the dead, flashes
// or wakes stacking their fire).
#include "engine/physics/rigidbody.h"
#include "game/enemies/scripted/enemy_stationary.h"
#include "game/enemies/scripted/scripted_enemy_rules.h"
#include "game/player/grenade_blast.h"
#include "game/state/globals.h"
#include "tests/game/scripted_enemy_yard.h"

namespace aegis::game::testing {
namespace {

// Puts one gunman at the origin, harms or wakes it by direct calls or by real explosions, and
// compares its health, blindness, kill reports and shots with the rules. Two table tests first pin
// down the pure distance functions, whose numbers the later tests rely on. A gunman comes as a
// pair: the shared component that takes damage and counts shots, and the script that decides
// whether it faces the player. Kills are read from the level, which must count a death once
// however much more damage follows.
class Damage : public ScriptedEnemyYard {
protected:
    // The level number is global and outlives the fixture; left at 5, it would make flashes last
    // 10 s in later tests.
    ~Damage() override { Globals::currentLevelNumber = 1; }

    // Both pointers refer to components of the same figure and own nothing, so they are dead once
    // that figure is destroyed.
    std::pair<EnemyBase*, EnemyStationary*> guard(float fireSpeed = 1.0f, bool ragdoll = false) {
        auto pair = variantGunman<EnemyStationary>({0.0f, 0.0f, 0.0f}, fireSpeed, &EnemyBase::isStationary);
        pair.first->hasRagdoll = ragdoll;
        return pair;
    }
    GameObject& spine(const ScriptedEnemy& enemy) { return *enemy.gameObject().find("Hips/Spine"); }
};

TEST(ScriptedEnemyRules, GrenadeLossByDistanceStaysFiniteAndEndsAtTheBlastsEdge) {
    struct Case {
        float distance;
        int loss;
    };
    // The values fit 120 x (10 - d) / d with d held at 2 or more: 5 units give 120, 8 give 30. The
    // hold at 2 keeps distance 0 from dividing by zero, and the stop at 10 keeps farther blasts
    // from giving a negative loss, which would heal.
    const Case cases[] = {{0.0f, 480}, {1.0f, 480}, {2.0f, 480}, {5.0f, 120}, {6.0f, 80},
                          {8.0f, 30},  {9.99f, 0},  {10.0f, 0},  {20.0f, 0},  {50.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(grenadeLoss(c.distance), c.loss);
    }
}

TEST(ScriptedEnemyRules, FlashBlindnessByDistanceAndAlwaysTenSecondsOnLevelFive) {
    struct Case {
        float distance;
        int level;
        float seconds;
    };
    // Blindness is 10 s up to 6 units and falls to a floor of 2 s, reached by 15 units. At that
    // same distance level 5 gives 10 s, while levels 1 and 6 give 2 s, so the exception belongs to
    // level 5 alone.
    const Case cases[] = {{3.0f, 1, 10.0f}, {5.9f, 1, 10.0f}, {6.0f, 1, 10.0f},  {8.0f, 1, 8.0f},  {13.5f, 1, 3.0f},
                          {15.0f, 1, 2.0f}, {40.0f, 1, 2.0f}, {15.0f, 5, 10.0f}, {0.0f, 5, 10.0f}, {15.0f, 6, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.distance << " on level " << c.level);
        EXPECT_FLOAT_EQ(flashSeconds(c.distance, c.level), c.seconds);
    }
}

TEST_F(Damage, BulletsKillOnTheHitThatTakesHealthBelowOneAndTheDeadAreReportedOnce) {
    player();
    auto [base, script] = guard();
    base->sawPlayerInRange(playerBody);
    struct Step {
        int hit;
        int hpAfter;
        bool dead;
    };
    // From 100 the hits leave 60, then 20, then exactly 0, which already kills; the fourth hit
    // finds a dead gunman and must not push the health below zero.
    for (const Step s : {Step{40, 60, false}, Step{40, 20, false}, Step{20, 0, true}, Step{40, 0, true}}) {
        base->takeHit(s.hit, spine(*base), {0.0f, 0.0f, -1.0f});
        EXPECT_EQ(base->HP, s.hpAfter);
        EXPECT_EQ(base->isDead, s.dead);
    }
    EXPECT_TRUE(animBool(*base, "aimPlayer"));
    EXPECT_FALSE(script->canLookAtPlayer);
    EXPECT_EQ(level->enemiesKilled, 1);
    // At distance 0 this is the strongest blast, yet the dead must not be reported a second time.
    base->hitByGrenade(0.0f, base->gameObject().position());
    EXPECT_EQ(level->enemiesKilled, 1);
    const int shots = base->shotsFired();
    // Three seconds is three times the firing interval, so a fire cycle that survived the death
    // would show.
    runTo(now() + 3.0f);
    EXPECT_EQ(base->shotsFired(), shots) << "the dead do not fire";
}

TEST_F(Damage, GrenadesHurtByDistanceAndADeadRagdollIsNotReportedAgain) {
    player();
    struct Case {
        float distance;
        int hpAfter;
        bool dead;
    };
    // With 100 health, 8 units cost 30 and leave 70, while 5 units cost 120 and are cut off at 0.
    for (const Case c : {Case{12.0f, 100, false}, Case{8.0f, 70, false}, Case{5.0f, 0, true}, Case{0.0f, 0, true}}) {
        SCOPED_TRACE(c.distance);
        auto [base, script] = guard(1.0f, true);
        const int killsBefore = level->enemiesKilled;
        base->hitByGrenade(150.0f, base->gameObject().position() + glm::vec3(c.distance, 0.0f, 0.0f));
        EXPECT_EQ(base->HP, c.hpAfter);
        EXPECT_EQ(base->isDead, c.dead);
        EXPECT_EQ(level->enemiesKilled - killsBefore, c.dead ? 1 : 0);
        // A blast at its feet and a 100-point bullet finish off the gunmen that survived the first
        // grenade, so the total is 1 in all four cases.
        base->hitByGrenade(150.0f, base->gameObject().position());
        base->takeHit(100, spine(*base), {1.0f, 0.0f, 0.0f});
        EXPECT_EQ(level->enemiesKilled - killsBefore, 1) << "dead once, reported once";
        // Removed before the next case, which places its gunman on the same spot.
        engine.world().destroy(base->gameObject());
        play(1, Frame);
    }
}

TEST_F(Damage, ABulletDeathWithARagdollLetsTheBodyFall) {
    player();
    auto [base, script] = guard(1.0f, true);
    base->takeHit(100, spine(*base), {0.0f, 0.0f, -1.0f});
    // A running animator would go on posing the limbs, and kinematic bodies ignore gravity, so
    // both have to be released before the body can drop.
    EXPECT_FALSE(base->animator->enabled());
    for (Rigidbody* limb : base->gameObject().getComponentsInChildren<Rigidbody>()) EXPECT_FALSE(limb->isKinematic);
    const float before = spine(*base).position().y;
    runTo(now() + 1.5f);
    EXPECT_LT(spine(*base).position().y, before - 0.3f);
}

TEST_F(Damage, AFlashBlindsForItsDurationAndTheGunmanFightsOnAfter) {
    player();
    auto [base, script] = guard(1.0f);
    base->sawPlayerInRange(playerBody);
    const float woke = now();
    runTo(woke + 2.5f);
    EXPECT_EQ(base->shotsFired(), 2);
    base->hitByFlash(base->gameObject().position() + glm::vec3(8.0f, 0.0f, 0.0f));  // 8 units: 8 s
    EXPECT_TRUE(base->isFlashed);
    EXPECT_FLOAT_EQ(base->flashDuration, 8.0f);
    EXPECT_FALSE(script->canLookAtPlayer);
    base->sawPlayerInRange(playerBody);  // ignored while blind
    // The flash at 2.5 s lasts until 10.5 s; just before that there must be no new shot and no
    // aiming.
    runTo(woke + 10.4f);
    EXPECT_EQ(base->shotsFired(), 2);
    EXPECT_FALSE(animBool(*base, "aimPlayer"));
    runTo(woke + 14.6f);  // sight back at 10.5; shots at 11.5, 12.5, 13.5, 14.5 once it faces the player again
    EXPECT_FALSE(base->isFlashed);
    EXPECT_TRUE(script->canLookAtPlayer);
    EXPECT_TRUE(animBool(*base, "aimPlayer"));
    EXPECT_EQ(base->target.get(), playerBody);
    // The two shots before the flash plus the four listed make 6; one fewer is accepted because
    // turning back to the player may delay the first.
    EXPECT_GE(base->shotsFired(), 5);
    EXPECT_LE(base->shotsFired(), 6);
}

TEST_F(Damage, AFlashOnTheDeadChangesNothing) {
    player();
    auto [base, script] = guard(0.5f);
    base->sawPlayerInRange(playerBody);
    base->takeHit(100, spine(*base), {0.0f, 0.0f, -1.0f});
    base->hitByFlash(base->gameObject().position());
    EXPECT_FALSE(base->isFlashed);
    // A flash this close would blind a living gunman for 10 s, so 12 s also covers the moment when
    // sight would return and could set a dead one fighting again.
    runTo(now() + 12.0f);
    EXPECT_EQ(base->shotsFired(), 0);
    EXPECT_FALSE(script->canLookAtPlayer);
}

TEST_F(Damage, NeitherASecondFlashNorASecondWakeStacksTheFire) {
    struct Case {
        int flashes;
        int wakes;
    };
    // The first case is the plain fight, and the other three must fire at the same rate.
    for (const Case c : {Case{0, 1}, Case{0, 2}, Case{1, 1}, Case{2, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.flashes << " flashes, " << c.wakes << " wakes");
        Globals::currentLevelNumber = 5;  // every flash: 10 s
        player();
        auto [base, script] = guard(1.0f);
        for (int i = 0; i < c.wakes; ++i) base->sawPlayerInRange(playerBody);
        for (int i = 0; i < c.flashes; ++i) {
            base->hitByFlash(base->gameObject().position() + glm::vec3(20.0f, 0.0f, 0.0f));
            // Two flashes therefore overlap: the second lands 1 s into the blindness of the first
            // and starts its 10 s afresh.
            runTo(now() + 1.0f);
        }
        EXPECT_FLOAT_EQ(base->flashDuration, c.flashes ? 10.0f : 0.0f);
        if (c.flashes) {
            // Together with the second played after the last flash this makes 10.05 s, just past
            // the end of the blindness.
            runTo(now() + 9.05f);  // sight back 10 s after the last flash
            ASSERT_FALSE(base->isFlashed);
            runTo(now() + 1.5f);  // turned back to the player
        }
        const int before = base->shotsFired();
        runTo(now() + 4.0f);
        // Two fire cycles running side by side would give about 8.
        EXPECT_EQ(base->shotsFired() - before, 4) << "one shot a second";
        engine.world().destroy(base->gameObject());
        engine.world().destroy(*playerBody);
        play(1, Frame);
    }
}

TEST_F(Damage, TheLevelOpeningWakesItsListedGunmenAndTheirKillsReachIt) {
    player();
    auto [listed, listedScript] = guard(1.0f);
    auto [unlisted, unlistedScript] = guard(1.0f);
    // Both gunmen are made the same way, so being on this list is what decides which of them the
    // level wakes.
    level->enemies = {&listed->gameObject()};
    EXPECT_EQ(listed->levelController.get(), level) << "the level is found above the Enemies group";
    level->playerEnterInRange(playerBody);
    EXPECT_TRUE(listed->woken());
    EXPECT_EQ(listed->target.get(), playerBody);
    EXPECT_FALSE(unlisted->woken());
    // Shot before it was woken, a gunman fights back.
    unlisted->takeHit(10, spine(*unlisted), {0.0f, 0.0f, -1.0f});
    EXPECT_TRUE(unlisted->woken());
    // Ten points leave the other gunman alive, so this death is the first and only one for the
    // level to count.
    listed->takeHit(100, spine(*listed), {0.0f, 0.0f, -1.0f});
    EXPECT_EQ(level->enemiesKilled, 1);
}

TEST_F(Damage, AGunmanShownAfterTheFightOpenedComesOutFighting) {
    player();
    // Set before the gunman is made, because it is on appearing that it has to find the fight
    // already open; the test itself sends no wake.
    level->allEnemiesActive = true;
    auto [base, script] = guard(1.0f);
    EXPECT_TRUE(base->woken());
    EXPECT_TRUE(script->canLookAtPlayer);
}

TEST_F(Damage, RealBlastsReachTheGunmanOnceAndFlashBangsBlindByTheirDistance) {
    player();
    auto [base, script] = guard(1.0f);
    base->sawPlayerInRange(playerBody);
    play(1, Frame);
    const glm::vec3 feet = base->gameObject().position();
    FragBlast blast;
    // The count is of gunmen, not of body parts: several limbs within reach must still give 1, and
    // the loss is taken once.
    EXPECT_EQ(explodeFrag(physics, feet + glm::vec3(6.0f, 1.0f, 0.0f), blast), 1);
    // The distance is about 6.08 units, where the loss is a little under 80, so the gunman lives
    // and can still be blinded below.
    EXPECT_EQ(base->HP, 100 - grenadeLoss(glm::length(glm::vec3(6.0f, 1.0f, 0.0f))));
    FlashBurst burst;
    const glm::vec3 offset{-9.0f, 1.0f, -3.0f};  // out of the player's reach
    EXPECT_EQ(burstFlash(physics, feet + offset, burst), 1);
    EXPECT_TRUE(base->isFlashed);
    // The offset is about 9.54 units long, between the two ends of the scale, so the duration
    // really depends on the distance measured.
    EXPECT_FLOAT_EQ(base->flashDuration, flashSeconds(glm::length(offset), 1));
}

TEST_F(Damage, APlayersBulletWithoutAMissionIsTakenOnce) {
    player();
    auto [base, script] = guard(1.0f);
    Shot shot;
    shot.damage = 25.0f;
    shot.direction = {0.0f, 0.0f, -1.0f};
    shot.struck = &spine(*base);
    base->receiveShot(shot);
    // 100 - 25 = 75; a shot handled twice would leave 50.
    EXPECT_EQ(base->HP, 75);
    shot.fromPlayer = false;  // a stray enemy bullet
    base->receiveShot(shot);
    EXPECT_EQ(base->HP, 75);
}

}  // namespace
}  // namespace aegis::game::testing
