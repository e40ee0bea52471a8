// Fingers reported between frames become the frame's touches; the mouse is reported the same way.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/install_pointer_input.h"
#include "engine/input/mouse.h"
#include "engine/input/touch_input.h"

namespace aegis {
namespace {

// Feeds finger and mouse reports to TouchInput and Mouse, calls beginFrame, and reads what the
// frame then shows. The first test is a table: each case lists the reports made before each frame
// and the text that describe must give after it. The others check deltas, bad indices, free finger
// ids and mouse buttons directly. In the last test an Engine with installed pointer input starts
// the frames, in place of direct calls to beginFrame.
constexpr double frameSeconds = 0.02;

// One frame's touches written compactly: "0:Moved(110,100)".
std::string describe(const TouchInput& input) {
    // Indexed by the number of the phase, so the names must stand in the order of the TouchPhase
    // values.
    static const char* const phases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string out;
    for (const Touch& t : input.touches()) {
        // The separator goes only between touches, so a frame without touches gives an empty
        // string, which the cases rely on.
        if (!out.empty()) out += " ";
        // The casts cut coordinates to whole numbers, so a fraction of a pixel would not show in a
        // case.
        out += std::to_string(t.fingerId) + ":" + phases[static_cast<int>(t.phase)] + "(" +
               std::to_string(static_cast<int>(t.position.x)) + "," + std::to_string(static_cast<int>(t.position.y)) +
               ")";
    }
    return out;
}

TEST(TouchInputTest, ReportsBecomeOnePhasePerFingerAndFrame) {
    using Feed = std::function<void(TouchInput&)>;
    struct Case {
        const char* label;
        std::vector<Feed> betweenFrames;  // what is reported before each frame
        std::vector<std::string> frames;  // the touches each frame then shows
    };
    const Feed none = [](TouchInput&) {};
    const Case cases[] = {
        {"down, held, moved, lifted",
         {[](TouchInput& t) {
              t.fingerDown(0, {100, 100});
          },
          none,
          [](TouchInput& t) {
              t.fingerMove(0, {110, 100});
          },
          [](TouchInput& t) {
              // The lift carries its own position: the touch ends at (120,100) although the last
              // move was to (110,100).
              t.fingerUp(0, {120, 100});
          },
          none},
         {"0:Began(100,100)", "0:Stationary(100,100)", "0:Moved(110,100)", "0:Ended(120,100)", ""}},
        {"a tap between two frames begins in one and ends in the next",
         {[](TouchInput& t) {
              t.fingerDown(3, {5, 5});
              // Both reports arrive before the same frame, but a finger shows one phase a frame.
              // Began takes this frame and Ended waits for the next.
              t.fingerUp(3, {5, 5});
          },
          none, none},
         {"3:Began(5,5)", "3:Ended(5,5)", ""}},
        {"several moves between frames: the last position counts; a move back to the start is no move",
         {[](TouchInput& t) {
              t.fingerDown(0, {0, 0});
          },
          [](TouchInput& t) {
              t.fingerMove(0, {10, 0});
              t.fingerMove(0, {30, 40});
          },
          [](TouchInput& t) {
              t.fingerMove(0, {50, 50});
              // Only the last position is compared with the one of the frame before. Both are
              // (30,40), so the finger is Stationary despite the trip to (50,50).
              t.fingerMove(0, {30, 40});
          }},
         {"0:Began(0,0)", "0:Moved(30,40)", "0:Stationary(30,40)"}},
        {"lifted and put down again at once: the new press waits for the next frame",
         {[](TouchInput& t) {
              t.fingerDown(0, {1, 1});
          },
          [](TouchInput& t) {
              t.fingerUp(0, {1, 1});
              // The lift uses up this frame's phase for finger 0, so the press at (9,9) begins one
              // frame later under the same id.
              t.fingerDown(0, {9, 9});
          },
          none},
         {"0:Began(1,1)", "0:Ended(1,1)", "0:Began(9,9)"}},
        {"fingers keep the order they went down in; each is on its own",
         {[](TouchInput& t) {
              t.fingerDown(7, {1, 1});
          },
          [](TouchInput& t) {
              t.fingerDown(2, {2, 2});
              // A cancel brings no position, so the touch ends at its last one, (1,1). Finger 7 is
              // still listed before 2 because it went down first.
              t.fingerCancel(7);
          },
          none},
         {"7:Began(1,1)", "7:Canceled(1,1) 2:Began(2,2)", "2:Stationary(2,2)"}},
        {"moves and lifts of a finger that is not down are ignored",
         {[](TouchInput& t) {
             t.fingerMove(4, {1, 1});
             t.fingerUp(4, {1, 1});
         }},
         {""}},
    };
    for (const Case& c : cases) {
        // A fresh input for each case, so no finger stays down from the case before.
        TouchInput input;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            // Frames past the end of the list run with nothing reported.
            if (i < c.betweenFrames.size()) c.betweenFrames[i](input);
            input.beginFrame(frameSeconds * static_cast<double>(i));
            EXPECT_EQ(describe(input), c.frames[i]) << c.label << ", frame " << i;
        }
    }
}

TEST(TouchInputTest, DeltasAreSinceTheTouchLastChanged) {
    TouchInput input;
    input.fingerDown(0, {100, 100});
    input.beginFrame(0.0);
    // A new touch has no earlier state to differ from, so both its deltas are zero.
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(0, 0));
    EXPECT_EQ(input.touch(0).deltaTime, 0.0f);

    input.fingerMove(0, {104, 97});
    input.beginFrame(0.02);
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(4, -3));
    EXPECT_FLOAT_EQ(input.touch(0).deltaTime, 0.02f);

    // Frames without change do not move the time of the last change, which stays at 0.02. The lift
    // at 0.08 therefore has a deltaTime of 0.06.
    input.beginFrame(0.04);  // resting
    input.beginFrame(0.06);
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(0, 0));
    input.fingerUp(0, {110, 97});
    input.beginFrame(0.08);
    // Measured from the last position, x 104, to the lift at x 110.
    EXPECT_EQ(input.touch(0).deltaPosition, glm::vec2(6, 0));
    EXPECT_FLOAT_EQ(input.touch(0).deltaTime, 0.06f) << "the rest counts: the last change was at 0.02";
}

TEST(TouchInputTest, ABadIndexGivesNoTouchAndSaysSo) {
    Log::setEcho(false);
    // Emptied first, so the message found below must come from this test.
    Log::clear();
    TouchInput input;
    input.beginFrame(0.0);
    // A bad index gives a placeholder with finger id -1 and phase Canceled, so a caller still gets
    // a Touch to read.
    EXPECT_EQ(input.touch(0).fingerId, -1);
    EXPECT_EQ(input.touch(-1).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Log::contains("No touch 0 this frame (there are 0)"));
}

TEST(TouchInputTest, UnusedFingerIdsSkipHeldAndReportedFingers) {
    TouchInput input;
    input.fingerDown(0, {0, 0});
    EXPECT_EQ(input.unusedFingerId(), 1) << "reported, not yet a touch";
    input.beginFrame(0.0);
    input.fingerDown(1, {0, 0});
    input.beginFrame(0.02);
    // Finger 0 is held and finger 1 has just begun, so 2 is the lowest free id.
    EXPECT_EQ(input.unusedFingerId(), 2);
    input.fingerUp(0, {0, 0});
    input.beginFrame(0.04);
    // The id is free again in the very frame in which its touch shows as Ended.
    EXPECT_FALSE(input.isFingerInUse(0)) << "ended this frame";
    EXPECT_EQ(input.unusedFingerId(), 0);
}

TEST(MouseTest, ButtonsArePressedHeldAndReleasedFrameByFrame) {
    Mouse mouse;
    EXPECT_FALSE(mouse.present());
    mouse.moveTo({10, 20});
    mouse.beginFrame();
    EXPECT_TRUE(mouse.present());
    // The first move is measured from the origin, so it counts in full as (10,20).
    EXPECT_EQ(mouse.deltaPosition(), glm::vec2(10, 20));

    mouse.buttonDown(MouseButton::Left, {15, 20});
    // The release is held back a frame, as with a finger's tap. The button reads pressed and held
    // in this frame, and released in the next.
    mouse.buttonUp(MouseButton::Left, {15, 20});  // a click within one frame
    mouse.beginFrame();
    EXPECT_TRUE(mouse.wasPressed(MouseButton::Left));
    EXPECT_TRUE(mouse.isHeld(MouseButton::Left));
    EXPECT_FALSE(mouse.isHeld(MouseButton::Right));
    // Button reports move the mouse too: x goes from 10 to 15 without a moveTo.
    EXPECT_EQ(mouse.deltaPosition(), glm::vec2(5, 0));
    mouse.beginFrame();
    EXPECT_TRUE(mouse.wasReleased(MouseButton::Left));
    EXPECT_FALSE(mouse.isHeld(MouseButton::Left));
    EXPECT_FALSE(mouse.wasPressed(MouseButton::Left));
    mouse.beginFrame();
    EXPECT_FALSE(mouse.wasReleased(MouseButton::Left));
    EXPECT_EQ(mouse.deltaPosition(), glm::vec2(0, 0));
}

TEST(PointerInputTest, TheEngineTurnsReportsIntoTouchesAtTheStartOfEachFrame) {
    Engine engine;
    TouchInput& input = installPointerInput(engine);
    EXPECT_EQ(&installPointerInput(engine), &input) << "installing again changes nothing";
    int seen = 0;
    // Added after the install, so it runs behind the handler that begins the input frame and
    // already counts the new touch.
    engine.addStageHandler(FrameStage::Input, [&] { seen = input.touchCount(); });
    input.fingerDown(0, {1, 1});
    engine.frame(0.02f);
    EXPECT_EQ(seen, 1) << "the frame's touches are known to input handlers added later";
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
    input.fingerMove(0, {3, 1});
    // A long frame on purpose: a step that was shortened or scaled for the game would not give
    // 0.25 here.
    engine.frame(0.25f);
    EXPECT_FLOAT_EQ(input.touch(0).deltaTime, 0.25f) << "touch times are real time";
}

}  // namespace
}  // namespace aegis
