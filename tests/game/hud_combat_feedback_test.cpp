// The fight on the HUD: a hit marker for each bullet that strikes an enemy (a larger red one for a
// head), the edge flash when the player is hurt, the pulse under a quarter of health, and the RELOAD
// prompt on an empty magazine.
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/combat_feedback.h"
#include "game/player/player_weapon.h"
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {
namespace {

class CombatFeedbackTest : public PlayerRange {
protected:
    CombatFeedbackTest() {
        addWeapon("rifle");
        store->setString("isManualShoot", "YES");  // the trigger is the test's alone
    }

    // Builds the smallest HUD the component can work with, and is called again after each world
    // clear because the old objects are gone. The fields are filled after addComponent, so they
    // must be in place before the first frame is played. The marker and the prompt start hidden,
    // so the component has to show them.
    CombatFeedback& feedback() {
        GameObject& hud = engine.world().createObject("Feedback");
        GameObject& marker = engine.world().createObject("HitMarker", &hud);
        marker.setActive(false);
        GameObject& tick = engine.world().createObject("Tick", &marker);
        tick.addComponent<RectTransform>();
        tick.addComponent<Image>();
        GameObject& prompt = engine.world().createObject("Reload", &hud);
        prompt.setActive(false);
        GameObject& edge = engine.world().createObject("Edge", &hud);
        edge.addComponent<RectTransform>();
        auto& f = hud.addComponent<CombatFeedback>();
        f.hitMarker = &marker;
        f.reloadPrompt = &prompt;
        // One image is enough: the component still works out a strength for each of the four
        // directions, and the direction test reads those through edgeAlpha(edge) instead of from
        // image colours.
        f.edges = {&edge.addComponent<Image>()};
        return f;
    }
};

TEST_F(CombatFeedbackTest, AHitOnAnEnemyShowsAMarkerAndAHeadShotADistinctOne) {
    struct Case {
        const char* what;
        int layer;
        const char* tag;
        bool marker, head;
    };
    // The layer decides whether a marker appears and the tag decides which kind: EnemyLayer alone
    // gives the plain marker, EnemyLayer with EnemyHead gives the head-shot one, and layer 0 gives
    // none.
    const Case cases[] = {
        {"a body", EnemyLayer, "", true, false},
        {"a head", EnemyLayer, "EnemyHead", true, true},
        {"a crate", 0, "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the clear, the target and player of the previous case would still stand in the
        // line of fire.
        engine.world().clear();
        ground();
        // The target hangs at eye height straight ahead, so a level shot reaches it without any
        // aiming.
        target("Thing", {0.0f, EyeHeight, -10.0f}, c.layer).gameObject().setTag(c.tag);
        const PlayerRig rig = player({"rifle"});
        CombatFeedback& f = feedback();
        play(2, Frame);
        EXPECT_FALSE(f.showsHit());
        rig.input->fire = true;
        play(1, Frame);
        rig.input->fire = false;
        play(1, Frame);  // seen by the HUD within a frame of the shot
        EXPECT_EQ(f.showsHit(), c.marker);
        EXPECT_EQ(f.showsHeadShot(), c.head);
        EXPECT_EQ(f.hitMarker->activeSelf(), c.marker);
        if (c.marker) {
            // This relies on the tick being the first child that feedback() puts under the marker.
            const Image* tick = f.hitMarker->children().front()->getComponent<Image>();
            EXPECT_EQ(tick->color, c.head ? f.headShotColor : f.hitColor);
            EXPECT_FLOAT_EQ(f.hitMarker->localScale().x, c.head ? f.headShotScale : 1.0f);
        }
        run(0.3f);
        EXPECT_FALSE(f.showsHit()) << "the marker is gone a moment later";
        EXPECT_FALSE(f.hitMarker->activeSelf());
    }
}

TEST_F(CombatFeedbackTest, BeingHurtFlashesTheEdgesAndLowHealthPulsesThem) {
    const PlayerRig rig = player({"rifle"});
    CombatFeedback& f = feedback();
    play(2, Frame);
    EXPECT_EQ(f.edgeAlpha(), 0.0f);
    rig.health->damage(10.0f, nullptr, false);
    play(1, Frame);
    EXPECT_GT(f.edgeAlpha(), 0.5f) << "the flash starts strong";
    // The image must carry the same alpha the component reports, so the later checks can read
    // edgeAlpha() alone.
    EXPECT_FLOAT_EQ(f.edges.front()->color.a, f.edgeAlpha());
    run(0.6f);
    EXPECT_EQ(f.edgeAlpha(), 0.0f) << "and fades at 90 health";

    rig.health->damage(70.0f, nullptr, false);  // 20 left
    // The second hit flashes too. Waiting as long as the first flash needed to fade leaves the
    // low-health pulse as the one thing being measured.
    run(0.6f);
    // The extremes start at the opposite ends of the range, so the first sample replaces both.
    // Sampling frame by frame finds the peak and the trough wherever the pulse happens to be.
    float brightest = 0.0f, darkest = 1.0f;
    for (int i = 0; i < 60; ++i) {
        play(1, Frame);
        brightest = std::max(brightest, f.edgeAlpha());
        darkest = std::min(darkest, f.edgeAlpha());
    }
    EXPECT_GT(brightest, 0.25f) << "under a quarter of health the edges pulse";
    EXPECT_LT(darkest, 0.05f);
}

TEST_F(CombatFeedbackTest, TheFlashIsStrongestOnTheEdgeTowardTheShooter) {
    struct Case {
        const char* what;
        glm::vec3 shooter;  // the player stands at the origin, facing -Z
        int strongest;      // 0 top, 1 bottom, 2 left, 3 right
    };
    // Facing -Z puts -X on the left, so a shooter at (-10, 0, 0) must make edge 2 more than twice
    // as strong as edges 0, 1 and 3.
    const Case cases[] = {{"ahead", {0.0f, 0.0f, -10.0f}, 0},
                          {"behind", {0.0f, 0.0f, 10.0f}, 1},
                          {"to the left", {-10.0f, 0.0f, 0.0f}, 2},
                          {"to the right", {10.0f, 0.0f, 0.0f}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.world().clear();
        const PlayerRig rig = player({"rifle"});
        CombatFeedback& f = feedback();
        GameObject& shooter = engine.world().createObject("Shooter");
        shooter.setPosition(c.shooter);
        play(2, Frame);
        rig.health->damage(10.0f, &shooter, false);
        play(1, Frame);
        for (int edge = 0; edge < 4; ++edge)
            if (edge != c.strongest) {
                EXPECT_GT(f.edgeAlpha(c.strongest), f.edgeAlpha(edge) * 2.0f) << "edge " << edge;
            }
    }
}

TEST_F(CombatFeedbackTest, AnEmptyMagazineShowsTheReloadPromptAndAutoReloadIsASetting) {
    struct Case {
        const char* what;
        bool stored;
        int autoReload;
        bool reloadsOnPull;
    };
    // A missing AutoReload key counts as on. The 0 in the first row is never written, because
    // stored is false there.
    const Case cases[] = {{"never set", false, 0, true}, {"on", true, 1, true}, {"off", true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.world().clear();
        store->deleteAll();
        // deleteAll also removes the manual-fire setting made in the constructor. It is written
        // again before the player is built, so that each shot still comes from the test.
        store->setString("isManualShoot", "YES");
        if (c.stored) store->setInt("AutoReload", c.autoReload);
        ground();
        const PlayerRig rig = player({"rifle"});
        CombatFeedback& f = feedback();
        play(1, Frame);
        // Five separate pulls use up the rifle's magazine; the trigger is released between them so
        // that each counts as a new pull.
        for (int shot = 0; shot < 5; ++shot) {
            rig.input->fire = true;
            run(0.15f);
            rig.input->fire = false;
            play(1, Frame);
        }
        // An assertion that stops the test, since the prompt and reload checks mean nothing with
        // rounds left.
        ASSERT_EQ(rig.weapon().bulletsLeft(), 0);
        EXPECT_TRUE(f.reloadPrompt->activeSelf()) << "RELOAD at 0 rounds";
        rig.input->fire = true;  // a pull on the empty magazine
        play(1, Frame);
        rig.input->fire = false;
        play(1, Frame);
        EXPECT_EQ(rig.weapon().isReloading(), c.reloadsOnPull);
        // The prompt gives way once a reload is running. With auto reload off, the pull starts
        // nothing and the prompt stays.
        EXPECT_EQ(f.reloadPrompt->activeSelf(), !c.reloadsOnPull);
    }
}

}  // namespace
}  // namespace aegis::game::testing
