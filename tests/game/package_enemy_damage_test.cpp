/*
 * Shoots, blasts and dazzles enemies and checks how body part, enemy and mission link work
 * together. A hit enters at a body part, either handed to it directly or found by a bullet through
 * the physics world; the part scales the damage and the enemy loses the health. Head shots and
 * kills go to the mission link, which exists only if the test asks for it through missionLink().
 * Enemies start with 100 health, so expected values are 100 less the scaled damage.
 */
#include "engine/anim/animator.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "game/player/grenade_blast.h"
#include "game/player/hit_scan.h"
#include "tests/game/package_enemy_range.h"

namespace aegis::game::testing {
namespace {

class PackageEnemyDamage : public PackageEnemyYard {};

struct PartCase {
    const char* limb;
    // Also shows the part's multiplier: 25 from a 10-point hit on the head means 2.5, and 6 on the
    // upper arm means 0.6.
    float damageTaken;  // of a 10-point hit
    bool head;
};

TEST_F(PackageEnemyDamage, EachBodyPartMultipliesTheHitItTakes) {
    const PartCase cases[] = {
        {"Head", 25.0f, true},          {"Spine", 10.0f, false},        {"Hips", 10.0f, false},
        {"LeftUpperArm", 6.0f, false},  {"RightLowerArm", 5.0f, false}, {"LeftUpperLeg", 7.0f, false},
        {"RightLowerLeg", 5.0f, false},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.limb);
        // Each limb gets a fresh enemy, so damage does not add up from row to row and the result
        // is always measured from 100.
        GameObject& figure = enemy({0.0f, 0.0f, 0.0f});
        PackageEnemy& target = *figure.getComponent<PackageEnemy>();
        EnemyBodyPart& hit = part(figure, c.limb);
        EXPECT_EQ(hit.isHead, c.head);
        hit.receiveShot(playerShot(10.0f));
        EXPECT_FLOAT_EQ(target.Health, 100.0f - c.damageTaken);
        // The frame played after this lets the removal take effect before the next enemy is placed
        // on the same spot.
        engine.world().destroy(figure);
        play(1, Frame);
    }
}

struct BulletCase {
    glm::vec2 aimAt;  // x and height of a bullet flying straight at the enemy's front
    float damageTaken;
    int headShots;
};

TEST_F(PackageEnemyDamage, ThePlayersBulletsFindTheLimbTheyStrike) {
    // Height picks the part. The two leg shots are also moved 0.1 to the side, off the middle
    // line, to strike one leg.
    const BulletCase cases[] = {
        {{0.0f, 1.78f}, 25.0f, 1},  // head
        {{0.0f, 1.3f}, 10.0f, 0},   // chest
        {{0.1f, 0.65f}, 7.0f, 0},   // thigh
        {{0.1f, 0.25f}, 5.0f, 0},   // shin
    };
    RecordingMissionLink& mission = missionLink();
    for (const BulletCase& c : cases) {
        SCOPED_TRACE(c.damageTaken);
        GameObject& figure = enemy({0.0f, 0.0f, 0.0f});
        run(0.1f);
        // The mission link is shared by all rows, so head shots are compared as a difference and
        // not as a total.
        const int headShotsBefore = mission.headShots;
        BulletPath path;
        // The bullet starts 6 units in front of the enemy and flies along z for up to 20, so it
        // passes well through the origin where the enemy stands.
        path.origin = {c.aimAt.x, c.aimAt.y, -6.0f};
        path.direction = {0.0f, 0.0f, 1.0f};
        path.range = 20.0f;
        path.layerMask = PlayerShotMask;
        const auto hit = fireBullet(physics, path, playerShot(10.0f));
        ASSERT_TRUE(hit);
        EXPECT_FLOAT_EQ(figure.getComponent<PackageEnemy>()->Health, 100.0f - c.damageTaken) << hit->gameObject->name();
        EXPECT_EQ(mission.headShots - headShotsBefore, c.headShots);
        engine.world().destroy(figure);
        play(1, Frame);
    }
}

// Two hits of 10 x 2.5 and one of 10 on the spine leave 100 - 60 = 40 health, so the early shots
// are not fatal. The 100-point shot then does 250 and kills.
TEST_F(PackageEnemyDamage, EveryHitOnTheHeadIsAHeadShotFatalOrNot) {
    RecordingMissionLink& mission = missionLink();
    GameObject& figure = enemy({0.0f, 0.0f, 0.0f});
    EnemyBodyPart& head = part(figure, "Head");
    head.receiveShot(playerShot(10.0f));
    head.receiveShot(playerShot(10.0f));
    EXPECT_EQ(mission.headShots, 2);
    part(figure, "Spine").receiveShot(playerShot(10.0f));
    EXPECT_EQ(mission.headShots, 2) << "the body is not the head";
    head.receiveShot(playerShot(100.0f));
    EXPECT_EQ(mission.headShots, 3);
    EXPECT_EQ(mission.kills, 1);
    head.receiveShot(playerShot(10.0f));
    EXPECT_EQ(mission.headShots, 3) << "a corpse's head counts no more";
}

TEST_F(PackageEnemyDamage, ShotsFromOthersThanThePlayerHurtButAreNoHeadShots) {
    RecordingMissionLink& mission = missionLink();
    GameObject& figure = enemy({0.0f, 0.0f, 0.0f});
    Shot stray = playerShot(10.0f);
    stray.fromPlayer = false;
    part(figure, "Head").receiveShot(stray);
    EXPECT_EQ(mission.headShots, 0);
    // The head's multiplier applies whoever fired, 10 x 2.5 = 25; only the head shot's credit
    // depends on the player.
    EXPECT_FLOAT_EQ(figure.getComponent<PackageEnemy>()->Health, 75.0f);
}

TEST_F(PackageEnemyDamage, AnEnemyDiesOnceAndIsReportedOnceHoweverOftenItIsShot) {
    RecordingMissionLink& mission = missionLink();
    GameObject& figure = enemy({0.0f, 0.0f, 0.0f});
    PackageEnemy& target = *figure.getComponent<PackageEnemy>();
    part(figure, "Spine").receiveShot(playerShot(60.0f));
    EXPECT_FALSE(target.isDead());
    EXPECT_EQ(mission.kills, 0);
    // 60 + 60 is more than 100, and health has to stop at 0, not at -20.
    part(figure, "Spine").receiveShot(playerShot(60.0f));
    EXPECT_TRUE(target.isDead());
    EXPECT_FLOAT_EQ(target.Health, 0.0f);
    EXPECT_EQ(mission.kills, 1);
    part(figure, "Hips").receiveShot(playerShot(60.0f));
    // Goes past the body parts and straight to the enemy, so the check for being dead already has
    // to sit in the enemy itself as well.
    target.damage(500.0f, {1.0f, 0.0f, 0.0f}, {}, nullptr, true, false);
    run(0.2f);
    EXPECT_EQ(mission.kills, 1);
}

TEST_F(PackageEnemyDamage, AFriendlyEnemysDeathIsNoKillOfTheMission) {
    RecordingMissionLink& mission = missionLink();
    GameObject& ally =
        enemy({0.0f, 0.0f, 0.0f}, true, [](GameObject& o) { o.getComponent<PackageEnemy>()->friendly = true; });
    // The spine takes damage unscaled, so 150 is enough to kill in one shot.
    part(ally, "Spine").receiveShot(playerShot(150.0f));
    EXPECT_TRUE(ally.getComponent<PackageEnemy>()->isDead());
    GameObject& foe = enemy({5.0f, 0.0f, 0.0f});
    part(foe, "Spine").receiveShot(playerShot(150.0f));
    EXPECT_EQ(mission.kills, 1) << "only the foe";
}

// missionLink() is deliberately not called here, so there is nobody to report to: the death must
// still go through and each lost report must leave a line in the log.
TEST_F(PackageEnemyDamage, WithoutAMissionTheEnemyStillDiesAndTheLogSaysWhatWentUnreported) {
    GameObject& figure = enemy({0.0f, 0.0f, 0.0f});
    part(figure, "Head").receiveShot(playerShot(150.0f));
    EXPECT_TRUE(figure.getComponent<PackageEnemy>()->isDead());
    EXPECT_TRUE(Log::contains("a head shot goes unreported"));
    EXPECT_TRUE(Log::contains("a package enemy's death goes unreported"));
}

TEST_F(PackageEnemyDamage, AGrenadeBlastReachingSeveralPartsHurtsTheEnemyOncePerBlast) {
    GameObject& figure = enemy({0.0f, 0.0f, 0.0f});
    PackageEnemy& target = *figure.getComponent<PackageEnemy>();
    run(0.1f);
    FragBlast blast;
    blast.radius = 4.0f;
    blast.damage = 40.0f;
    const glm::vec3 center{1.5f, 1.0f, 0.0f};
    ASSERT_GT(explodeFrag(physics, center, blast), 3) << "the blast reaches many limbs";
    const float first = 100.0f - target.Health;
    EXPECT_GT(first, 0.0f);
    // The blast reaches at least four parts, and if each passed on its share the sum could exceed
    // the 40 of a single blast. The enemy may lose that much at most.
    EXPECT_LE(first, blast.damage);
    play(1, Frame);
    explodeFrag(physics, center, blast);
    // Takes the first loss off the total to get the second blast's share. Two blasts cost at most
    // 80 of 100 health, so the enemy survives and the stop at zero cannot hide any damage.
    const float second = 100.0f - target.Health - first;
    EXPECT_GT(second, 0.0f) << "a second grenade is another blast";
    EXPECT_LE(second, blast.damage);
}

// The controller's top layer is the flinch; the state it is in says whether a hit showed.
TEST_F(PackageEnemyDamage, AHitMakesTheEnemyFlinchAndAMissDoesNot) {
    GameObject& figure = enemy({0.0f, 0.0f, 0.0f});
    Animator& animator = *figure.getComponent<Animator>();
    const int flinchLayer = 2;
    run(0.3f);
    // The calm pose is the reference for both later checks: the head must move clearly away from
    // it and then come back near to it.
    const glm::quat calmHead = limb(figure, "Head").localRotation();

    BulletPath path;
    path.direction = {0.0f, 0.0f, 1.0f};
    path.range = 20.0f;
    path.layerMask = PlayerShotMask;
    // The same height as the chest shot below but 1.5 to the side, so the two shots differ only in
    // whether they hit.
    path.origin = {1.5f, 1.3f, -6.0f};  // beside the enemy: a miss
    EXPECT_FALSE(fireBullet(physics, path, playerShot(10.0f)));
    play(2, Frame);
    EXPECT_EQ(animator.currentState(flinchLayer).name, "None") << "a miss";

    path.origin = {0.0f, 1.3f, -6.0f};  // the chest
    ASSERT_TRUE(fireBullet(physics, path, playerShot(10.0f)));
    play(4, Frame);
    EXPECT_EQ(animator.currentState(flinchLayer).name, "Flinch");
    EXPECT_GT(math::angle(limb(figure, "Head").localRotation(), calmHead), 8.0f) << "the head jerks back";

    run(0.8f);
    EXPECT_EQ(animator.currentState(flinchLayer).name, "None") << "the flinch is short";
    EXPECT_LT(math::angle(limb(figure, "Head").localRotation(), calmHead), 3.0f);

    // A fatal hit must not leave the flinch trigger set, or the flinch could still play over the
    // fall.
    part(figure, "Spine").receiveShot(playerShot(500.0f));
    EXPECT_FALSE(animator.getTrigger("Hit")) << "a dead enemy falls without flinching";
}

TEST_F(PackageEnemyDamage, AFlashBangStaggersTheEnemyForItsTime) {
    GameObject& figure = enemy({0.0f, 0.0f, 0.0f});
    PackageEnemy& target = *figure.getComponent<PackageEnemy>();
    part(figure, "Head").receiveFlash(2.0f);
    // The shorter flash must neither replace the longer nor add to it. Replaced, the stagger would
    // be over before the check at 1.8 s; added up to 3 s, it would still hold at 2.2 s.
    part(figure, "Spine").receiveFlash(1.0f);  // the same burst reaching another limb
    EXPECT_TRUE(target.isStaggered());
    run(1.8f);
    EXPECT_TRUE(target.isStaggered());
    run(0.4f);
    EXPECT_FALSE(target.isStaggered());
}

}  // namespace
}  // namespace aegis::game::testing
