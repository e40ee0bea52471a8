// The engine: the order of a frame, its clock, its services and which engine is the current one.
#include <algorithm>
#include <optional>

#include "tests/core/core_fixture.h"

namespace aegis::testing {
namespace {

// Exercises the engine as a whole by running frames and comparing the calls they leave in one
// shared list. Stage handlers, component hooks, timed calls, a routine and a scene load all write
// to that list, so a frame's order can be read from it directly. The other tests take up the clock
// and its fixed steps, the lifetime of services, the choice of the current engine, and changes to
// stage handlers while they run.
class Clockwork : public Recorder {
public:
    using Recorder::Recorder;
    void chime() { note("timed call"); }
};

// The first wait puts the rest into the frame after the one that started it. Both parameters are
// references held across that wait, so the two objects must still exist when it resumes. The
// destroy and the scene load are only requested here and take effect after the late updates.
Routine frameScript(Clockwork& self, GameObject& victim) {
    co_await nextFrame();
    self.note("routine");
    self.world().destroy(victim);
    self.engine().scenes().loadScene("Next");
}

class EngineTest : public CoreTest {};

TEST_F(EngineTest, FrameRunsItsPartsInOrder) {
    for (const auto& [stage, name] : {std::pair{FrameStage::Input, "Input"},
                                      {FrameStage::FixedStep, "FixedStep"},
                                      {FrameStage::AfterLateUpdate, "AfterLateUpdate"},
                                      {FrameStage::Render, "Render"},
                                      {FrameStage::EndOfFrame, "EndOfFrame"}})
        engine.addStageHandler(stage, [this, name = std::string(name)] { calls.push_back(name); });
    // The builder returns its objects before they join the world, so "Next built" comes ahead of
    // Arrival's awake.
    engine.scenes().registerScene("Next", 1, [this] {
        calls.push_back("Next built");
        SceneRoots build;
        build.push_back(std::make_unique<GameObject>("Arrival"));
        build.back()->addComponent<Recorder>(calls, "Arrival").recordFrames = false;
        return build;
    });
    Recorder& victim = recorded("Victim");
    victim.recordFrames = false;
    GameObject& probeObject = world.createObject("Probe");
    // Loading a scene removes the objects of the old one, and the probe has to come through the
    // load in the second frame.
    probeObject.markSurvivesLoads();
    Clockwork& probe = probeObject.addComponent<Clockwork>(calls, "Probe");
    probe.recordFixed = true;
    // Set up from the start hook, so the timer and the routine begin inside the first measured
    // frame. The cast holds because only the probe carries this hook.
    probe.on["start"] = [&victim](Recorder& self) {
        auto& clockwork = static_cast<Clockwork&>(self);
        // No delay and a period of 0.02 s, the same as the frame, so it fires once in each of the
        // two frames.
        clockwork.invokeRepeating(&Clockwork::chime, 0.0f, 0.02f);
        clockwork.startRoutine(frameScript(clockwork, victim.gameObject()));
    };
    take();

    engine.frame(0.02f);  // one fixed step, before the probe has started
    EXPECT_EQ(take(), (Calls{"Input", "FixedStep", "Victim.start", "Probe.start", "Probe.update", "Probe.timed call",
                             "Probe.lateUpdate", "AfterLateUpdate", "Render", "EndOfFrame"}));
    engine.frame(0.02f);
    // The probe has started by now, so its fixedUpdate runs. The victim's release, the scene load
    // and the arrival's first hooks fall between AfterLateUpdate and Render.
    EXPECT_EQ(take(),
              (Calls{"Input", "FixedStep", "Probe.fixedUpdate", "Probe.update", "Probe.timed call", "Probe.routine",
                     "Probe.lateUpdate", "AfterLateUpdate", "Victim.onDisable", "Victim.onDestroy", "Next built",
                     "Arrival.awake", "Arrival.onEnable", "Render", "EndOfFrame"}));
}

TEST_F(EngineTest, ClockScalesGameTimeAndItsFixedSteps) {
    struct FixedCounter : public Component {
        int steps = 0;
        void fixedUpdate() override { ++steps; }
    };
    struct Case {
        float timeScale;
        int fixedSteps;  // in one second of 60 frames
        double gameTime;
    };
    // A fixed step is 0.02 s of game time, so one second at half speed holds 0.5 / 0.02 = 25
    // steps. A negative scale counts as zero.
    for (const Case& c :
         {Case{1.0f, 50, 1.0}, Case{0.5f, 25, 0.5}, Case{2.0f, 100, 2.0}, Case{0.0f, 0, 0.0}, Case{-1.0f, 0, 0.0}}) {
        SCOPED_TRACE(c.timeScale);
        Engine running;
        auto& counter = running.world().createObject("Physics").addComponent<FixedCounter>();
        // Fixed updates skip a component that has not started, so this frame of no length keeps
        // the count exact. It is also the 61st frame counted below.
        running.frame(0.0f);  // starts the counter
        running.clock().setTimeScale(c.timeScale);
        for (int i = 0; i < 60; ++i) running.frame(1.0f / 60.0f);
        const Clock& clock = running.clock();
        EXPECT_EQ(counter.steps, c.fixedSteps);
        EXPECT_NEAR(clock.time(), c.gameTime, 1e-5);
        EXPECT_NEAR(clock.unscaledTime(), 1.0, 1e-5);
        EXPECT_FLOAT_EQ(clock.deltaTime(), 1.0f / 60.0f * std::max(c.timeScale, 0.0f));
        EXPECT_FLOAT_EQ(clock.unscaledDeltaTime(), 1.0f / 60.0f);
        EXPECT_EQ(clock.frameCount(), 61);
    }
}

TEST_F(EngineTest, LongHitchRunsAFewFixedStepsAndDropsTheRest) {
    Clock clock;
    clock.beginFrame(1.0f);
    // One second would hold 50 steps, but a frame runs at most 8.
    EXPECT_EQ(clock.takeFixedSteps(), 8);
    clock.beginFrame(1.0f / 60.0f);
    // 1/60 s is less than one step of 0.02 s. A backlog kept from the long frame would give more
    // steps here.
    EXPECT_EQ(clock.takeFixedSteps(), 0);
    clock.beginFrame(-1.0f);  // a clock that went backwards counts as no time
    EXPECT_EQ(clock.deltaTime(), 0.0f);
    // Only the fixed steps are dropped; game time still includes the full second.
    EXPECT_NEAR(clock.time(), 1.0 + 1.0 / 60.0, 1e-6);
}

// Services are found by their type, so Audio and Settings derive from one recording base to stay
// distinct. Installing a type again releases the one before it.
TEST_F(EngineTest, ServicesAreReplacedRemovedAndReleasedAfterObjectsInReverseOrder) {
    struct Service {
        Service(Calls& calls, std::string name) : calls(calls), name(std::move(name)) {}
        ~Service() { calls.push_back(name + " released"); }
        Calls& calls;
        std::string name;
    };
    struct Audio : Service {
        using Service::Service;
    };
    struct Settings : Service {
        using Service::Service;
    };
    // An optional lets the test end this engine partway through and then look at what its teardown
    // recorded.
    std::optional<Engine> running(std::in_place);
    running->install(std::make_unique<Audio>(calls, "first audio"));
    running->install(std::make_unique<Audio>(calls, "audio"));
    EXPECT_EQ(take(), (Calls{"first audio released"}));
    running->install(std::make_unique<Settings>(calls, "old settings"));
    EXPECT_EQ(running->service<Audio>()->name, "audio");
    running->remove<Settings>();
    EXPECT_EQ(take(), (Calls{"old settings released"}));
    EXPECT_EQ(running->service<Settings>(), nullptr);
    running->install(std::make_unique<Settings>(calls, "settings"));

    Recorder& jukebox = running->world().createObject("Jukebox").addComponent<Recorder>(calls, "Jukebox");
    // Looks up the service during teardown, which shows that objects go while services can still
    // be used.
    jukebox.on["onDestroy"] = [this](Recorder& self) {
        if (self.engine().service<Audio>()) calls.push_back("audio still there");
    };
    take();
    running.reset();
    // The settings were installed last and so are released first.
    EXPECT_EQ(take(), (Calls{"Jukebox.onDisable", "Jukebox.onDestroy", "audio still there", "settings released",
                             "audio released"}));
}

TEST_F(EngineTest, CurrentEngineIsTheNewestStillRunningWhateverOrderTheyEndIn) {
    for (const bool newestEndsFirst : {true, false}) {
        SCOPED_TRACE(newestEndsFirst ? "newest ends first" : "oldest ends first");
        auto older = std::make_unique<Engine>();
        auto newer = std::make_unique<Engine>();
        EXPECT_EQ(&Engine::current(), newer.get());
        if (newestEndsFirst) {
            newer.reset();
            EXPECT_EQ(&Engine::current(), older.get());
        } else {
            older.reset();
            EXPECT_EQ(&Engine::current(), newer.get());
        }
        // Resetting an empty pointer does nothing, so these two lines finish either order of
        // ending.
        newer.reset();
        older.reset();
        ASSERT_TRUE(Engine::hasCurrent());
        // The fixture's own engine is older than both and becomes current again once they are
        // gone.
        EXPECT_EQ(&Engine::current(), &engine);
    }
}

TEST_F(EngineTest, StageHandlerCanRemoveItselfOrAnotherWithoutSkippingTheRest) {
    // Declared ahead of the handlers, which capture them by reference and read the ids only when a
    // frame runs, after both are assigned.
    int second = 0;
    int first = 0;
    first = engine.addStageHandler(FrameStage::Render, [&] {
        calls.push_back("first");
        engine.removeStageHandler(first);
    });
    second = engine.addStageHandler(FrameStage::Render, [&] {
        calls.push_back("second");
        // Added during Render for a later stage, so it already runs in the same frame.
        engine.addStageHandler(FrameStage::EndOfFrame, [this] { calls.push_back("added"); });
    });
    engine.addStageHandler(FrameStage::Render, [&] {
        calls.push_back("third");
        engine.removeStageHandler(second);
    });
    frames(2);
    // In the first frame the second handler has already run when the third removes it. The second
    // frame has only the third left, plus the one handler added before; removing an id already
    // gone has no effect.
    EXPECT_EQ(take(), (Calls{"first", "second", "third", "added", "third", "added"}));
}

}  // namespace
}  // namespace aegis::testing
