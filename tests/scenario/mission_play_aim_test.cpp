// The look a driver script uses to play a mission: `PlayerMovement.aimAt` turns the eyes onto an
// object by its path, and the shots that follow still fly the player's hit-scan.
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {
namespace {

class AimAt : public PlayerRange {
protected:
    AimAt() {
        store->setString("isManualShoot", "YES");  // as every mission starts
        addWeapon("rifle");
    }

    // The operation as a script calls it: `call /Player PlayerMovement.aimAt "PATH"`.
    void aimAt(const PlayerRig& rig, const std::string& path) {
        const OperationInfo* op = types.find("PlayerMovement")->operation("aimAt");
        ASSERT_NE(op, nullptr);
        EXPECT_EQ(op->call(*rig.movement, {Json(path)}).error(), "");
    }
};

TEST_F(AimAt, TheEyesTurnOntoTheObjectAndTheShotReachesItUnlessAWallOrTheRangeStopsIt) {
    struct Case {
        const char* label;
        glm::vec3 position;  // of the target's centre
        bool wall;           // a plain wall halfway
        bool reached;
    };
    const Case cases[] = {
        {"behind and to the right, below the eyes", {6.0f, 0.8f, 8.0f}, false, true},
        {"to the left, up on a loft", {-9.0f, 4.0f, -3.0f}, false, true},
        {"behind a wall", {-6.0f, EyeHeight, 6.0f}, true, false},
        {"past the weapon's range", {40.0f, EyeHeight, 40.0f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine.world().clear();
        ground();
        RecordingReceiver& enemy = target("Enemy", c.position);
        const glm::vec3 eyes{0.0f, EyeHeight, 0.0f};
        if (c.wall) box("Wall", (eyes + c.position) * 0.5f, {3.0f, 3.0f, 3.0f});
        const PlayerRig rig = player({"rifle"});
        play(1, Frame);
        aimAt(rig, "/Enemy");
        const glm::vec3 toward = glm::normalize(c.position - rig.camera->gameObject().position());
        EXPECT_GT(glm::dot(rig.camera->gameObject().forward(), toward), 0.9999f);
        rig.input->fire = true;  // one pull of the trigger
        play(1, Frame);
        EXPECT_EQ(enemy.shots.size(), c.reached ? 1u : 0u);
    }
}

TEST_F(AimAt, AMissingObjectLeavesTheViewAloneAndSaysSo) {
    const PlayerRig rig = player({"rifle"});
    play(1, Frame);
    const glm::vec3 before = rig.camera->gameObject().forward();
    EXPECT_FALSE(rig.movement->aimAt("/Nobody"));
    EXPECT_GT(glm::dot(rig.camera->gameObject().forward(), before), 0.9999f);
    EXPECT_TRUE(Log::contains("nothing at /Nobody to aim at"));
}

}  // namespace
}  // namespace aegis::game::testing
