/*
 * Drives the player through its input component and checks the resulting turn, walk, crouch and
 * jump. The tests write look, move, sprint, crouch or jump values into the rig's input, play
 * frames, then read the pose from the movement component, the body and the camera object. Tests
 * that measure position or height first run 0.2 s, so that the player, who is created slightly
 * above the ground, has settled. The stored sensitivity scales the look deltas, so the look test
 * sets it before building its player.
 */
#include <cmath>

#include "engine/core/math.h"
#include "game/player/look_sensitivity.h"
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {
namespace {

class Movement : public PlayerRange {
protected:
    Movement() { addWeapon("rifle"); }
};

TEST_F(Movement, LookSensitivityFollowsTheStoredSettingAndIsReReadOnRefresh) {
    struct Case {
        const char* label;
        float stored;  // below 0: never stored
        float sensitivity;
    };
    // The setting maps in a straight line from 0.5 to 3.0, as 0.5 + 2.5 x stored: 0.2 gives 0.5 +
    // 0.5 = 1.0. A setting that was never stored counts as the middle, 1.75.
    const Case cases[] = {
        {"never set", -1.0f, 1.75f}, {"slider at 0", 0.0f, 0.5f},   {"slider at the middle", 0.5f, 1.75f},
        {"slider at 1", 1.0f, 3.0f}, {"slider at 0.2", 0.2f, 1.0f},
    };
    const PlayerRig rig = player({"rifle"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        store->deleteAll();
        if (c.stored >= 0.0f) store->setFloat("Sensitivity", c.stored);
        rig.movement->refreshSensitivity();
        EXPECT_FLOAT_EQ(rig.movement->lookSensitivity(), c.sensitivity);
    }
}

TEST_F(Movement, LookDeltasTurnByTheSensitivityAndPitchStopsAtItsLimit) {
    store->setFloat("Sensitivity", 1.0f);  // 3 degrees per unit
    const PlayerRig rig = player({"rifle"});
    // At 3 degrees per unit, -10 across turns the yaw by +30 degrees and 5 up tilts the pitch by
    // 15.
    rig.input->lookX = -10.0f;  // to the left: positive yaw
    rig.input->lookY = 5.0f;
    play(1, Frame);
    EXPECT_NEAR(rig.movement->yaw(), 30.0f, 1e-3f);
    EXPECT_NEAR(rig.movement->pitch(), 15.0f, 1e-3f);
    // The body turns with the yaw, the eyes tilt with the pitch.
    EXPECT_NEAR(
        math::angle(rig.root->forward(), {-std::sin(30.0f * math::Deg2Rad), 0.0f, -std::cos(30.0f * math::Deg2Rad)}),
        0.0f, 0.1f);
    EXPECT_NEAR(rig.camera->gameObject().forward().y, std::sin(15.0f * math::Deg2Rad), 1e-3f);
    EXPECT_EQ(rig.input->lookX, 0.0f) << "a look delta is spent once it has turned the view";
    EXPECT_EQ(rig.input->lookY, 0.0f);
    play(5, Frame);
    EXPECT_NEAR(rig.movement->yaw(), 30.0f, 1e-3f) << "and turns it no further";
    // The delta is written again before each frame because the view uses it up. Thirty frames of
    // 15 degrees ask for 450 in all, so the pitch must run into its limit.
    for (int i = 0; i < 30; ++i) {
        rig.input->lookY = 5.0f;
        play(1, Frame);
    }
    EXPECT_FLOAT_EQ(rig.movement->pitch(), rig.movement->maxPitch);
}

TEST_F(Movement, TheStickWalksSprintsAndCrouchWalksAtTheirSpeeds) {
    struct Case {
        const char* label;
        float moveY;
        bool sprint;
        bool crouch;
        // Metres per second, read as the distance covered in the one-second run. Half tilt gives
        // 0.5 x 4 = 2. The crouch case holds sprint as well, so its 2 shows that crouching wins
        // over sprinting.
        float speed;
    };
    // Full tilt of the touch stick reads 2, and walks no faster than 1.
    const Case cases[] = {
        {"walk", 1.0f, false, false, 4.0f},      {"walk at the touch stick's full tilt", 2.0f, false, false, 4.0f},
        {"sprint", 2.0f, true, false, 7.0f},     {"crouch", 1.0f, true, true, 2.0f},
        {"half tilt", 0.5f, false, false, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PlayerRig rig = player({"rifle"});
        rig.input->crouch = c.crouch;
        run(0.2f);  // settle on the ground
        const glm::vec3 from = rig.root->position();
        rig.input->moveY = c.moveY;
        rig.input->sprint = c.sprint;
        run(1.0f);
        const glm::vec3 travelled = rig.root->position() - from;
        EXPECT_NEAR(-travelled.z, c.speed, 0.15f) << "forward is -Z";
        EXPECT_NEAR(travelled.x, 0.0f, 0.01f);
        // The next case starts from the same spot, so this player has to be out of the way first.
        engine.world().destroy(*rig.root);
        play(1);
    }
}

TEST_F(Movement, CrouchingShortensTheBodyAndLowersTheEyes) {
    const PlayerRig rig = player({"rifle"});
    run(0.2f);
    const float standingEyes = rig.camera->gameObject().position().y;
    rig.input->crouch = true;
    run(0.1f);
    EXPECT_TRUE(rig.movement->isCrouching());
    EXPECT_FLOAT_EQ(rig.body->height, rig.movement->crouchingHeight);
    EXPECT_NEAR(rig.camera->gameObject().position().y, standingEyes - 0.7f, 0.05f);
    rig.input->crouch = false;
    run(0.1f);
    EXPECT_FLOAT_EQ(rig.body->height, rig.movement->standingHeight);
    EXPECT_NEAR(rig.camera->gameObject().position().y, standingEyes, 0.05f);
}

TEST_F(Movement, StandingUpUnderALowCeilingWaitsForRoom) {
    const PlayerRig rig = player({"rifle"});
    run(0.2f);
    rig.input->crouch = true;
    run(0.1f);
    box("Vent", {0.0f, 1.9f, -3.0f}, {4.0f, 0.6f, 4.0f});  // bottom at 1.6 m: room to crouch, not to stand
    rig.input->moveY = 1.0f;
    // The vent spans z = -1 to -5. Crouch walking covers 2 m/s x 0.75 s = 1.5 m, which puts the
    // player's centre past the front edge, and the assertion below makes sure of it before the
    // crouch is released.
    run(0.75f);  // 1.5 m in, under the vent
    ASSERT_LT(rig.root->position().z, -1.4f);
    rig.input->moveY = 0.0f;
    rig.input->crouch = false;
    run(0.1f);
    EXPECT_TRUE(rig.movement->isCrouching());
    EXPECT_FLOAT_EQ(rig.body->height, rig.movement->crouchingHeight);
}

TEST_F(Movement, AJumpLeavesTheGroundAndGravityBringsThePlayerBack) {
    const PlayerRig rig = player({"rifle"});
    run(0.2f);
    const float groundY = rig.root->position().y;
    rig.input->jump = true;
    play(1, Frame);
    rig.input->jump = false;
    float highest = groundY;
    // Going up and down takes 2 x 5 / 19.6, about 0.51 s, so these 60 frames (1 s) cover both the
    // peak and the landing. The peak is sampled once a frame, hence the loose tolerance on the
    // height.
    for (int i = 0; i < 60; ++i) {
        play(1, Frame);
        highest = std::max(highest, rig.root->position().y);
    }
    // v² / 2g with 5 m/s and 19.6 m/s².
    EXPECT_NEAR(highest - groundY, 25.0f / (2.0f * 19.6f), 0.1f);
    EXPECT_NEAR(rig.root->position().y, groundY, 0.02f);
    EXPECT_TRUE(rig.body->isGrounded());
}

}  // namespace
}  // namespace aegis::game::testing
