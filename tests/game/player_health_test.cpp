/*
 * Checks how damage, death and incoming shots change the player's health. Two tests call damage()
 * directly on the rig's health component, while the last sends a Shot through the ShotReceiver on
 * the tagged player object. In each, addWeapon() comes before player(), because the player's
 * weapon list refers to that record by name. Deaths are observed through a recording mission link
 * or, when none is installed, through the log and isDead().
 */
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {
namespace {

using Health = PlayerRange;

TEST_F(Health, DamageLowersHealthAndTheBlowReachingZeroReportsTheDeathOnce) {
    RecordingMissionLink& mission = missionLink();
    addWeapon("rifle");
    const PlayerRig rig = player({"rifle"});
    GameObject& terrorist = engine.world().createObject("Terrorist");
    EXPECT_FLOAT_EQ(rig.health->Health, 100.0f);

    struct Step {
        float amount;
        bool melee;
        float health;
        int deaths;
    };
    const Step steps[] = {
        {30.0f, false, 70.0f, 0}, {-10.0f, false, 70.0f, 0},                           // no healing through damage
        {0.0f, false, 70.0f, 0},  {25.0f, true, 45.0f, 0},   {60.0f, false, 0.0f, 1},  // overkill stops at 0
        {10.0f, false, 0.0f, 1},                                                       // the dead die once
    };
    // The steps run on one player, so each result builds on the last: 100 - 30 = 70, unchanged by
    // -10 and 0, then 70 - 25 = 45, and 45 - 60 is held at 0.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.amount);
        rig.health->damage(s.amount, &terrorist, s.melee);
        EXPECT_FLOAT_EQ(rig.health->Health, s.health);
        EXPECT_EQ(mission.deaths, s.deaths);
    }
    EXPECT_TRUE(rig.health->isDead());
    EXPECT_EQ(rig.health->lastAttacker(), &terrorist);
}

TEST_F(Health, DeathWithNoMissionListeningIsLoggedAndPlaysOn) {
    addWeapon("rifle");
    const PlayerRig rig = player({"rifle"});
    rig.health->damage(100.0f, nullptr, false);
    EXPECT_TRUE(rig.health->isDead());
    EXPECT_TRUE(Log::contains("no mission is listening"));
    play(2);
}

TEST_F(Health, EnemyShotsAndBlastsHurtButThePlayersOwnBulletsDoNot) {
    struct Case {
        const char* label;
        bool fromPlayer;
        bool explosion;
        float health;
    };
    const Case cases[] = {
        {"an enemy's bullet", false, false, 80.0f},
        {"the player's own bullet", true, false, 100.0f},
        {"the player's own grenade", true, true, 80.0f},
    };
    addWeapon("rifle");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const PlayerRig rig = player({"rifle"});
        Shot shot;
        shot.damage = 20.0f;
        shot.fromPlayer = c.fromPlayer;
        shot.explosion = c.explosion;
        // Enemy bullets find the player by the collider tagged "Player".
        GameObject* hurt = engine.world().findWithTag(PlayerTag);
        ASSERT_EQ(hurt, rig.root);
        hurt->getComponent<ShotReceiver>()->receiveShot(shot);
        EXPECT_FLOAT_EQ(rig.health->Health, c.health);
        // The cases share one world and the lookup by tag must find this case's player, so the old
        // rig is destroyed and a frame played before the next is built.
        engine.world().destroy(*rig.root);
        play(1);
    }
}

}  // namespace
}  // namespace aegis::game::testing
