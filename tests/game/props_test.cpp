// The scene props: how far each has moved or what it shows after some frames, the sound that follows
// the sound setting, the gradient's colours and the frame-rate read-out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/input/screen.h"
#include "engine/render/light.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/props/fps_display.h"
#include "game/props/gradient.h"
#include "game/props/gun_rotation_controller.h"
#include "game/props/light_flicker.h"
#include "game/props/play_sounds.h"
#include "game/props/rotate_around.h"
#include "game/props/rotate_fan.h"
#include "game/props/time_scale_setter.h"
#include "game/state/stored_keys.h"
#include "tests/game/game_test_fixture.h"

namespace aegis::game {
namespace {

class PropsTest : public testing::GameTest {
protected:
    PropsTest() { Log::setEcho(false); }
};

// Degrees an object has turned about `axis` from where it started (the turns here stay below 180).
float turnedAbout(const GameObject& object, glm::vec3 axis) {
    const glm::quat q = object.localRotation();
    // For a unit axis the dot product is sin(a/2) and w is cos(a/2), so atan2 gives half the angle
    // with its sign. A turn of 120 degrees has 0.866 and 0.5, which gives 60, doubled to 120.
    return glm::degrees(2.0f * std::atan2(glm::dot(glm::vec3(q.x, q.y, q.z), axis), q.w));
}

TEST_F(PropsTest, EachPropAfterSomeFrames) {
    struct Case {
        const char* what;
        int frames;
        float frameSeconds;
        float timeScale;
        // The measure keeps a reference to the prop or its component, so it may be called only
        // while the prop is alive.
        std::function<std::function<float()>(GameObject&)> set;  // sets the prop up, gives the measure
        float expected;
        float tolerance;
    };
    const Case cases[] = {
        {"fan at speed 2 for a second at 60 frames a second turns 120 degrees", 60, 1.0f / 60.0f, 1.0f,
         [](GameObject& o) {
             // The speed is degrees per frame: 2 over 60 frames makes 120. The next case has half
             // the frames in the same second and so half the turn.
             o.addComponent<RotateFan>().speed = 2.0f;
             return [&o] { return turnedAbout(o, {0, 0, 1}); };
         },
         120.0f, 0.01f},
        {"the same fan for a second at 30 frames a second turns 60", 30, 1.0f / 30.0f, 1.0f,
         [](GameObject& o) {
             o.addComponent<RotateFan>().speed = 2.0f;
             return [&o] { return turnedAbout(o, {0, 0, 1}); };
         },
         60.0f, 0.01f},
        {"a paused fan still turns: its step is per frame", 10, 1.0f / 60.0f, 0.0f,
         [](GameObject& o) {
             // Frame time is zero at time scale 0, yet 10 steps of 3 degrees still add up to 30.
             o.addComponent<RotateFan>().speed = 3.0f;
             return [&o] { return turnedAbout(o, {0, 0, 1}); };
         },
         30.0f, 0.01f},
        {"showcase weapon turns 60 degrees in a second at 60 frames a second", 60, 1.0f / 60.0f, 1.0f,
         [](GameObject& o) {
             // No speed is set, so this also fixes the default of 60 degrees a second. The step
             // scales with frame time: 1 degree at 60 frames a second, 2 at 30.
             o.addComponent<GunRotationcontroller>();
             return [&o] { return turnedAbout(o, {0, 1, 0}); };
         },
         60.0f, 0.01f},
        {"and 60 at 30 frames a second", 30, 1.0f / 30.0f, 1.0f,
         [](GameObject& o) {
             o.addComponent<GunRotationcontroller>();
             return [&o] { return turnedAbout(o, {0, 1, 0}); };
         },
         60.0f, 0.01f},
        {"showcase weapon holds still while paused", 30, 1.0f / 30.0f, 0.0f,
         [](GameObject& o) {
             o.addComponent<GunRotationcontroller>();
             return [&o] { return turnedAbout(o, {0, 1, 0}); };
         },
         0.0f, 1e-4f},
        {"orbit of 90 degrees a second: a quarter turn in a second brings +x round to -z", 30, 1.0f / 30.0f, 1.0f,
         [](GameObject& o) {
             GameObject& centre = o.world()->createObject("Centre");
             centre.setPosition({5, 0, 5});
             // The offset from the centre is (2, 1, 0). A quarter turn about the vertical makes it
             // (0, 1, -2), which puts the prop at (5, 1, 3) with its height kept.
             o.setPosition({7, 1, 5});
             // Inactive until Target and Speed are set, because the orbit reads its centre on
             // waking.
             o.setActive(false);
             auto& orbit = o.addComponent<RotateAround>();
             orbit.Target = &centre;
             orbit.Speed = 90.0f;
             o.setActive(true);
             centre.setPosition({100, 0, 0});  // the point was taken when the orbit woke
             // The distance to the expected end point lets one number near zero check all three
             // coordinates.
             return [&o] { return glm::length(o.position() - glm::vec3(5, 1, 3)); };
         },
         0.0f, 1e-3f},
        {"the orbiting object faces along its turn", 30, 1.0f / 30.0f, 1.0f,
         [](GameObject& o) {
             o.setActive(false);
             // No Target is given; only the facing is measured, so where the orbit's centre lies
             // does not matter.
             o.addComponent<RotateAround>().Speed = 90.0f;
             o.setActive(true);
             return [&o] { return turnedAbout(o, {0, 1, 0}); };
         },
         90.0f, 0.01f},
        {"frame-rate read-out smooths 1/60 s frames from nothing: one frame brings a tenth", 1, 1.0f / 60.0f, 1.0f,
         [](GameObject& o) {
             // Each frame closes a tenth of the gap to the latest frame time, so from 0 the first
             // frame gives 0.1 of 1/60.
             auto& fps = o.addComponent<FPSDisplay>();
             return [&fps] { return fps.smoothedFrameTime(); };
         },
         0.1f / 60.0f, 1e-6f},
        {"and after 200 frames it reads the frame time, paused or not", 200, 1.0f / 60.0f, 0.0f,
         [](GameObject& o) {
             // After 200 frames the gap left is 0.9 to the power 200, far below the tolerance.
             // Time scale 0 shows that real frame time is what gets measured.
             auto& fps = o.addComponent<FPSDisplay>();
             return [&fps] { return fps.smoothedFrameTime(); };
         },
         1.0f / 60.0f, 1e-6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& prop = engine.world().createObject("Prop");
        const auto measure = c.set(prop);
        engine.clock().setTimeScale(c.timeScale);
        play(c.frames, c.frameSeconds);
        EXPECT_NEAR(measure(), c.expected, c.tolerance);
        engine.world().destroy(prop);
        // Restored before the extra frame, so a paused case does not leave the clock stopped for
        // the next one.
        engine.clock().setTimeScale(1.0f);
        play(1);
    }
}

TEST_F(PropsTest, LampsFlickerWithinTheirRangeByNoiseOverGameTimeEachFromItsOwnSeed) {
    std::vector<Lightflicker*> flickers;
    std::vector<Light*> lights;
    for (int i = 0; i < 2; ++i) {
        GameObject& lamp = engine.world().createObject("Lamp" + std::to_string(i));
        lights.push_back(&lamp.addComponent<Light>());
        // The range is set while the lamp is inactive, so the flicker wakes with its final limits.
        lamp.setActive(false);
        auto& flicker = lamp.addComponent<Lightflicker>();
        flicker.minFlickerIntensity = 0.5f;
        flicker.maxFlickerIntensity = 2.5f;
        flickers.push_back(&flicker);
        lamp.setActive(true);
    }
    EXPECT_NE(flickers[0]->seed(), flickers[1]->seed());
    // Both start outside the range on the wrong side, so the first intensity read replaces them.
    float lowest = 10.0f, highest = -10.0f;
    for (int frame = 0; frame < 300; ++frame) {
        play(1);
        const float t = static_cast<float>(engine.clock().time());
        for (std::size_t i = 0; i < 2; ++i) {
            // Works out the intensity independently from the lamp's seed and the clock after the
            // frame: noise of 0.25 would give 0.5 + 0.25 * 2 = 1.0. The flicker must therefore use
            // this same game time, not a timer of its own.
            const float expected = math::lerp(0.5f, 2.5f, math::perlinNoise(flickers[i]->seed(), t));
            ASSERT_NEAR(lights[i]->intensity, expected, 1e-5f) << "frame " << frame;
            lowest = std::min(lowest, lights[i]->intensity);
            highest = std::max(highest, lights[i]->intensity);
        }
    }
    EXPECT_GE(lowest, 0.5f);
    EXPECT_LE(highest, 2.5f);
    EXPECT_GT(highest - lowest, 0.3f) << "it wavers";

    engine.clock().setTimeScale(0.0f);
    const float held = lights[0]->intensity;
    play(10);
    // Exact equality is right here: the same seed and the same time give the same noise.
    EXPECT_EQ(lights[0]->intensity, held) << "game time stands still, so does the noise";
}

TEST_F(PropsTest, TheSoundPlaysOnShowingOnlyWhileTheStoredSoundIsOn) {
    struct Case {
        const char* what;
        std::function<void(MemoryStore&)> store;
        int plays;
    };
    const Case cases[] = {
        {"never set: on", [](MemoryStore&) {}, 1},
        {"Sound 1", [](MemoryStore& s) { s.setInt("Sound", 1); }, 1},
        {"Sound 0", [](MemoryStore& s) { s.setInt("Sound", 0); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the value of the case before, and leaves the key absent for the "never set" case.
        store->deleteKey("Sound");
        c.store(*store);
        GameObject& speaker = engine.world().createObject("Speaker");
        // The source must be assigned before activation, since becoming active is what starts the
        // sound; the count is read without running a frame.
        speaker.setActive(false);
        AudioSource& source = speaker.addComponent<AudioSource>();
        source.clip = std::make_shared<AudioClip>("siren", 1.0);
        speaker.addComponent<playSounds>().audioSource = &source;
        speaker.setActive(true);
        EXPECT_EQ(source.playCount(), c.plays);
        engine.world().destroy(speaker);
        play(1);
    }
}

TEST_F(PropsTest, TheTimeScaleSetterStartsTheClockAgain) {
    engine.clock().setTimeScale(0.0f);
    // Adding the component to an active object is enough; no frame is needed before the scale is 1
    // again.
    engine.world().createObject("Reset").addComponent<TimeScaleSetter>();
    EXPECT_EQ(engine.clock().timeScale(), 1.0f);
}

std::vector<UiEffectVertex> atHeights(std::initializer_list<float> heights) {
    std::vector<UiEffectVertex> vertices;
    // The grey start colour is in none of the expected results, so a vertex left alone or merely
    // tinted would show up.
    for (const float y : heights) vertices.push_back({{0.0f, y}, {0.3f, 0.3f, 0.3f, 1.0f}});
    return vertices;
}

TEST_F(PropsTest, TheGradientBlendsFromBottomToTopAndAFlatGraphicTakesTheMiddle) {
    Gradient& gradient = engine.world().createObject("Panel").addComponent<Gradient>();
    EXPECT_EQ(gradient.topColor, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(gradient.bottomColor, glm::vec4(0, 0, 0, 1));
    gradient.topColor = {1.0f, 0.0f, 0.0f, 1.0f};
    gradient.bottomColor = {0.0f, 0.0f, 1.0f, 0.0f};

    // The heights are out of order, so the lowest and highest must be searched for, not taken from
    // the ends. At 150 the fraction is 50 / 200 = 0.25: red and alpha are 63.75, rounded to 64,
    // and blue 191.25, rounded to 191.
    auto tall = atHeights({100, 300, 150, 200});
    gradient.modifyMesh(tall);
    EXPECT_EQ(tall[0].color, glm::vec4(0, 0, 1, 0));
    EXPECT_EQ(tall[1].color, glm::vec4(1, 0, 0, 1));
    // A quarter of the way up: each channel a quarter on, in 8-bit steps.
    EXPECT_EQ(tall[2].color, glm::vec4(64, 0, 191, 64) / 255.0f);
    // Halfway is 127.5 of 255 and becomes 128 whether the channel rises or falls, so red and blue
    // come out equal.
    EXPECT_EQ(tall[3].color, glm::vec4(128, 0, 128, 128) / 255.0f);

    // With no height to divide by, the fraction counts as one half, which gives the same colour as
    // the middle vertex above.
    auto flat = atHeights({40, 40, 40});
    gradient.modifyMesh(flat);  // top equals bottom: no division by zero
    for (const UiEffectVertex& vertex : flat) EXPECT_EQ(vertex.color, glm::vec4(128, 0, 128, 128) / 255.0f);

    std::vector<UiEffectVertex> none;
    // An empty mesh has no first vertex to start the height search from and must come back empty.
    gradient.modifyMesh(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(PropsTest, TheFrameRateReadOutShowsBehindItsSettingAtTheTopLeft) {
    Screen& screen = engine.service<Screen>() ? *engine.service<Screen>() : engine.install(std::make_unique<Screen>());
    ASSERT_TRUE(screen.setSize(1920, 1080));
    GameObject& canvas = engine.world().createObject("Canvas");
    canvas.addComponent<Canvas>().matchWidthOrHeight = 1.0f;  // 1080 high: 1.5 pixels a unit
    GameObject& line = engine.world().createObject("Readout", &canvas);
    // Inactive until the rect, the text and the read-out are all there, so the read-out wakes with
    // its neighbours in place.
    line.setActive(false);
    auto& rect = line.addComponent<RectTransform>();
    Text& text = line.addComponent<Text>();
    FPSDisplay& fps = line.addComponent<FPSDisplay>();
    line.setActive(true);

    play(3, 1.0f / 60.0f);
    EXPECT_FALSE(fps.shown());
    EXPECT_FALSE(text.enabled()) << "off until the setting turns it on";

    store->setInt(StoredKeys::showFpsKey, 1);
    // The read-out is told to look at the setting again after the stored value changes.
    fps.refreshSetting();
    engine.clock().setTimeScale(0.0f);  // paused: the read-out still counts real time
    // Long enough for the smoothing to settle: 1/60 of a second is 16.67 ms, shown as 16.7, and 60
    // frames a second.
    play(200, 1.0f / 60.0f);
    EXPECT_TRUE(text.enabled());
    EXPECT_EQ(text.text, "16.7 ms (60 fps)");
    EXPECT_EQ(FPSDisplay::lineHeightFor(1080), 21);
    // The line height is in screen pixels but the font size is in canvas units: 21 / 1.5 = 14.
    EXPECT_EQ(text.fontSize, 14) << "21 pixels in units of 1.5 pixels";
    const auto screenRect = rect.screenRect();
    ASSERT_TRUE(screenRect);
    // The line spans the full width, with y counted upwards: its top edge is at 1080 and its
    // bottom edge at 1059.
    EXPECT_NEAR(screenRect->min.x, 0.0f, 1e-3f);
    EXPECT_NEAR(screenRect->max.x, 1920.0f, 1e-3f);
    EXPECT_NEAR(screenRect->max.y, 1080.0f, 1e-3f);
    EXPECT_NEAR(screenRect->max.y - screenRect->min.y, 21.0f, 1e-3f);
    EXPECT_EQ(text.color, glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));

    EXPECT_EQ(FPSDisplay::readout(0.0f), "0.0 ms (0 fps)") << "nothing timed yet: no endless rate";
    EXPECT_EQ(FPSDisplay::readout(0.05f), "50.0 ms (20 fps)");
}

}  // namespace
}  // namespace aegis::game
