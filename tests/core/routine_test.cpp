// Routines: their waits under every time scale, nesting, and how they end when stopped.
#include <algorithm>
#include <functional>
#include <optional>

#include "tests/core/core_fixture.h"

namespace aegis::testing {
namespace {

// Writes into the list when the routine frame holding it is released.
struct ReleaseNote {
    // A reference, so the list must outlive the routine frames that hold a note.
    Calls& calls;
    std::string label;
    // Runs both when a routine reaches its end and when its frame is destroyed while waiting, so
    // it records the release in either case.
    ~ReleaseNote() { calls.push_back(label + " released"); }
};

// The label is taken by value because a coroutine copies its parameters into its frame; a
// reference to a temporary string would dangle after the first wait. The list is a reference and
// has to live on.
Routine noteAfter(Calls& calls, std::string label, WaitAwaiter pause) {
    co_await pause;
    calls.push_back(label);
}

// Loops without end, so its release note appears just when something stops the routine.
Routine tickEveryFrame(Calls& calls, std::string label) {
    ReleaseNote note{calls, label};
    for (;;) {
        co_await nextFrame();
        calls.push_back(label + " tick");
    }
}

Routine inner(Calls& calls, double seconds) {
    ReleaseNote note{calls, "inner"};
    calls.push_back("inner begins");
    co_await wait(seconds);
    calls.push_back("inner ends");
}

Routine outer(Calls& calls, double innerSeconds) {
    ReleaseNote note{calls, "outer"};
    calls.push_back("outer begins");
    // Hands control to the nested routine. The outer one goes on in the same frame in which the
    // inner one ends.
    co_await inner(calls, innerSeconds);
    calls.push_back("outer resumes");
    co_await nextFrame();
    calls.push_back("outer ends");
}

class Routines : public CoreTest {
protected:
    Recorder& runner = quiet("Runner");
    Recorder& quiet(const std::string& name) {
        Recorder& r = recorded(name);
        // Silences the per-frame hooks, so the list holds what the routines write. Notes such as
        // onEnable and onDisable still appear.
        r.recordFrames = false;
        return r;
    }
    // Frames of 1/60 s until the list gains an entry; nullopt if it does not within `limit`.
    std::optional<int> framesUntilNoted(int limit) {
        // Compares the size of the list and leaves its entries in place, so a test can still
        // take() them afterwards.
        const std::size_t before = calls.size();
        for (int n = 1; n <= limit; ++n) {
            engine.frame(1.0f / 60.0f);
            if (calls.size() > before) return n;
        }
        return std::nullopt;
    }
    void SetUp() override {
        frames(1);  // the runner starts
        // Drops the start-up notes, so tests begin with an empty list.
        take();
    }
};

TEST_F(Routines, WaitsFollowGameTimeOrRealTime) {
    struct Case {
        const char* name;
        float timeScale;
        // A function and not a ready-made wait, so that each case creates its wait after its own
        // time scale is set.
        WaitAwaiter (*makeWait)(double);
        std::optional<int> frames;  // frames of 1/60 s the half-second wait takes
    };
    // Half a second is 30 frames of 1/60 s. At half speed game time needs 60 frames, at double
    // speed 15, and when paused it does not end, so the count gives up with nullopt. Real time
    // takes 30 throughout.
    const Case cases[] = {
        {"game time", 1.0f, &wait, 30},
        {"game time, slowed", 0.5f, &wait, 60},
        {"game time, sped up", 2.0f, &wait, 15},
        {"game time, paused", 0.0f, &wait, std::nullopt},
        {"real time", 1.0f, &waitRealtime, 30},
        {"real time, paused", 0.0f, &waitRealtime, 30},
        {"real time, sped up", 2.0f, &waitRealtime, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.clock().setTimeScale(c.timeScale);
        runner.startRoutine(noteAfter(calls, "done", c.makeWait(0.5)));
        EXPECT_EQ(framesUntilNoted(300), c.frames);
        // In the paused case the routine is still waiting, and it would otherwise write its note
        // during the next case.
        runner.stopAllRoutines();
        take();
    }
}

TEST_F(Routines, WaitsCountOnTheirOwnWorldWhateverOtherWorldsComeAndGo) {
    // An editor preview or a test scene may make and drop a world of its own while the game's
    // runs: the game's routines must go on counting on the game's clock.
    struct Noting {
        static Routine dropAWorldThenWait(Calls& calls) {
            {
                // Made and dropped inside the routine just before it waits, the moment at which a
                // wait could pick up the wrong clock.
                Clock otherClock;
                World other(otherClock);
            }
            co_await wait(1.0);
            calls.push_back("waited");
        }
    };
    frames(600);  // the game's clock is well past the second a world just made starts at
    take();
    runner.startRoutine(Noting::dropAWorldThenWait(calls));
    // One second is exactly 60 frames on the game's clock; a due time taken from another clock
    // would miss that number.
    EXPECT_EQ(framesUntilNoted(120), 60);
}

TEST_F(Routines, PausedGameWaitGoesOnWhenTheGameResumes) {
    runner.startRoutine(noteAfter(calls, "game", wait(0.5)));
    runner.startRoutine(noteAfter(calls, "real", waitRealtime(0.5)));
    // No frame has run since both waits were made, so the game wait has its full half second left
    // and needs 30 more frames after the pause.
    engine.clock().setTimeScale(0.0f);
    frames(60);
    EXPECT_EQ(take(), (Calls{"real"}));
    EXPECT_EQ(runner.runningRoutineCount(), 1u);
    engine.clock().setTimeScale(1.0f);
    EXPECT_EQ(framesUntilNoted(60), 30);
}

TEST_F(Routines, RunsAtOnceToItsFirstWaitAndResumesNoEarlierThanTheNextFrame) {
    // Even a wait of zero seconds gives up the rest of the current frame, so the inner routine
    // ends on the next one.
    runner.startRoutine(outer(calls, 0.0));
    EXPECT_EQ(take(), (Calls{"outer begins", "inner begins"}));
    frames(1);
    EXPECT_EQ(take(), (Calls{"inner ends", "inner released", "outer resumes"}));
    frames(1);
    EXPECT_EQ(take(), (Calls{"outer ends", "outer released"}));
    EXPECT_EQ(runner.runningRoutineCount(), 0u);
}

TEST_F(Routines, StartedFromAnyPartOfTheFrameWaitsFromThatFrame) {
    struct Noting {
        static Routine resumeFrame(Calls& calls, const Clock& clock, std::string label, WaitAwaiter pause) {
            co_await pause;
            calls.push_back(label + " on frame " + std::to_string(clock.frameCount()));
        }
    };
    std::string armed;  // the part of the frame that starts the routines next
    const auto startHere = [&](const std::string& part) {
        if (armed != part) return;
        // Disarmed before starting anything, so a part that runs several times in one frame, as
        // fixedUpdate may, starts the routines once.
        armed.clear();
        const std::string frame = std::to_string(engine.clock().frameCount());
        calls.push_back("started on frame " + frame);
        runner.startRoutine(Noting::resumeFrame(calls, engine.clock(), "next frame", nextFrame()));
        runner.startRoutine(Noting::resumeFrame(calls, engine.clock(), "four frames", wait(0.125)));
    };
    const std::pair<FrameStage, const char*> stages[] = {{FrameStage::Input, "input"},
                                                         {FrameStage::AfterLateUpdate, "after late update"},
                                                         {FrameStage::EndOfFrame, "end of frame"}};
    for (const auto& [stage, part] : stages)
        engine.addStageHandler(stage, [&startHere, part = std::string(part)] { startHere(part); });
    for (const char* hook : {"fixedUpdate", "update", "lateUpdate"})
        runner.on[hook] = [&startHere, hook](Recorder&) { startHere(hook); };
    frames(1);

    for (const char* part : {"input", "fixedUpdate", "update", "lateUpdate", "after late update", "end of frame"}) {
        SCOPED_TRACE(part);
        armed = part;
        // The counter shows the last frame run, so the routines start on the one after it.
        const std::int64_t first = engine.clock().frameCount() + 1;
        frames(6, 1.0f / 32.0f);  // exact in binary, so an eighth of a second is exactly four frames
        // The results do not depend on the part of the frame: a start on frame n resumes on n + 1
        // and n + 4, whether it came from input or from the end of the frame.
        EXPECT_EQ(take(), (Calls{"started on frame " + std::to_string(first),
                                 "next frame on frame " + std::to_string(first + 1),
                                 "four frames on frame " + std::to_string(first + 4)}));
    }
}

TEST_F(Routines, UntilResumesOnTheFirstFrameItsConditionHolds) {
    bool open = false;
    // The condition captures the flag by reference, so the change made further down is seen by the
    // waiting routine.
    runner.startRoutine(noteAfter(calls, "gate open", until([&open] { return open; })));
    frames(5);
    EXPECT_EQ(take(), Calls{});
    open = true;
    EXPECT_EQ(framesUntilNoted(5), 1);
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    runner.startRoutine(outer(calls, 0.5));
    take();
    EXPECT_EQ(framesUntilNoted(60), 30);
    EXPECT_EQ(take(), (Calls{"inner ends", "inner released", "outer resumes"}));
}

TEST_F(Routines, NestedRoutineWithoutWaitsLetsTheOuterGoOnAtOnce) {
    struct Quick {
        static Routine step(Calls& calls) {
            calls.push_back("quick step");
            // Without a co_await in the body, co_return is what makes this function a coroutine.
            co_return;
        }
        static Routine chain(Calls& calls) {
            co_await step(calls);
            co_await step(calls);
            calls.push_back("chain goes on");
            co_await nextFrame();
        }
    };
    runner.startRoutine(Quick::chain(calls));
    // No frame has run yet: both steps and the line after them happen inside startRoutine, up to
    // the first real wait.
    EXPECT_EQ(take(), (Calls{"quick step", "quick step", "chain goes on"}));
}

TEST_F(Routines, StoppingReleasesNestedRoutinesToo) {
    runner.startRoutine(outer(calls, 0.5));
    frames(3);
    take();
    runner.stopAllRoutines();
    // The innermost frame goes first, so the outer locals still exist while the inner routine is
    // released.
    EXPECT_EQ(take(), (Calls{"inner released", "outer released"}));
    // Longer than the half second the inner routine was waiting for, so a leftover wait would show
    // up here.
    frames(60);
    EXPECT_EQ(take(), Calls{});
}

TEST_F(Routines, HidingStopsRoutinesOfTheObjectAndBelowButDisablingDoesNot) {
    Recorder& scope = quiet("Scope");
    scope.gameObject().setParent(&runner.gameObject());
    frames(1);
    runner.startRoutine(tickEveryFrame(calls, "runner"));
    scope.startRoutine(tickEveryFrame(calls, "scope"));
    runner.setEnabled(false);
    take();
    frames(1);
    EXPECT_EQ(take(), (Calls{"runner tick", "scope tick"}));

    runner.gameObject().setActive(false);
    // Routines are released before onDisable is noted, the parent's first. Runner.onDisable is
    // missing because the runner was already disabled above and take() dropped that note.
    EXPECT_EQ(take(), (Calls{"runner released", "scope released", "Scope.onDisable"}));
    runner.gameObject().setActive(true);
    runner.setEnabled(true);
    frames(3);
    // Showing the object again brings back the hooks but not the stopped routines, so three frames
    // pass without a tick.
    EXPECT_EQ(take(), (Calls{"Scope.onEnable", "Runner.onEnable"}));
    EXPECT_EQ(scope.runningRoutineCount(), 0u);

    scope.gameObject().setActive(false);
    scope.startRoutine(tickEveryFrame(calls, "hidden"));
    // Starting a routine on a hidden object is refused with a log entry and does not throw.
    EXPECT_EQ(scope.runningRoutineCount(), 0u);
    EXPECT_TRUE(Log::contains("Routine not started"));
}

TEST_F(Routines, DestroyingStopsRoutinesAtOnce) {
    for (const bool wholeObject : {false, true}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "component destroyed");
        Recorder& mortar = quiet("Mortar");
        mortar.startRoutine(tickEveryFrame(calls, "mortar"));
        take();
        if (wholeObject) {
            world.destroy(mortar.gameObject());
        } else {
            world.destroy(mortar);
        }
        // The release comes at the destroy call itself, while onDisable and onDestroy are not
        // noted until frames run.
        EXPECT_EQ(take(), (Calls{"mortar released"}));
        frames(2);
        EXPECT_EQ(take(), (Calls{"Mortar.onDisable", "Mortar.onDestroy"}));
    }
}

// A routine that ends its own component's routines, in each of the ways a game can, then waits:
// it must stop there, and so must its siblings.
TEST_F(Routines, RoutineThatStopsItsOwnComponentEndsAtItsNextWait) {
    struct Case {
        const char* name;
        void (*stop)(Recorder&);
    };
    const Case cases[] = {
        {"stops all routines", [](Recorder& r) { r.stopAllRoutines(); }},
        {"hides its object", [](Recorder& r) { r.gameObject().setActive(false); }},
        {"hides its parent", [](Recorder& r) { r.gameObject().parent()->setActive(false); }},
        {"destroys its component", [](Recorder& r) { r.world().destroy(r); }},
        {"destroys its object", [](Recorder& r) { r.world().destroy(r.gameObject()); }},
    };
    struct Self {
        static Routine stopper(Calls& calls, Recorder& self, void (*stop)(Recorder&), bool waitFirst) {
            ReleaseNote note{calls, "stopper"};
            if (waitFirst) co_await nextFrame();
            // The routine stops itself while its own code is running, so its frame has to survive
            // until the next wait. After this call the body no longer touches the component, which
            // some of the cases destroy.
            stop(self);
            calls.push_back("stopped");
            co_await nextFrame();
            calls.push_back("went on after stopping");
        }
    };
    for (const bool waitFirst : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (waitFirst ? ", after a wait" : ", before its first wait"));
            // The parent gives the case that hides it something to act on, and destroying it at
            // the end removes whatever is left of the gunner.
            GameObject& platoon = world.createObject("Platoon");
            Recorder& gunner = recorded("Gunner", &platoon);
            gunner.recordFrames = false;
            const Ref<Recorder> survivor = &gunner;  // gone when the stop destroyed it
            gunner.startRoutine(tickEveryFrame(calls, "sibling"));
            gunner.startRoutine(Self::stopper(calls, gunner, c.stop, waitFirst));
            // With a wait first, the stop does not happen until this extra frame.
            if (waitFirst) frames(1);
            frames(3);
            const Calls got = take();
            EXPECT_EQ(std::count(got.begin(), got.end(), "went on after stopping"), 0);
            // Exactly once: zero would mean a leaked frame, two a double release.
            EXPECT_EQ(std::count(got.begin(), got.end(), "stopper released"), 1);
            EXPECT_EQ(std::count(got.begin(), got.end(), "sibling released"), 1);
            if (survivor) {
                EXPECT_EQ(survivor->runningRoutineCount(), 0u);
            }
            world.destroy(platoon);
            frames(1);
            take();
        }
    }
}

TEST_F(Routines, RoutineCanStartManyMoreOnItsOwnComponent) {
    struct Self {
        static Routine spawner(Calls& calls, Recorder& self, bool waitFirst) {
            if (waitFirst) co_await nextFrame();
            // Adds 64 routines to the component's list while one from that list is running, so the
            // running one must not depend on the list keeping its storage.
            for (int i = 0; i < 64; ++i) self.startRoutine(noteAfter(calls, "spawned", nextFrame()));
            calls.push_back("spawner goes on");
            co_await nextFrame();
            calls.push_back("spawner ends");
        }
    };
    for (const bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "after a wait" : "before its first wait");
        Recorder& host = quiet(waitFirst ? "Host after a wait" : "Host");  // its list starts small
        frames(1);
        take();
        host.startRoutine(Self::spawner(calls, host, waitFirst));
        if (waitFirst) frames(1);
        EXPECT_EQ(take(), (Calls{"spawner goes on"}));
        EXPECT_EQ(host.runningRoutineCount(), 65u);
        frames(1);
        Calls expected{"spawner ends"};
        expected.insert(expected.end(), 64, "spawned");
        // Resumption follows start order: the spawner was started first and so ends before the 64
        // it made.
        EXPECT_EQ(take(), expected);
        EXPECT_EQ(host.runningRoutineCount(), 0u);
    }
}

// Many routines end in one frame: the ones left go on, component by component, each stopping with
// its own component only, and a component's new routine runs after its older ones.
TEST_F(Routines, RoutinesLeftAfterManyEndGoOnInStartOrderWithTheirOwnComponents) {
    std::vector<Recorder*> crew;
    for (int i = 0; i < 100; ++i) crew.push_back(&quiet("Crew " + std::to_string(i)));
    frames(1);
    take();
    for (int i = 0; i < 100; ++i) {
        crew[i]->startRoutine(noteAfter(calls, "short " + std::to_string(i), nextFrame()));
        // Every tenth component also gets a lasting routine, which leaves 10 survivors among the
        // 100 short ones that end together.
        if (i % 10 == 0) crew[i]->startRoutine(tickEveryFrame(calls, "long " + std::to_string(i)));
    }
    frames(1);  // the short ones end
    take();
    frames(1);
    Calls expected;
    for (int i = 0; i < 100; i += 10) expected.push_back("long " + std::to_string(i) + " tick");
    EXPECT_EQ(take(), expected);

    crew[30]->stopAllRoutines();
    EXPECT_EQ(take(), (Calls{"long 30 released"}));
    crew[70]->startRoutine(tickEveryFrame(calls, "late 70"));
    frames(1);
    expected.erase(std::find(expected.begin(), expected.end(), "long 30 tick"));
    // Component 70 keeps its place in the order, so its new routine ticks right after its older
    // one and before that of component 80.
    expected.insert(std::find(expected.begin(), expected.end(), "long 70 tick") + 1, "late 70 tick");
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(crew[70]->runningRoutineCount(), 2u);
    EXPECT_EQ(crew[30]->runningRoutineCount(), 0u);
}

// Components resume their routines one after another, each at the place among the components with
// routines that it took with its first one. It keeps that place while it has routines and after
// they are stopped, until a frame finds it due with none left (a stopped routine's wait still
// counts for that); a component whose first routine never waited keeps it for good.
TEST_F(Routines, AComponentResumesAtThePlaceItTookUntilAFrameFindsItWithNone) {
    struct Quick {
        static Routine noWait() { co_return; }
    };
    struct Case {
        const char* name;
        std::function<Routine(Calls&)> first;
        bool stop;
        int framesBefore;  // between the stop (or the start) and the fresh routine
        bool keepsPlace;
    };
    const Case cases[] = {
        {"stopped while its wait goes on", [](Calls& c) { return noteAfter(c, "-", wait(1.0)); }, true, 0, true},
        {"stopped, its wait not yet over", [](Calls& c) { return noteAfter(c, "-", wait(1.0)); }, true, 30, true},
        {"stopped, its wait over since", [](Calls& c) { return noteAfter(c, "-", wait(0.25)); }, true, 30, false},
        {"stopped on a frame's wait, restarted at once", [](Calls& c) { return noteAfter(c, "-", nextFrame()); }, true,
         0, true},
        {"stopped on a frame's wait, a frame passes", [](Calls& c) { return noteAfter(c, "-", nextFrame()); }, true, 1,
         false},
        {"its routine ended by itself", [](Calls& c) { return noteAfter(c, "-", nextFrame()); }, false, 2, false},
        {"its first routine never waited", [](Calls&) { return Quick::noWait(); }, false, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder& alpha = quiet("Alpha");
        Recorder& bravo = quiet("Bravo");
        frames(1);  // both start
        alpha.startRoutine(c.first(calls));
        // Started second, so bravo stands behind alpha for as long as alpha keeps its place.
        bravo.startRoutine(tickEveryFrame(calls, "bravo"));
        if (c.stop) alpha.stopAllRoutines();
        frames(c.framesBefore);
        alpha.startRoutine(tickEveryFrame(calls, "alpha"));
        // Discards what was noted before the frame that is being judged, including the ticks of
        // bravo in between.
        take();
        frames(1);
        // The order of the two ticks reveals the place: alpha first means it kept it, bravo first
        // means alpha had to line up again at the end.
        EXPECT_EQ(take(), c.keepsPlace ? (Calls{"alpha tick", "bravo tick"}) : (Calls{"bravo tick", "alpha tick"}));
        world.destroy(alpha.gameObject());
        world.destroy(bravo.gameObject());
        frames(1);
        take();
    }
}

TEST_F(Routines, RoutineCanStopAllAndStartAFreshOne) {
    struct Self {
        static Routine restart(Calls& calls, Recorder& self) {
            co_await nextFrame();
            // Stops the running routine as well, yet its code goes on to the end, and the routine
            // it starts afterwards is not caught by the stop.
            self.stopAllRoutines();
            self.startRoutine(tickEveryFrame(calls, "fresh"));
        }
    };
    runner.startRoutine(tickEveryFrame(calls, "old"));
    runner.startRoutine(Self::restart(calls, runner));
    frames(3);
    // The first frame ticks the old routine and then replaces it. The fresh one begins there and
    // waits, so it ticks on the second and third frames.
    EXPECT_EQ(take(), (Calls{"old tick", "old released", "fresh tick", "fresh tick"}));
    EXPECT_EQ(runner.runningRoutineCount(), 1u);
}

}  // namespace
}  // namespace aegis::testing
