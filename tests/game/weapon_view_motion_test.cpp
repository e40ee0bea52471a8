// The gun's motion in the player's hands: the bob and the recoil die away to the idle pose once their
// cause stops, the idle sway stays small, and the reload dips the gun and brings it back by the end.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "game/player/view_model_motion.h"

namespace aegis::game::testing {
namespace {

// Steps ViewModelMotion at a fixed sixtieth of a second and judges the ViewModelPose that each
// step returns. Two of the tests run a disturbed motion beside an untouched one for the same
// number of steps, because the idle gun sways too and only the difference between them shows what
// the cause did. The other two read one motion's poses against fixed bounds or limits from a
// default ViewModelTuning. A kick is given to the motion between steps, while speed, aiming and
// reload travel in the frame passed to step.
constexpr float Frame = 1.0f / 60.0f;

void expectSamePose(const ViewModelPose& got, const ViewModelPose& rest, float tolerance) {
    EXPECT_NEAR(glm::length(got.offset - rest.offset), 0.0f, tolerance);
    EXPECT_NEAR(glm::length(got.eulerDegrees - rest.eulerDegrees), 0.0f, tolerance * 100.0f);
    EXPECT_NEAR(got.cameraKickDegrees, rest.cameraKickDegrees, tolerance * 100.0f);
}

TEST(ViewModelMotion, BobAndRecoilDieAwayToTheIdlePose) {
    struct Case {
        const char* what;
        // What happens on frame i of the first two seconds (the stirred motion only).
        std::function<void(ViewModelMotion&, ViewModelFrame&, int)> stir;
        float restSeconds;  // after which the stirred motion must be back at the idle one
    };
    const Case cases[] = {
        {"walking", [](ViewModelMotion&, ViewModelFrame& f, int) { f.speed = 4.0f; }, 1.5f},
        {"sprinting", [](ViewModelMotion&, ViewModelFrame& f, int) { f.speed = 7.0f; }, 1.5f},
        {"a burst of fire",
         [](ViewModelMotion& m, ViewModelFrame&, int i) {
             // Kicks on frames 0, 6, 12 and so on to 114, which is twenty shots at ten a second.
             if (i % 6 == 0) m.kick(1.0f);
         },
         1.0f},
        {"a shotgun blast",
         [](ViewModelMotion& m, ViewModelFrame&, int i) {
             // Frame 100 of 120, so the kick has only twenty steps to fade before the rest period
             // starts.
             if (i == 100) m.kick(4.0f);
         },
         1.0f},
        {"running while firing",
         [](ViewModelMotion& m, ViewModelFrame& f, int i) {
             f.speed = 5.0f;
             if (i % 5 == 0) m.kick(0.7f);
         },
         1.5f},
        {"zoomed in and out", [](ViewModelMotion&, ViewModelFrame& f, int) { f.aiming = true; }, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewModelMotion stirred, idle;
        bool moved = false;
        for (int i = 0; i < 120; ++i) {
            ViewModelFrame f{Frame};
            c.stir(stirred, f, i);
            const ViewModelPose a = stirred.step(f);
            const ViewModelPose b = idle.step(ViewModelFrame{Frame});
            // Latches once any frame is more than 0.003 from the idle pose. Without it, a cause
            // that did nothing would pass the comparison after the rest.
            moved = moved || glm::length(a.offset - b.offset) > 0.003f;
        }
        EXPECT_TRUE(moved) << "the cause shows on the gun";
        ViewModelPose a, b;
        // Both motions take the same steps, about 90 for 1.5 s, so their idle sway stays in phase.
        // Only the last pair of poses is compared.
        for (int i = 0; i < static_cast<int>(c.restSeconds / Frame); ++i) {
            a = stirred.step(ViewModelFrame{Frame});
            b = idle.step(ViewModelFrame{Frame});
        }
        expectSamePose(a, b, 1e-4f);
    }
}

TEST(ViewModelMotion, RecoilKicksTheGunBackAndUpAndTheViewALittleAndNeverRunsAway) {
    ViewModelMotion motion;
    motion.kick(2.0f);
    const ViewModelPose kicked = motion.step(ViewModelFrame{Frame});
    EXPECT_GT(kicked.offset.z, 0.015f) << "back toward the eyes";
    EXPECT_GT(kicked.eulerDegrees.x, 4.0f) << "muzzle up";
    EXPECT_GT(kicked.cameraKickDegrees, 0.3f);
    EXPECT_LT(kicked.cameraKickDegrees, 2.0f) << "the view moves less than the gun";
    // No step comes between these kicks, so nothing can fade and only a limit can keep the sum of
    // 3000 down to maxKick.
    for (int i = 0; i < 600; ++i) motion.kick(5.0f);  // a stuck trigger on a wild gun
    const ViewModelPose held = motion.step(ViewModelFrame{Frame});
    EXPECT_LE(motion.kickDegrees(), ViewModelTuning{}.maxKick);
    EXPECT_LE(held.cameraKickDegrees, ViewModelTuning{}.maxKick * ViewModelTuning{}.cameraShare);
    // Arithmetic on NaN gives NaN, so one let into the recoil would spoil the poses after it.
    motion.kick(std::nanf(""));
    EXPECT_TRUE(std::isfinite(motion.step(ViewModelFrame{Frame}).offset.z)) << "a bad kick is ignored";
}

TEST(ViewModelMotion, TheBobGrowsWithSpeedAndTheIdleSwayStaysSmall) {
    // Gives the largest sideways offset to either side over 600 steps, ten seconds, from a fresh
    // motion.
    const auto widest = [](float speed, bool grounded) {
        ViewModelMotion motion;
        float most = 0.0f;
        for (int i = 0; i < 600; ++i) {
            ViewModelFrame f{Frame, speed, grounded};
            most = std::max(most, std::fabs(motion.step(f).offset.x));
        }
        return most;
    };
    const float still = widest(0.0f, true), walk = widest(4.0f, true), sprint = widest(7.0f, true);
    EXPECT_GT(still, 0.001f) << "the gun breathes at rest";
    // The 1e-6 leaves room for float rounding when the sway reaches its full width.
    EXPECT_LE(still, ViewModelTuning{}.swayMetres + 1e-6f);
    EXPECT_GT(walk, 2.0f * still);
    EXPECT_GT(sprint, walk);
    EXPECT_NEAR(widest(4.0f, false), still, 1e-3f) << "no steps in the air";
}

TEST(ViewModelMotion, TheReloadDipsTheGunAndBringsItBackOverTheReload) {
    struct Case {
        float fraction, dip;
    };
    // The dip is full from 0.2 to 0.8 of the reload and half at 0.1 and 0.9. A negative fraction
    // and NaN give none.
    const Case cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.1f, 0.5f}, {0.2f, 1.0f},         {0.5f, 1.0f},
                          {0.8f, 1.0f},  {0.9f, 0.5f}, {1.0f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fraction);
        EXPECT_NEAR(reloadDip(c.fraction), c.dip, 1e-4f);
        // Against the idle gun of the same moment, the reload lowers it by its share of the full dip.
        ViewModelMotion reloading, idle;
        ViewModelFrame f{Frame};
        f.reloadFraction = c.fraction;
        // One step from a fresh motion must show the whole share, so the dip follows the fraction
        // at once and does not ease in.
        const ViewModelPose a = reloading.step(f);
        const ViewModelPose b = idle.step(ViewModelFrame{Frame});
        // Idle minus reloading, because the gun goes down; the pitch below is subtracted the other
        // way, because it goes up. At 0.1 both differences are half their tuning value.
        EXPECT_NEAR(b.offset.y - a.offset.y, c.dip * ViewModelTuning{}.reloadDipMetres, 1e-4f);
        EXPECT_NEAR(a.eulerDegrees.x - b.eulerDegrees.x, c.dip * ViewModelTuning{}.reloadPitchDegrees, 1e-2f);
    }
}

}  // namespace
}  // namespace aegis::game::testing
