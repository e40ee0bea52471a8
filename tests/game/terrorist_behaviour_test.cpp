// A terrorist's quiet life and its alert: the patrol as a timeline, the set-up second, the alert
// that is given once, the reload that holds fire, and the level data the behaviour relies on.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"
#include "tests/game/terrorist_yard.h"

namespace aegis::game::testing {
namespace {

class TerroristBehaviour : public TerroristYard {
protected:
    TerroristBehaviour() {
        bakeNavigation();
        target({0.0f, 0.0f, 30.0f});
    }
};

TEST_F(TerroristBehaviour, APatrolWalksItsPointsWaitsAtEachAndRunsItsAlertRoutineOnceAlerted) {
    TerroristController& soldier = terrorist({0.0f, 0.0f, 0.0f}, [](TerroristController& t) {
        t.TypeOfEnemies = Enemies::Soldier;
        t.CurrentBehave = Behave::WALKING;
        t.WalkingPoints = {{4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 8.0f}};
        t.AlertPoints = {{-3.0f, 0.0f, 0.0f}};
        t.PingPong = false;
    });
    // (seconds since the terrorist woke, what happens then, what it is doing after it)
    struct Row {
        float time;
        bool alertNow;
        bool canAlertOther;
        bool walking;
        bool alerted;
        Behave behave;
        int walkingIndex;
        const char* myName;
    };
    const Row rows[] = {
        {0.5f, false, false, false, false, Behave::WALKING, 0, ""},              // before set-up: deaf, still
        {1.5f, false, true, true, false, Behave::WALKING, 1, "Soldiers"},        // set up: off to point 0
        {5.0f, false, true, false, false, Behave::WALKING, 1, "Soldiers"},       // arrived, waiting 3 or 4 s
        {8.0f, false, true, true, false, Behave::WALKING, 0, "Soldiers"},        // on to point 1
        {9.0f, true, false, true, true, Behave::WALKING, 0, "Soldiers"},         // alerted mid-leg
        {9.8f, false, false, true, true, Behave::AIMING_PLAYER, 0, "Soldiers"},  // running to its alert point
    };
    float now = 0.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "at " << row.time << " s");
        run(row.time - now);
        now = row.time;
        if (row.alertNow) soldier.getAlert();
        EXPECT_EQ(soldier.canAlertOther, row.canAlertOther);
        EXPECT_EQ(soldier.IsPlayerWalking, row.walking);
        EXPECT_EQ(soldier.alerted(), row.alerted);
        EXPECT_EQ(soldier.CurrentBehave, row.behave);
        EXPECT_EQ(soldier.walkingIndex, row.walkingIndex);
        EXPECT_EQ(soldier.MyName, row.myName);
    }
    // Its only alert point was the last: it will not be sent on again, and it got there.
    EXPECT_TRUE(soldier.canCrouch);
    run(3.0f);
    EXPECT_LT(glm::distance(soldier.gameObject().position(), glm::vec3(-3.0f, 0.0f, 0.0f)), 0.6f);
}

TEST_F(TerroristBehaviour, ASecondAlertChangesNothingAndTheAlarmIsRaisedOnce) {
    TerroristController& ranger = terrorist({0.0f, 0.0f, 0.0f}, [](TerroristController& t) {
        t.TypeOfEnemies = Enemies::Ranger;
        t.CurrentBehave = Behave::STANDING;
    });
    run(1.2f);
    ranger.getAlert();
    const std::size_t routines = ranger.runningRoutineCount();
    ranger.getAlert();
    EXPECT_EQ(ranger.runningRoutineCount(), routines);
    EXPECT_FALSE(ranger.canAlertOther);
    // The alarm sound is due within 3 s: one shout, not two.
    run(3.1f);
    EXPECT_EQ(sounds(ranger), 1);
}

TEST_F(TerroristBehaviour, AnEarlyAlertIsNotUndoneBySetUp) {
    // A level may let a terrorist hear alerts from its first frame.
    TerroristController& ranger = terrorist({0.0f, 0.0f, 0.0f}, [](TerroristController& t) {
        t.TypeOfEnemies = Enemies::Ranger;
        t.CurrentBehave = Behave::WALKING;
        t.WalkingPoints = {{4.0f, 0.0f, 0.0f}};
        t.canAlertOther = true;
    });
    run(0.3f);
    ranger.getAlert();
    run(1.0f);  // set-up has run
    EXPECT_FALSE(ranger.canAlertOther);
    EXPECT_FALSE(ranger.IsPlayerWalking);  // no patrol started over the alert routine
    EXPECT_EQ(ranger.CurrentBehave, Behave::StandingRoof);
    EXPECT_EQ(ranger.MyName, "Rangers");
}

TEST_F(TerroristBehaviour, TheReloadStateHoldsFireUntilItIsOver) {
    TerroristController& t =
        terrorist({0.0f, 0.0f, 0.0f}, [](TerroristController& c) { c.CurrentBehave = Behave::STANDING; });
    run(1.2f);
    Animator& anim = *t.Anim;
    anim.setTrigger("ReloadTrg");
    run(0.1f);
    ASSERT_EQ(anim.currentState(3).name, "Rifle_Reload_2");
    t.aimingToPlayer();
    EXPECT_FALSE(anim.getBool("IsShoot"));
    run(1.5f);  // the reload clip lasts 1.2 s
    t.aimingToPlayer();
    EXPECT_TRUE(anim.getBool("IsShoot"));
}

TEST_F(TerroristBehaviour, TheAimOffsetsAreMeasuredFromWhereTheBodyFaces) {
    // Facing -Z with the player straight ahead and level with the muzzle's height: no offset at all,
    // wherever in the world the two stand.
    TerroristController& roof =
        terrorist({10.0f, 0.0f, 10.0f}, [](TerroristController& c) { c.CurrentBehave = Behave::Select; });
    run(1.2f);
    GameObject& eyes = *engine.world().findWithTag(std::string(TargetTag));
    const float muzzle = roof.bulletSpawnPoint->position().y;
    eyes.setPosition({10.0f, muzzle, -10.0f});
    roof.StandingAimingToPlayer();
    EXPECT_NEAR(roof.Anim->getFloat("HorAimAngle"), 0.0f, 0.5f);
    EXPECT_NEAR(roof.Anim->getFloat("VerAimAngle"), 0.0f, 0.5f);
    // A player to the right and above: offsets to the right and up.
    eyes.setPosition({20.0f, muzzle + 10.0f, 0.0f});
    roof.StandingAimingToPlayer();
    EXPECT_GT(roof.Anim->getFloat("HorAimAngle"), 30.0f);
    EXPECT_GT(roof.Anim->getFloat("VerAimAngle"), 20.0f);
}

TEST_F(TerroristBehaviour, LevelDataTheBehaviourCannotUseIsALoadErrorNamingTheField) {
    struct Case {
        const char* fields;
        const char* error;
    };
    const Case cases[] = {
        {R"({"FireSound": []})", "TerroristController.FireSound: expected at least one entry"},
        {R"({"StandingAnim": []})", "TerroristController.StandingAnim: expected at least one entry"},
        {R"({"FireTime": [3]})", "TerroristController.FireTime: expected [minimum, maximum]"},
        {R"({"CoverDelay": [4, 2]})", "TerroristController.CoverDelay: expected [minimum, maximum]"},
        {R"({"AttackDelay": [2, 2]})", "TerroristController.AttackDelay: expected [minimum, maximum]"},
        {R"({"TypeOfEnemies": 10})", "TerroristController.TypeOfEnemies: expected a whole number from 0 to 9"},
        {R"({"CurrentBehave": 17})", "TerroristController.CurrentBehave: expected a whole number from 0 to 16"},
    };
    const SceneLoader loader(types, assets);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const Json scene = Json::parse(
            std::string(R"({"objects": [{"name": "T", "components": [{"type": "TerroristController", "fields": )") +
            c.fields + "}]}]}");
        const SceneBuild build = loader.loadScene(scene, "level.json");
        EXPECT_NE(build.error().find(c.error), std::string::npos) << build.error();
        EXPECT_FALSE(build.ok());
    }
    // A terrorist short of what it fights with is an error too, naming what is missing.
    const Json bare = Json::parse(
        R"({"objects": [{"name": "T", "components": [{"type": "AudioSource"}, {"type": "TerroristController", "fields": {"FireTime": [2, 5]}}]}]})");
    EXPECT_EQ(loader.loadScene(bare, "level.json").error(),
              "level.json: /T: TerroristController: a terrorist needs NavMeshAgent, Animator (on it or below it), "
              "EnemyLocator");
    const Json good = Json::parse(R"({"objects": [{"name": "T", "components": [
        {"type": "NavMeshAgent"}, {"type": "AudioSource"}, {"type": "EnemyLocator"},
        {"type": "TerroristController", "fields": {"FireTime": [2, 5], "FireSound": ["terrorist_shot_1"]}}],
        "children": [{"name": "Figure", "components": [{"type": "Animator"}]}]}]})");
    EXPECT_EQ(loader.loadScene(good, "level.json").error(), "");
}

TEST_F(TerroristBehaviour, ATerroristMissingWhatItNeedsSaysSoAndStaysStill) {
    GameObject& bare = engine.world().createObject("Bare");
    TerroristController& t = bare.addComponent<TerroristController>();
    run(2.0f);
    EXPECT_FALSE(t.complete());
    EXPECT_FALSE(t.canAlertOther);
    bool said = false;
    for (const std::string& line : Log::lines())
        said = said || line.find("missing NavMeshAgent, Animator (on it or below it), AudioSource, EnemyLocator") !=
                           std::string::npos;
    EXPECT_TRUE(said);
    // Hits still count without crashing.
    t.damageHit(150.0f, {0.0f, 0.0f, -1.0f}, {}, nullptr, true, false, false);
    EXPECT_TRUE(t.dead);
}

}  // namespace
}  // namespace aegis::game::testing
