// Timed calls of member functions: once, repeating, cancelled, paused and outlived.
#include <algorithm>
#include <functional>

#include "tests/core/core_fixture.h"

namespace aegis::testing {
namespace {

class Turret : public Component {
public:
    Turret(Calls& calls, const Clock& clock, std::string label)
        : calls_(calls), clock_(clock), label_(std::move(label)) {}
    void fire() { note("fire"); }
    void reload() { note("reload"); }

private:
    void note(const char* what) {
        // Frames of 1/32 s are exact in binary, so the frame number says when a call ran.
        calls_.push_back(label_ + " " + what + " on frame " + std::to_string(clock_.frameCount()));
    }
    Calls& calls_;
    const Clock& clock_;
    std::string label_;
};

class TimedCalls : public CoreTest {
protected:
    Turret& turret(const std::string& label) {
        return world.createObject(label).addComponent<Turret>(calls, engine.clock(), label);
    }
    void frames(int count) { CoreTest::frames(count, 1.0f / 32.0f); }
    Turret& north = turret("north");
};

TEST_F(TimedCalls, OnceCallRunsWhenDueAndOnlyOnce) {
    north.invoke(&Turret::fire, 0.25f);
    EXPECT_TRUE(north.isInvoking(&Turret::fire));
    EXPECT_FALSE(north.isInvoking(&Turret::reload));
    frames(7);
    EXPECT_EQ(take(), Calls{});
    frames(20);
    EXPECT_EQ(take(), (Calls{"north fire on frame 8"}));
    EXPECT_FALSE(north.isInvoking(&Turret::fire));
}

TEST_F(TimedCalls, RepeatingCallRunsEveryPeriodAfterItsDelay) {
    north.invokeRepeating(&Turret::fire, 0.25f, 0.5f);
    frames(40);
    EXPECT_EQ(take(), (Calls{"north fire on frame 8", "north fire on frame 24", "north fire on frame 40"}));
    EXPECT_TRUE(north.isInvoking(&Turret::fire));
}

// Repeating calls of different periods overtake each other in the queue of due times; calls due in
// the same frame still run in the order they were first scheduled.
TEST_F(TimedCalls, CallsOfDifferentPeriodsInterleaveByDueTimeThenScheduleOrder) {
    Turret& south = turret("south");
    Turret& east = turret("east");
    north.invokeRepeating(&Turret::fire, 0.5f, 0.5f);     // frames 16, 32, 48
    south.invokeRepeating(&Turret::fire, 0.125f, 0.25f);  // frames 4, 12, 20, 28, 36, 44
    east.invoke(&Turret::fire, 1.0f);                     // frame 32
    north.invoke(&Turret::reload, 0.375f);                // frame 12
    frames(48);
    EXPECT_EQ(take(), (Calls{"south fire on frame 4", "south fire on frame 12", "north reload on frame 12",
                             "north fire on frame 16", "south fire on frame 20", "south fire on frame 28",
                             "north fire on frame 32", "east fire on frame 32", "south fire on frame 36",
                             "south fire on frame 44", "north fire on frame 48"}));
    EXPECT_FALSE(east.isInvoking(&Turret::fire));
    EXPECT_FALSE(north.isInvoking(&Turret::reload));
    EXPECT_TRUE(north.isInvoking(&Turret::fire));
}

TEST_F(TimedCalls, CancellingOneMethodKeepsTheOthersAndCancellingAllStopsEverything) {
    Turret& south = turret("south");
    north.invokeRepeating(&Turret::fire, 0.0f, 0.25f);
    north.invokeRepeating(&Turret::reload, 0.0f, 0.25f);
    south.invokeRepeating(&Turret::fire, 0.0f, 0.25f);
    frames(1);
    EXPECT_EQ(take(), (Calls{"north fire on frame 1", "north reload on frame 1", "south fire on frame 1"}));

    north.cancelInvoke(&Turret::fire);
    EXPECT_FALSE(north.isInvoking(&Turret::fire));
    EXPECT_TRUE(north.isInvoking(&Turret::reload));
    EXPECT_TRUE(south.isInvoking(&Turret::fire));
    frames(10);
    EXPECT_EQ(take(), (Calls{"north reload on frame 8", "south fire on frame 8"}));

    north.cancelInvoke();
    frames(10);
    EXPECT_EQ(take(), (Calls{"south fire on frame 16"}));
    EXPECT_FALSE(north.isInvoking(&Turret::reload));
}

TEST_F(TimedCalls, PausedGameHoldsCallsUntilItResumes) {
    north.invokeRepeating(&Turret::fire, 0.25f, 0.25f);
    frames(5);
    engine.clock().setTimeScale(0.0f);
    frames(40);
    EXPECT_EQ(take(), Calls{});
    engine.clock().setTimeScale(1.0f);
    frames(5);
    EXPECT_EQ(take(), (Calls{"north fire on frame 48"}));
}

TEST_F(TimedCalls, CallsGoOnWhileHiddenOrDisabledAndEndWithTheComponent) {
    north.invokeRepeating(&Turret::fire, 0.0f, 0.25f);
    north.setEnabled(false);
    north.gameObject().setActive(false);
    frames(11);
    EXPECT_EQ(take(), (Calls{"north fire on frame 1", "north fire on frame 8"}));

    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        Turret& west = turret("west");
        west.invokeRepeating(&Turret::fire, 0.0f, 0.25f);
        west.invoke(&Turret::reload, 0.5f);
        if (wholeObject) {
            world.destroy(west.gameObject());
        } else {
            world.destroy(west);
        }
        frames(30);
        const Calls got = take();
        EXPECT_EQ(std::count_if(got.begin(), got.end(), [](const std::string& c) { return c.rfind("west", 0) == 0; }),
                  0);
    }
}

// The victim's calls are due in the same frame, after the call that destroys it, and would go on
// repeating after its memory is released at the end of that frame.
TEST_F(TimedCalls, ACallThatDestroysAnotherComponentEndsItsCallsAtOnce) {
    struct Saboteur : public Component {
        std::function<void()> act;
        void strike() { act(); }
    };
    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        Saboteur& saboteur = world.createObject("Saboteur").addComponent<Saboteur>();
        Turret& east = turret("east");
        saboteur.act = [&] {
            if (wholeObject)
                world.destroy(east.gameObject());
            else
                world.destroy(east);
        };
        saboteur.invoke(&Saboteur::strike, 0.25f);          // scheduled first: runs first in its frame
        east.invokeRepeating(&Turret::fire, 0.25f, 0.25f);  // due in the same frame, then every period
        east.invoke(&Turret::reload, 0.25f);
        frames(40);
        EXPECT_EQ(take(), Calls{});
        world.destroy(saboteur.gameObject());
        frames(1);
    }
}

TEST_F(TimedCalls, CallsCanScheduleAndCancelWhileTheyRun) {
    struct Chain : public Component {
        Calls* calls = nullptr;
        void first() {
            calls->push_back(isInvoking(&Chain::first) ? "first, still invoking" : "first");
            for (int i = 0; i < 64; ++i) invoke(&Chain::second, 0.0f);  // enough to move the list
        }
        void second() { calls->push_back("second"); }
        void echo() {
            calls->push_back(isInvoking(&Chain::echo) ? "echo" : "echo, not invoking");
            if (++echoes == 2) cancelInvoke(&Chain::echo);
        }
        int echoes = 0;
    };
    Chain& chain = world.createObject("Chain").addComponent<Chain>();
    chain.calls = &calls;
    chain.invoke(&Chain::first, 0.0f);
    chain.invokeRepeating(&Chain::echo, 0.0f, 0.0f);
    frames(1);
    EXPECT_EQ(take(), (Calls{"first", "echo"}));  // what a call schedules waits for the next frame
    frames(1);
    Calls expected{"echo"};
    expected.insert(expected.end(), 64, "second");
    EXPECT_EQ(take(), expected);
    frames(2);
    EXPECT_EQ(take(), Calls{});
    EXPECT_FALSE(chain.isInvoking(&Chain::echo));

    // A call small enough to be held inside the list itself still runs to its end as the list grows.
    world.scheduleCall(
        chain, InvokeKey::of(&Chain::second),
        [this, &chain] {
            for (int i = 0; i < 256; ++i)
                world.scheduleCall(
                    chain, InvokeKey::of(&Chain::second), [] {}, 1.0f, -1.0f);
            calls.push_back("small call ran");
        },
        0.0f, -1.0f);
    frames(1);
    EXPECT_EQ(take(), (Calls{"small call ran"}));
}

}  // namespace
}  // namespace aegis::testing
