/*
 * Sends the player to a point behind a wall and checks the walk, the single arrival report and the
 * refusal when there is no mesh. The fixture swaps the default ground for a smaller yard. The
 * walking test bakes navigation over that yard before it creates the player and calls
 * moveToPoint(). runUntil() then plays frame by frame until the mission link has counted the
 * arrival or the time is up.
 */
#include "engine/nav/navigation_service.h"
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {
namespace {

// A 30 m yard with a wall across the way: the player starts south of it and is sent north.
class MoveToPoint : public PlayerRange {
protected:
    MoveToPoint() {
        // The base constructor has already laid its 200 m ground, so the world is emptied before
        // the yard is built.
        engine.world().clear();
        box("Yard", {0.0f, -0.5f, 0.0f}, {30.0f, 1.0f, 30.0f});
        box("Wall", {0.0f, 1.5f, -5.0f}, {16.0f, 3.0f, 1.0f});
        addWeapon("rifle");
    }
    bool runUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += Frame) {
            if (done()) return true;
            play(1, Frame);
        }
        // The loop tests the condition before each frame, so this last look catches one that came
        // true in the final frame.
        return done();
    }
};

TEST_F(MoveToPoint, ThePlayerWalksAroundTheWallToThePointAndTheMissionHearsOfTheArrival) {
    NavigationService& navigation = installNavigation(engine, NavigationSettings{{}, {}, {}});
    ASSERT_TRUE(navigation.rebake().polygonCount > 0) << navigation.lastBake().error;
    RecordingMissionLink& mission = missionLink();
    const PlayerRig rig = player({"rifle"});
    run(0.2f);
    const glm::vec3 point{0.0f, 0.0f, -10.0f};
    ASSERT_TRUE(rig.movement->moveToPoint(point));
    EXPECT_TRUE(rig.movement->isMovingToPoint());
    float widest = 0.0f;
    ASSERT_TRUE(runUntil(
        [&] {
            widest = std::max(widest, std::abs(rig.root->position().x));
            return mission.arrivals > 0;
        },
        20.0f));
    EXPECT_EQ(mission.arrivals, 1);
    EXPECT_FALSE(rig.movement->isMovingToPoint());
    // The wall is 16 m wide and centred on x = 0, so its ends lie at x = -8 and 8 and a path round
    // it must swing wider than that.
    EXPECT_GT(widest, 8.0f) << "went round the end of the wall";
    const glm::vec3 at = rig.root->position();
    EXPECT_NEAR(at.x, point.x, 0.5f);
    EXPECT_NEAR(at.z, point.z, 0.5f);
    run(0.5f);
    EXPECT_EQ(mission.arrivals, 1) << "arrival is told once";
    EXPECT_NEAR(rig.root->position().z, at.z, 0.01f) << "and the player stays there";
}

TEST_F(MoveToPoint, WithoutANavigationMeshThePlayerStaysAndSaysWhy) {
    const PlayerRig rig = player({"rifle"});
    EXPECT_FALSE(rig.movement->moveToPoint({0.0f, 0.0f, -10.0f}));
    EXPECT_FALSE(rig.movement->isMovingToPoint());
    EXPECT_TRUE(Log::contains("no navigation mesh"));
}

}  // namespace
}  // namespace aegis::game::testing
