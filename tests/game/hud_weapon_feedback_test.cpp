// The HUD's weapon feedback: the arc toward whoever shot the player, the reload ring and the scope.
#include <cmath>

#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/damage_arc.h"
#include "game/hud/damage_direction.h"
#include "game/hud/reload_ring.h"
#include "game/hud/scope_overlay.h"
#include "tests/game/player_test_range.h"

namespace aegis::game::testing {
namespace {

// Checks the HUD's answers to being shot at, reloading and zooming. It starts with the plain
// function that turns a player's position and facing and a shooter's position into a clockwise
// bearing. The fixture tests then put DamageArc, ReloadRing and ScopeOverlay next to a player rig,
// cause damage or set the rig's input, play frames and compare bearing, opacity, fill and
// visibility. Bearings wrap at 360, so their differences are brought into -180 to 180 before they
// are compared with zero.
TEST(DamageDirection, TheBearingIsWhereTheShooterStandsFromTheWayThePlayerLooks) {
    struct Case {
        const char* what;
        glm::vec3 forward;  // the way the player faces
        glm::vec3 shooter;  // the player stands at the origin
        float bearing;      // clockwise from ahead
    };
    // The shooters at heights 1 and 3 and the raised forward vector show that only the horizontal
    // part counts.
    const Case cases[] = {
        {"ahead", {0, 0, -1}, {0, 1, -10}, 0.0f},
        {"to the right", {0, 0, -1}, {8, 0, 0}, 90.0f},
        {"behind", {0, 0, -1}, {0, 3, 12}, 180.0f},
        {"to the left", {0, 0, -1}, {-5, 0, 0}, 270.0f},
        {"ahead and to the left", {0, 0, -1}, {-5, 0, -5}, 315.0f},
        {"ahead, facing +X", {1, 0, 0}, {6, 0, 0}, 0.0f},
        {"behind, facing +X", {1, 0, 0}, {-6, 0, 0}, 180.0f},
        {"to the left, facing +X", {1, 0, 0}, {0, 0, -4}, 270.0f},
        {"looking up does not change it", {0, 0.8f, -0.6f}, {7, 0, 0}, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bearing = bearingToward({0, 0, 0}, c.forward, c.shooter);
        ASSERT_TRUE(bearing);
        // Keeps angles on either side of north close together. A result of 359.99 for an expected
        // 0 gives 899.99, then 179.99 after fmod, then -0.01.
        EXPECT_NEAR(std::fmod(*bearing - c.bearing + 540.0f, 360.0f) - 180.0f, 0.0f, 0.01f);
    }
    // Both stand at x 1 and z 1, so nothing is left of the direction once height is ignored, and
    // the result is empty.
    EXPECT_FALSE(bearingToward({1, 0, 1}, {0, 0, -1}, {1, 5, 1})) << "straight above: no way to point";
}

class WeaponFeedbackTest : public PlayerRange {
protected:
    // The feedback components are added to the returned object afterwards, so the image they drive
    // is already there.
    GameObject& hudImage(const std::string& name) {
        GameObject& o = engine.world().createObject(name);
        o.addComponent<RectTransform>();
        o.addComponent<Image>();
        return o;
    }
};

TEST_F(WeaponFeedbackTest, TheArcPointsAtTheShooterFromFrontLeftAndBehindAndFades) {
    const PlayerRig rig = player({});
    GameObject& shooter = engine.world().createObject("Shooter");
    GameObject& arcObject = hudImage("DamageArc");
    DamageArc& arc = arcObject.addComponent<DamageArc>();
    Image& image = *arcObject.getComponent<Image>();
    play(2, Frame);
    EXPECT_FLOAT_EQ(arc.opacity(), 0.0f);
    struct Case {
        const char* what;
        glm::vec3 at;
        float bearing;
    };
    const Case cases[] = {{"front", {0, 1, -10}, 0.0f}, {"left", {-10, 1, 0}, 270.0f}, {"behind", {0, 1, 10}, 180.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shooter.setPosition(c.at);
        rig.health->damage(5.0f, &shooter, false);
        play(1, Frame);
        EXPECT_NEAR(arc.bearing(), c.bearing, 0.5f);
        // One frame after the hit the arc may have faded by less than a fifth of its full alpha.
        EXPECT_GT(image.color.a, 0.8f * arc.alpha);
        EXPECT_NEAR(image.fillAmount(), arc.arcDegrees / 360.0f, 1e-4f);
        // The fill runs clockwise from twelve o'clock: its middle is the bearing.
        const float turn = arcObject.localEulerAngles().z;
        // Turning by z runs counterclockwise, so it is subtracted from half the arc. fmod keeps
        // the sign of its first operand, hence the 900, two turns and a half. With a 60 degree
        // arc, a turn of 120 and a bearing of 270: 30 - 120 - 270 + 900 = 540, then 180, then 0.
        EXPECT_NEAR(std::fmod(arc.arcDegrees * 0.5f - turn - c.bearing + 900.0f, 360.0f) - 180.0f, 0.0f, 0.5f);
        // Runs past the whole fade, so the next direction starts from an invisible arc.
        run(arc.fadeSeconds + 0.1f);
        EXPECT_FLOAT_EQ(image.color.a, 0.0f) << "faded";
    }
}

TEST_F(WeaponFeedbackTest, TurningTowardTheShooterSwingsTheArcUp) {
    const PlayerRig rig = player({});
    GameObject& shooter = engine.world().createObject("Shooter");
    shooter.setPosition({10, 1, 0});  // to the right
    DamageArc& arc = hudImage("DamageArc").addComponent<DamageArc>();
    play(2, Frame);
    rig.health->damage(5.0f, &shooter, false);
    play(1, Frame);
    EXPECT_NEAR(arc.bearing(), 90.0f, 0.5f);
    // Dividing by the sensitivity asks for a turn of exactly 90 degrees, which brings a shooter on
    // the right straight ahead.
    rig.input->lookX = 90.0f / rig.movement->lookSensitivity();
    play(1, Frame);
    EXPECT_NEAR(std::fmod(arc.bearing() + 180.0f, 360.0f) - 180.0f, 0.0f, 1.0f) << "now ahead";
    // The player now faces +X, so an arc that followed the shooter to this spot would swing to
    // 180.
    shooter.setPosition({-10, 1, 0});
    play(1, Frame);
    EXPECT_NEAR(std::fmod(arc.bearing() + 180.0f, 360.0f) - 180.0f, 0.0f, 1.0f)
        << "it keeps to where the shot came from";
}

TEST_F(WeaponFeedbackTest, TheReloadRingFillsOverTheReloadAndThenGoes) {
    // With a reload of 2 seconds, the fills expected below are 1.0 / 2 = 0.5 and 1.9 / 2 = 0.95.
    // At 2.1 seconds the ring must be gone.
    addWeapon("rifle").reloadTime = 2.0f;
    store->setString("isManualShoot", "YES");
    const PlayerRig rig = player({"rifle"});
    GameObject& ringObject = hudImage("ReloadRing");
    Image& image = *ringObject.getComponent<Image>();
    image.type = ImageType::Filled;
    ReloadRing& ring = addConfigured<ReloadRing>(ringObject, [&](ReloadRing& r) { r.ring = &image; });
    play(2, Frame);
    EXPECT_FALSE(image.enabled()) << "no ring with a full magazine";
    // A shot comes first, so the magazine is no longer full when the reload is asked for.
    rig.input->fire = true;
    play(1, Frame);
    rig.input->fire = false;
    rig.input->reload = true;
    play(1, Frame);
    rig.input->reload = false;
    run(1.0f);
    EXPECT_TRUE(image.enabled());
    EXPECT_NEAR(image.fillAmount(), 0.5f, 0.03f);
    run(0.9f);
    EXPECT_NEAR(image.fillAmount(), 0.95f, 0.03f);
    run(0.2f);
    EXPECT_FALSE(image.enabled()) << "reloaded";
    // Only the image is switched off. The component has to stay active, or it would not notice
    // another reload.
    EXPECT_TRUE(ring.isActiveAndEnabled()) << "and still watching for the next reload";
}

TEST_F(WeaponFeedbackTest, TheScopeShowsOnlyThroughAScopeAndHidesTheCrosshairMeanwhile) {
    // Slot 0 zooms to 15 degrees and counts as a scope, while slot 1 stops at 40 and does not.
    addWeapon("sniper").zoomFieldOfView = 15.0f;
    addWeapon("carbine").zoomFieldOfView = 40.0f;
    const PlayerRig rig = player({"sniper", "carbine"});
    GameObject& view = engine.world().createObject("ScopeView");
    view.setActive(false);
    GameObject& crosshair = engine.world().createObject("Crosshair");
    GameObject& holder = engine.world().createObject("Scope");
    ScopeOverlay& scope = addConfigured<ScopeOverlay>(holder, [&](ScopeOverlay& s) {
        s.overlay = &view;
        s.hidden = {&crosshair};
    });
    play(2, Frame);
    struct Step {
        int slot;
        bool zoom, scoped;
    };
    // The carbine's zoom comes between two scoped steps, so the overlay must stay away for it and
    // still come back for the sniper. After each unzoomed step the crosshair has to be visible
    // again.
    const Step steps[] = {{0, true, true}, {0, false, false}, {1, true, false}, {0, true, true}, {0, false, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "slot " << s.slot << (s.zoom ? " zoomed" : ""));
        rig.weapons->setFirstWeaponSlot(s.slot);
        rig.input->zoom = s.zoom;
        play(2, Frame);
        EXPECT_EQ(scope.showsScope(), s.scoped);
        EXPECT_EQ(view.activeSelf(), s.scoped);
        EXPECT_EQ(crosshair.activeSelf(), !s.scoped);
    }
}

}  // namespace
}  // namespace aegis::game::testing
