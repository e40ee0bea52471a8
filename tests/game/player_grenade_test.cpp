/*
 * Grenades are tested here in two stages. The first tests set off a blast or a flash directly at a
 * point and look at what recording receivers took: damage by distance, one share for each
 * receiver, and blindness only in open sight. The rest go through the player's rig: input flags
 * are set, frames are played, and a grenade with a fuse appears in the world, goes off and is
 * gone. A press or a release takes effect only when a frame is played after it.
 */
#include "engine/audio/audio_system.h"
#include "engine/audio/install_audio.h"
#include "engine/audio/silent_audio_backend.h"
#include "game/player/grenade_blast.h"
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {
namespace {

using Grenades = PlayerRange;

TEST_F(Grenades, AFragBlastReachesReceiversInRangeWithDamageFallingOffAndNoneOutside) {
    struct Spot {
        const char* name;
        float distance;  // from the blast, along +X
    };
    // Edge lies just inside the 7 m radius and Outside 2 m beyond it, so three receivers are
    // reached.
    const Spot spots[] = {{"Near", 1.0f}, {"Middle", 4.0f}, {"Edge", 6.4f}, {"Outside", 9.0f}, {"Far", 30.0f}};
    std::vector<RecordingReceiver*> receivers;
    for (const Spot& s : spots) receivers.push_back(&target(s.name, {s.distance, 1.0f, 0.0f}));
    GameObject& thrower = engine.world().createObject("Thrower");
    FragBlast blast;  // 7 m, 150 at the centre
    blast.attacker = &thrower;

    EXPECT_EQ(explodeFrag(physics, {0.0f, 1.0f, 0.0f}, blast), 3);
    const std::vector<bool> reached = {true, true, true, false, false};
    for (std::size_t i = 0; i < receivers.size(); ++i) {
        SCOPED_TRACE(spots[i].name);
        ASSERT_EQ(receivers[i]->shots.size(), reached[i] ? 1u : 0u);
        if (!reached[i]) continue;
        const Shot& shot = receivers[i]->shots.front();
        EXPECT_TRUE(shot.explosion);
        EXPECT_TRUE(shot.fromPlayer);
        EXPECT_EQ(shot.attacker.get(), &thrower);
        // Damage falls evenly from the centre to the edge: at 4 m it is 150 * (1 - 4 / 7), about
        // 64.3, and at 6.4 m about 12.9.
        EXPECT_NEAR(shot.damage, 150.0f * (1.0f - spots[i].distance / 7.0f), 1e-3f);
        EXPECT_NEAR(shot.direction.x, 1.0f, 1e-4f) << "the blast pushes outward";
    }
}

TEST_F(Grenades, AnEnemyWithManyCollidersTakesOneShareAtItsNearestPart) {
    GameObject& enemy = engine.world().createObject("Enemy");
    auto& receiver = enemy.addComponent<RecordingReceiver>();
    // Three colliders under one receiver lie within the blast, yet only one shot may arrive.
    for (float x : {2.0f, 3.0f, 5.0f}) {
        GameObject& part = engine.world().createObject("Part", &enemy);
        part.setPosition({x, 1.0f, 0.0f});
        part.addComponent<SphereCollider>().radius = 0.3f;
    }
    explodeFrag(physics, {0.0f, 1.0f, 0.0f}, FragBlast{});
    ASSERT_EQ(receiver.shots.size(), 1u);
    // The share is reckoned for 2 m, the centre of the nearest part, not for 1.7 m, where its
    // surface begins.
    EXPECT_NEAR(receiver.shots.front().damage, blastDamageAt(FragBlast{}, 2.0f), 1e-3f);
}

TEST_F(Grenades, AFlashBlindsReceiversInSightAndNotThoseBehindAWallOrOutOfRange) {
    // The receivers in the open and behind the wall are both 5 m from the flash, so only the wall
    // can account for the difference between them.
    RecordingReceiver& open = target("InTheOpen", {0.0f, 1.0f, -5.0f});
    RecordingReceiver& hidden = target("BehindAWall", {5.0f, 1.0f, 0.0f});
    box("Wall", {2.5f, 1.0f, 0.0f}, {0.3f, 3.0f, 3.0f});
    RecordingReceiver& far = target("FarAway", {0.0f, 1.0f, 20.0f});
    RecordingReceiver& close = target("Close", {-1.5f, 1.0f, 0.0f});

    EXPECT_EQ(burstFlash(physics, {0.0f, 1.0f, 0.0f}, FlashBurst{}), 2);
    EXPECT_TRUE(hidden.flashes.empty());
    EXPECT_TRUE(far.flashes.empty());
    ASSERT_EQ(open.flashes.size(), 1u);
    ASSERT_EQ(close.flashes.size(), 1u);
    EXPECT_GT(close.flashes.front(), open.flashes.front()) << "the nearer, the longer blind";
    EXPECT_TRUE(open.shots.empty() && close.shots.empty()) << "a flash-bang does no damage";
}

class Throwing : public PlayerRange {
protected:
    Throwing() {
        addWeapon("rifle");
        rig = player({"rifle"});
        rig.thrower->throwSpeed = 2.0f;  // a lob to land a couple of metres ahead
        rig.thrower->liftSpeed = 1.0f;
        run(0.2f);
    }
    // Holds the grenade button for a moment and lets go, as the HUD's grenade button does.
    void throwOne() {
        rig.input->grenade = true;
        play(2, Frame);
        // The throw comes on the frame that first sees the button up after it was down, so one
        // frame is enough here.
        rig.input->grenade = false;
        play(1, Frame);
    }
    std::size_t grenadesInFlight() { return engine.world().findObjectsOfType<GrenadeFuse>().size(); }
    PlayerRig rig;
};

TEST_F(Throwing, LettingGoOfAHeldGrenadeThrowsOneThatGoesOffWhenItsFuseRunsOut) {
    RecordingReceiver& nearby = target("Nearby", {1.0f, 0.5f, -3.0f}, 0);
    RecordingReceiver& distant = target("Distant", {0.0f, 0.5f, -40.0f}, 0);
    rig.input->grenade = true;
    play(5, Frame);
    EXPECT_EQ(grenadesInFlight(), 0u) << "held, not thrown";
    rig.input->grenade = false;
    play(1, Frame);
    ASSERT_EQ(grenadesInFlight(), 1u);
    const GameObject& grenade = engine.world().findObjectsOfType<GrenadeFuse>().front()->gameObject();
    EXPECT_EQ(grenade.name(), "FragGrenade");
    // The fuse counts from the throw: at 2.5 s it still burns, at 3.1 s it has gone off. The next
    // test narrows this to between 2.9 and 3.2 s.
    run(2.5f);
    EXPECT_EQ(grenadesInFlight(), 1u);
    EXPECT_TRUE(nearby.shots.empty()) << "not before the fuse runs out";
    run(0.6f);
    EXPECT_EQ(grenadesInFlight(), 0u) << "gone once it went off";
    ASSERT_EQ(nearby.shots.size(), 1u);
    EXPECT_TRUE(nearby.shots.front().explosion);
    EXPECT_EQ(nearby.shots.front().attacker.get(), rig.root);
    EXPECT_TRUE(distant.shots.empty());
    EXPECT_LT(rig.health->Health, PlayerHealth::FullHealth) << "a grenade at one's feet hurts its thrower too";
}

TEST_F(Throwing, AFragIsHeardWhereItGoesOffAndAFlashBangLeavesItsBangToTheMission) {
    AudioSystem& audio = installAudio(engine, /*silent=*/true);
    // A clip of 1.5 s outlasts the 0.3 s in which the blast falls, so its voice is still there to
    // be looked at.
    rig.thrower->fragSound = std::make_shared<const AudioClip>("blast", 1.5);
    throwOne();
    run(2.9f);
    ASSERT_EQ(grenadesInFlight(), 1u);
    // Copied while the grenade still exists, since the blast takes the object away before its
    // place can be compared.
    const glm::vec3 lying = engine.world().findObjectsOfType<GrenadeFuse>().front()->gameObject().position();
    run(0.3f);
    ASSERT_EQ(grenadesInFlight(), 0u);
    ASSERT_EQ(audio.silentBackend()->playsOf("blast"), 1);
    const auto voices = audio.silentBackend()->voices();
    ASSERT_EQ(voices.size(), 1u) << "the blast sounds on after the grenade is gone";
    EXPECT_TRUE(voices.front().params.spatial);
    EXPECT_LT(glm::distance(voices.front().params.position, lying), 0.5f);

    rig.weapons->setGrenadeSlot(1);
    throwOne();
    run(3.2f);
    EXPECT_EQ(grenadesInFlight(), 0u);
    EXPECT_EQ(audio.silentBackend()->totalPlays(), 1) << "the flash-bang's bang is the mission's to play";
}

TEST_F(Throwing, TheGrenadeSlotAndTheNextGrenadeFlagChooseWhatIsThrown) {
    struct Step {
        const char* label;
        int slot;        // below 0: leave the slot
        bool pressNext;  // tap the next-grenade flag first
        const char* thrown;
    };
    // The chosen slot carries over from step to step, so the order matters: "next from flash"
    // needs the flash slot picked just before it.
    const Step steps[] = {
        {"frag by default", -1, false, "FragGrenade"}, {"flash slot", 1, false, "FlashBang"},
        {"next from flash", -1, true, "FragGrenade"},  {"next from frag", -1, true, "FlashBang"},
        {"frag slot", 0, false, "FragGrenade"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        if (s.slot >= 0) rig.weapons->setGrenadeSlot(s.slot);
        if (s.pressNext) {
            rig.input->nextGrenade = true;
            play(3, Frame);  // held over several frames: one switch
            rig.input->nextGrenade = false;
            play(1, Frame);
        }
        throwOne();
        const auto fuses = engine.world().findObjectsOfType<GrenadeFuse>();
        ASSERT_EQ(fuses.size(), 1u);
        EXPECT_EQ(fuses.front()->gameObject().name(), s.thrown);
        // Set off by hand to spare the wait for the fuse; the frame after it clears the grenade,
        // or the next step would find two.
        fuses.front()->detonate();
        play(1, Frame);
    }
}

}  // namespace
}  // namespace aegis::game::testing
