/*
 * Checks what a pull of the trigger does: hits, damage, magazine, reload, firing pace, pellets,
 * sounds, zoom and automatic fire. A typical test places a recording target straight ahead at eye
 * height, builds a player with one weapon, sets the input and plays frames, then counts the shots
 * the target kept. Weapon records must be registered and adjusted before player() is called. Tests
 * that loop over cases with targets clear the world each time and lay the ground again, since
 * clearing removes it. The "isManualShoot" setting decides whether the trigger is left to the test
 * or held by the aim.
 */
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {
namespace {

// A single-shot rifle (25 damage, 5 rounds, 0.1 s between shots, 1 s reload, 50 m range) and an
// automatic one of the same numbers.
class Shooting : public PlayerRange {
protected:
    Shooting() {
        // Under any other value the game presses fire by itself when the aim rests on an enemy,
        // and the shot counts below would no longer depend on the test's own pulls.
        store->setString("isManualShoot", "YES");  // as every mission starts
        addWeapon("rifle");
        // addWeapon() returns the registered record itself, so changing it here changes what later
        // players carry.
        addWeapon("auto_rifle").automatic = true;
    }

    // Presses and lets go of the fire button: one pull of the trigger.
    void pull(const PlayerRig& rig) {
        rig.input->fire = true;
        play(1, Frame);
        // The release needs a frame of its own. Without it two pulls in a row would look like one
        // held trigger, and a single-shot rifle would fire only once.
        rig.input->fire = false;
        play(1, Frame);
    }
};

TEST_F(Shooting, AShotReachesTheTargetWithTheWeaponsDamageUnlessBlockedOrOutOfRange) {
    struct Case {
        const char* label;
        float targetDistance;
        bool wall;  // a plain wall halfway
        bool reached;
    };
    // Targets are 1 m cubes, so their near faces are half a metre closer than their centres. The
    // last two cases put the face at 48.5 m and 51.5 m, on either side of the rifle's 50 m range.
    const Case cases[] = {
        {"in the open", 10.0f, false, true},
        {"behind a wall", 10.0f, true, false},
        {"just inside range", 49.0f, false, true},
        {"past the weapon's range", 52.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine.world().clear();
        ground();
        RecordingReceiver& enemy = target("Enemy", {0.0f, EyeHeight, -c.targetDistance});
        if (c.wall) box("Wall", {0.0f, EyeHeight, -c.targetDistance / 2.0f}, {4.0f, 4.0f, 0.5f});
        const PlayerRig rig = player({"rifle"});
        pull(rig);
        EXPECT_EQ(rig.weapon().bulletsLeft(), 4) << "the shot is spent either way";
        if (!c.reached) {
            EXPECT_TRUE(enemy.shots.empty());
            continue;
        }
        ASSERT_EQ(enemy.shots.size(), 1u);
        const Shot& shot = enemy.shots.front();
        EXPECT_FLOAT_EQ(shot.damage, 25.0f);
        EXPECT_EQ(shot.attacker.get(), rig.root);
        EXPECT_TRUE(shot.fromPlayer);
        EXPECT_FALSE(shot.explosion);
        // For a target centred 10 m away the bullet stops at z = -9.5.
        EXPECT_NEAR(shot.point.z, -c.targetDistance + 0.5f, 1e-3f) << "hits the near face";
        EXPECT_NEAR(shot.direction.z, -1.0f, 1e-4f);
    }
}

TEST_F(Shooting, AHitOnAChildColliderReachesTheReceiverOfItsParent) {
    // The parent has a receiver but no collider and the child a collider but no receiver, so a
    // recorded shot shows that the receiver is looked up from the collider towards its parent.
    GameObject& enemy = engine.world().createObject("Enemy");
    auto& receiver = enemy.addComponent<RecordingReceiver>();
    GameObject& head = engine.world().createObject("Head", &enemy);
    head.setPosition({0.0f, EyeHeight, -8.0f});
    head.addComponent<SphereCollider>().radius = 0.3f;
    const PlayerRig rig = player({"rifle"});
    pull(rig);
    EXPECT_EQ(receiver.shots.size(), 1u);
}

TEST_F(Shooting, TheMagazineCountsDownAndAnEmptyOneReloadsInsteadOfFiring) {
    RecordingReceiver& enemy = target("Enemy", {0.0f, EyeHeight, -10.0f});
    const PlayerRig rig = player({"rifle"});
    EXPECT_EQ(rig.shooting->bulletsPerMagazine(), 5);
    for (int expected = 4; expected >= 0; --expected) {
        pull(rig);
        // The two frames of the pull plus this 0.1 s carry the rifle past its 0.1 s fire interval.
        // Otherwise the next pull could come too early and spend no round.
        run(0.1f);
        EXPECT_EQ(rig.shooting->bulletsLeft(), expected);
    }
    EXPECT_EQ(enemy.shots.size(), 5u);
    pull(rig);
    EXPECT_EQ(enemy.shots.size(), 5u) << "an empty magazine does not fire";
    EXPECT_TRUE(rig.shooting->isReloading()) << "pulling on an empty magazine reloads";
    // The reload takes 1 s from the pull. This stop is a little past the half-way mark, and the
    // next 0.6 s brings the total to about 1.1 s, just beyond the end.
    run(0.5f);
    EXPECT_EQ(rig.shooting->bulletsLeft(), 0) << "not before the reload time";
    run(0.6f);
    EXPECT_FALSE(rig.shooting->isReloading());
    EXPECT_EQ(rig.shooting->bulletsLeft(), 5);
}

TEST_F(Shooting, NoShotGoesOffWhileReloading) {
    RecordingReceiver& enemy = target("Enemy", {0.0f, EyeHeight, -10.0f});
    const PlayerRig rig = player({"auto_rifle"});
    pull(rig);
    rig.input->reload = true;
    play(1, Frame);
    rig.input->reload = false;
    ASSERT_TRUE(rig.shooting->isReloading());
    rig.input->fire = true;
    // The trigger is held well inside the 1 s reload. The magazine stays at 4 meanwhile, because
    // it is filled at the end of the reload and not at the start.
    run(0.8f);
    EXPECT_EQ(enemy.shots.size(), 1u);
    EXPECT_EQ(rig.shooting->bulletsLeft(), 4);
    run(0.4f);  // the reload is over and the held trigger fires on
    EXPECT_GT(enemy.shots.size(), 1u);
}

TEST_F(Shooting, AutomaticWeaponsFireWhileHeldAtTheirPaceAndSingleShotOnesOncePerPull) {
    struct Case {
        const char* weapon;
        std::size_t shots;  // from holding the trigger 0.35 s
    };
    // The automatic fires at 0, 0.1, 0.2 and 0.3 s.
    const Case cases[] = {{"auto_rifle", 4u}, {"rifle", 1u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        engine.world().clear();
        ground();
        RecordingReceiver& enemy = target("Enemy", {0.0f, EyeHeight, -10.0f});
        const PlayerRig rig = player({c.weapon});
        rig.input->fire = true;
        // The hold ends midway between the fourth shot at 0.3 s and a fifth due at 0.4 s, so a
        // frame more or less does not change the count. Four shots also fit in the magazine of
        // five, so no reload gets in the way.
        run(0.35f);
        EXPECT_EQ(enemy.shots.size(), c.shots);
    }
}

TEST_F(Shooting, AShotgunShotIsAScatterOfPelletsEachWithTheWeaponsDamage) {
    WeaponRecord& shotgun = addWeapon("shotgun_t");
    shotgun.pellets = 8;
    shotgun.spread = 5.0f;
    shotgun.damage = 12.0f;
    // All eight pellets have to land for the count to hold. At the near face, 4.5 m away, a 5
    // degree cone is about 0.4 m in radius, while the target reaches 2 m to each side.
    GameObject& wall = box("BigTarget", {0.0f, EyeHeight, -5.0f}, {4.0f, 4.0f, 1.0f}, EnemyLayer);
    auto& enemy = wall.addComponent<RecordingReceiver>();
    const PlayerRig rig = player({"shotgun_t"});
    pull(rig);
    ASSERT_EQ(enemy.shots.size(), 8u);
    EXPECT_EQ(rig.weapon().bulletsLeft(), 4) << "one round for all the pellets";
    float widest = 0.0f;
    for (const Shot& pellet : enemy.shots) {
        EXPECT_FLOAT_EQ(pellet.damage, 12.0f);
        const float off = math::angle(pellet.direction, glm::vec3(0.0f, 0.0f, -1.0f));
        // The spread is the largest angle from the aim to a pellet, not the full width of the
        // cone.
        EXPECT_LE(off, 5.0f + 1e-3f);
        widest = std::max(widest, off);
    }
    EXPECT_GT(widest, 0.5f) << "the pellets spread";
}

TEST_F(Shooting, NothingFiresOrTurnsWhileTheGameIsPaused) {
    RecordingReceiver& enemy = target("Enemy", {0.0f, EyeHeight, -10.0f});
    const PlayerRig rig = player({"auto_rifle"});
    play(1, Frame);
    // With a time scale of 0 frames are still played but game time stands still, so the held
    // trigger and the look delta are really offered to the player ten times.
    engine.clock().setTimeScale(0.0f);
    rig.input->fire = true;
    rig.input->lookX = 10.0f;
    play(10, Frame);
    EXPECT_TRUE(enemy.shots.empty());
    EXPECT_FLOAT_EQ(rig.movement->yaw(), 0.0f);
    engine.clock().setTimeScale(1.0f);
    // A delta left over from the pause would turn the aim off the enemy in the first running
    // frame. The trigger stays held, so that same frame must fire.
    rig.input->lookX = 0.0f;
    play(1, Frame);
    EXPECT_EQ(enemy.shots.size(), 1u);
}

TEST_F(Shooting, ShotsReloadsAndEmptyPullsSoundOnThePlayersAudioSource) {
    const PlayerRig rig = player({"rifle"});
    auto& speaker = rig.root->addComponent<AudioSource>();
    PlayerWeapon& rifle = rig.weapon();
    rifle.shotSound = std::make_shared<AudioClip>("shot", 0.2);
    rifle.reloadSound = std::make_shared<AudioClip>("reload", 0.5);
    rifle.emptySound = std::make_shared<AudioClip>("click", 0.1);
    struct Step {
        const char* label;
        int pulls;
        int plays;  // all sounds so far
    };
    // The first five pulls make one sound each. The sixth finds the magazine empty and makes two,
    // the click and the reload, which takes the total from 5 to 7.
    const Step steps[] = {{"one shot", 1, 1}, {"the magazine's other four", 4, 5}, {"empty: click and reload", 1, 7}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        for (int i = 0; i < step.pulls; ++i) {
            pull(rig);
            run(0.1f);
        }
        EXPECT_EQ(speaker.playCount(), step.plays);
    }
}

TEST_F(Shooting, ZoomNarrowsTheViewToTheWeaponsZoomButNotWhileReloading) {
    const PlayerRig rig = player({"rifle"});
    rig.input->zoom = true;
    play(1, Frame);
    EXPECT_TRUE(rig.shooting->isZoomed());
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 30.0f);

    // One round is spent first, so that the reload has something to refill.
    pull(rig);
    rig.input->reload = true;
    play(1, Frame);
    rig.input->reload = false;
    EXPECT_TRUE(rig.shooting->isReloading());
    EXPECT_FALSE(rig.shooting->isZoomed());
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, rig.camera->normalFieldOfView);
    // The zoom input was never released, so once the 1 s reload has passed the zoom returns
    // without a new press.
    run(1.1f);
    EXPECT_TRUE(rig.shooting->isZoomed()) << "the held zoom comes back once reloaded";

    rig.input->zoom = false;
    play(1, Frame);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, rig.camera->normalFieldOfView);
}

TEST_F(Shooting, TheDrawnViewZoomsWithTheEyes) {
    const PlayerRig rig = player({"rifle"});
    // The rig has only a PlayerCamera. A Camera is added to the same object to check that the
    // field of view is passed on to the one that draws.
    Camera& view = rig.camera->gameObject().addComponent<Camera>();
    rig.input->zoom = true;
    play(1, Frame);
    EXPECT_FLOAT_EQ(view.fieldOfView, 30.0f);
    rig.input->zoom = false;
    play(1, Frame);
    EXPECT_FLOAT_EQ(view.fieldOfView, rig.camera->normalFieldOfView);
}

TEST_F(Shooting, AutomaticFireHoldsTheTriggerWhileTheAimRestsOnAnEnemy) {
    struct Case {
        const char* label;
        const char* manualShoot;  // null: never stored
        int targetLayer;
        bool fires;
    };
    const Case cases[] = {
        {"auto fire at an enemy", "NO", EnemyLayer, true},
        {"auto fire at a crate", "NO", 0, false},
        {"manual fire at an enemy", "YES", EnemyLayer, false},
        {"never set, any other value than YES", nullptr, EnemyLayer, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine.world().clear();
        // This also removes the YES stored by the fixture's constructor, which the never-set case
        // depends on.
        store->deleteAll();
        ground();
        if (c.manualShoot) store->setString("isManualShoot", c.manualShoot);
        RecordingReceiver& thing = target("Thing", {0.0f, EyeHeight, -20.0f}, c.targetLayer);
        const PlayerRig rig = player({"auto_rifle"});
        play(3, Frame);
        // The test does not write to fire, so a true value here was put there by the game.
        EXPECT_EQ(rig.input->fire, c.fires);
        EXPECT_EQ(!thing.shots.empty(), c.fires);
    }
}

// Automatic fire pulls a single-shot gun anew each time it can shoot: a pistol on a centred enemy
// keeps firing at its pace, as the automatic rifle does.
TEST_F(Shooting, AutomaticFireKeepsASingleShotGunFiringAtItsPace) {
    struct Case {
        const char* weapon;
        const char* manualShoot;
        std::size_t shots;  // in 0.35 s on the enemy
    };
    // Under NO both weapons fire at 0, 0.1, 0.2 and 0.3 s, which makes four shots. Under YES
    // nobody presses the trigger, so there are none.
    const Case cases[] = {{"rifle", "NO", 4u}, {"auto_rifle", "NO", 4u}, {"rifle", "YES", 0u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.weapon << ", isManualShoot " << c.manualShoot);
        engine.world().clear();
        store->setString("isManualShoot", c.manualShoot);
        ground();
        RecordingReceiver& enemy = target("Enemy", {0.0f, EyeHeight, -10.0f});
        player({c.weapon});
        run(0.35f);
        EXPECT_EQ(enemy.shots.size(), c.shots);
    }
}

TEST_F(Shooting, AutomaticFireLetsGoWhenTheAimLeavesTheEnemy) {
    store->setString("isManualShoot", "NO");
    target("Enemy", {0.0f, EyeHeight, -20.0f});
    const PlayerRig rig = player({"auto_rifle"});
    play(2, Frame);
    ASSERT_TRUE(rig.input->fire);
    // No sensitivity is stored, so the look turns 1.75 degrees per unit, 52.5 degrees in all. The
    // target, 1 m wide and 20 m away, covers only about 3 degrees of the view.
    rig.input->lookX = 30.0f;  // a sharp turn away
    play(1, Frame);
    rig.input->lookX = 0.0f;
    // The second frame lets the aim be judged from the new direction and the trigger be released.
    play(1, Frame);
    EXPECT_FALSE(rig.input->fire);
}

}  // namespace
}  // namespace aegis::game::testing
