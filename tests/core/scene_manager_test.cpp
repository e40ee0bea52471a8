// Scene changes: by name or build index, replacing all but survivors, synchronous or not.
#include <algorithm>

#include "tests/core/core_fixture.h"

namespace aegis::testing {
namespace {

// Drives scene changes against three registered scenes, two that build recorded root objects and
// one whose builder returns an error. Tests ask for a load, step the engine with frames(), then
// compare the recorded callbacks from take() and the world's roots with what is expected.
// loadSceneNow swaps before it returns, while loadScene and loadSceneAsync need later frames, so
// state is checked on both sides of those frames. The constructor leaves MainMenu active and the
// call record empty, which is where each test starts.
class Scenes : public CoreTest {
protected:
    Scenes() {
        registerRecorded("MainMenu", 0, {"Title", "PlayButton"});
        registerRecorded("Mission", 1, {"Briefing", "Player"});
        engine.scenes().registerScene("Corrupt", 2, [] { return SceneBuild(Error{"bad field 'speed'"}); });
        // The frame lets the new objects get their first start, and take() then discards those
        // calls so that they can't turn up in a test's expected list.
        engine.scenes().loadSceneNow("MainMenu");
        frames(1);
        take();
    }
    // A scene of root objects, each with a recorder that does not note its frames.
    void registerRecorded(const std::string& scene, int index, std::vector<std::string> names) {
        // names is captured by copy because the builder runs at each load, long after this
        // function has returned, and must make new objects every time.
        engine.scenes().registerScene(scene, index, [this, names] {
            SceneRoots build;
            for (const auto& name : names) {
                auto root = std::make_unique<GameObject>(name);
                root->addComponent<Recorder>(calls, name).recordFrames = false;
                build.push_back(std::move(root));
            }
            return build;
        });
    }
    // Keeps the order of the world's roots, so comparisons also check where survivors stand
    // relative to new objects.
    std::vector<std::string> rootNames() const {
        std::vector<std::string> names;
        for (const auto& root : world.roots()) names.push_back(root->name());
        return names;
    }
    SceneManager& scenes = engine.scenes();
};

TEST_F(Scenes, ReplacingLoadHappensAtTheEndOfTheFrameByNameInAnyCaseOrByIndex) {
    struct Case {
        const char* name;
        bool (*request)(SceneManager&);
    };
    const Case cases[] = {
        {"exact name", [](SceneManager& s) { return s.loadScene("Mission"); }},
        {"lower case", [](SceneManager& s) { return s.loadScene("mission"); }},
        {"mixed case", [](SceneManager& s) { return s.loadScene("mIsSiOn"); }},
        {"build index", [](SceneManager& s) { return s.loadScene(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left Mission active, so each case goes back to MainMenu and drops the
        // calls that this causes.
        ASSERT_TRUE(scenes.loadSceneNow("MainMenu"));
        frames(1);
        take();
        ASSERT_TRUE(c.request(scenes));
        EXPECT_TRUE(scenes.loadPending());
        // An accepted request only marks the load as pending; the old roots stay until the frame
        // runs.
        EXPECT_EQ(rootNames(), (std::vector<std::string>{"Title", "PlayButton"}));
        frames(1);
        // The outgoing roots are disabled and destroyed one by one before the first incoming
        // awake. No start appears, because the swap comes at the end of the frame and start waits
        // for the next one.
        EXPECT_EQ(take(), (Calls{"Title.onDisable", "Title.onDestroy", "PlayButton.onDisable", "PlayButton.onDestroy",
                                 "Briefing.awake", "Briefing.onEnable", "Player.awake", "Player.onEnable"}));
        EXPECT_EQ(rootNames(), (std::vector<std::string>{"Briefing", "Player"}));
        EXPECT_EQ(scenes.activeSceneName(), "Mission");
        EXPECT_EQ(scenes.activeSceneBuildIndex(), 1);
        EXPECT_FALSE(scenes.loadPending());
    }
}

TEST_F(Scenes, ALoadAskedForByTheOutgoingSceneIsDroppedWhenAnotherReplacesIt) {
    ASSERT_TRUE(scenes.loadSceneNow("MainMenu"));
    ASSERT_TRUE(scenes.loadScene("Mission"));  // as a start-up scene asks for the menu
    ASSERT_TRUE(scenes.loadSceneNow("MainMenu"));
    EXPECT_FALSE(scenes.loadPending());
    // A single frame is enough for a pending load to swap in, so a Mission request that had
    // lingered would show here.
    frames(2);
    EXPECT_EQ(scenes.activeSceneName(), "MainMenu");
}

TEST_F(Scenes, AnAsynchronousLoadOfTheOutgoingSceneEndsWhenAnotherSceneReplacesIt) {
    struct Case {
        const char* name;
        void (*replace)(SceneManager&);
    };
    const Case cases[] = {
        // The loading screen's load and another button's replacing load in one frame.
        {"replacing load in the same frame", [](SceneManager& s) { s.loadScene("MainMenu"); }},
        {"immediate load", [](SceneManager& s) { s.loadSceneNow("MainMenu"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(scenes.loadSceneNow("MainMenu"));
        const auto op = scenes.loadSceneAsync("Mission");
        c.replace(scenes);
        // Three frames are enough for Mission to finish loading, as the last part of this test
        // shows, so only the voiding can keep it out.
        frames(3);
        EXPECT_EQ(scenes.activeSceneName(), "MainMenu");
        EXPECT_TRUE(op->isDone()) << "a void load still ends, so nothing waits on it for ever";
        EXPECT_TRUE(op->failed());
        EXPECT_FALSE(scenes.loadPending());
    }
    // Halfway built when the other scene arrives: void all the same.
    const auto op = scenes.loadSceneAsync("Mission");
    frames(1);
    // Makes sure the load really is unfinished; had it completed in one frame, the replacement
    // below would interrupt nothing.
    ASSERT_FALSE(op->isDone());
    scenes.loadScene("MainMenu");
    frames(3);
    EXPECT_EQ(scenes.activeSceneName(), "MainMenu");
    EXPECT_TRUE(op->failed());
    // Two asynchronous loads: the first to swap in voids the other.
    const auto first = scenes.loadSceneAsync("Mission");
    const auto second = scenes.loadSceneAsync("MainMenu");
    frames(3);
    EXPECT_EQ(scenes.activeSceneName(), "Mission");
    EXPECT_FALSE(first->failed());
    EXPECT_TRUE(second->isDone());
    EXPECT_TRUE(second->failed());
}

TEST_F(Scenes, SurvivorsAreKeptAndGoOnRunning) {
    Recorder& music = recorded("Music");
    GameObject& title = *world.find("Title");
    Recorder& radio = recorded("Radio", &title);
    // Leaving its parent keeps Radio out of Title's destruction when the scene is replaced.
    radio.gameObject().markSurvivesLoads();  // a child survives by becoming a root
    EXPECT_EQ(radio.gameObject().parent(), nullptr);
    music.gameObject().markSurvivesLoads();
    frames(1);
    take();

    scenes.loadScene("Mission");
    frames(1);
    // Survivors come ahead of the new scene's roots, and Music precedes Radio although it was
    // marked second.
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Music", "Radio", "Briefing", "Player"}));
    const Calls got = take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "Music.onDestroy"), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), "Radio.onDestroy"), 0);
    frames(1);
    // The new objects start before any update, and the survivors don't start again. Briefing and
    // Player show no updates because their recorders don't note frames.
    EXPECT_EQ(take(), (Calls{"Briefing.start", "Player.start", "Music.update", "Radio.update", "Music.lateUpdate",
                             "Radio.lateUpdate"}));
}

TEST_F(Scenes, EveryObjectOfTheSceneCanBeFoundFromAnyAwake) {
    class Lookout : public Component {
    public:
        explicit Lookout(std::vector<std::string>& seen) : seen_(seen) {}
        void awake() override {
            // The list includes the object's own name, so an awake that finds everything adds
            // three lines.
            for (const char* name : {"Radar", "Bunker", "Watchtower"})
                if (world().find(name)) seen_.push_back(gameObject().name() + " sees " + name);
        }

    private:
        std::vector<std::string>& seen_;
    };
    engine.scenes().registerScene("Base", 5, [this] {
        SceneRoots build;
        for (const char* name : {"Radar", "Bunker", "Watchtower"}) {
            build.push_back(std::make_unique<GameObject>(name));
            build.back()->addComponent<Lookout>(calls);
        }
        return build;
    });
    ASSERT_TRUE(scenes.loadSceneNow("base"));
    const Calls got = take();
    // Three awakes finding three names each give 9. If each object woke as it was added, the
    // counts would be 1 + 2 + 3 = 6. Only the " sees " lines count, since the outgoing scene's
    // calls are in the same record.
    EXPECT_EQ(std::count_if(got.begin(), got.end(),
                            [](const std::string& c) { return c.find(" sees ") != std::string::npos; }),
              9)
        << ::testing::PrintToString(got);
}

TEST_F(Scenes, AsynchronousLoadReportsProgressThenSwaps) {
    const auto op = scenes.loadSceneAsync("MISSION");
    ASSERT_TRUE(op);
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_FALSE(op->isDone());
    // The operation reports the name as registered, not as the request spelled it.
    EXPECT_EQ(op->sceneName(), "Mission");

    // Proves that the checks inside the loop ran at least once; a load that finished in the first
    // frame would skip them all.
    bool sawProgress = false;
    for (int frame = 0; frame < 10 && !op->isDone(); ++frame) {
        frames(1);
        // The frame that finishes the load also swaps the roots, so the checks for a load in
        // progress no longer hold.
        if (op->isDone()) break;
        EXPECT_GT(op->progress(), 0.0f);
        EXPECT_LT(op->progress(), 1.0f);
        EXPECT_EQ(rootNames(), (std::vector<std::string>{"Title", "PlayButton"}));  // not swapped before done
        sawProgress = true;
    }
    EXPECT_TRUE(sawProgress);
    ASSERT_TRUE(op->isDone());
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(rootNames(), (std::vector<std::string>{"Briefing", "Player"}));
    EXPECT_EQ(scenes.activeSceneName(), "Mission");
}

TEST_F(Scenes, UnknownOrBrokenSceneIsLoggedAndChangesNothing) {
    struct Case {
        const char* name;
        bool (*request)(SceneManager&);  // false when the request itself is refused
        const char* logged;
    };
    const Case cases[] = {
        {"unknown name", [](SceneManager& s) { return s.loadScene("Misison"); }, "Misison"},
        {"unknown index", [](SceneManager& s) { return s.loadScene(7); }, "build index 7"},
        {"unknown name, now", [](SceneManager& s) { return s.loadSceneNow("Hangar"); }, "Hangar"},
        {"unknown name, asynchronous",
         [](SceneManager& s) {
             const auto op = s.loadSceneAsync("Hangar");
             // An asynchronous request returns an operation instead of a bool, so one that has
             // already ended in failure is turned into false, like the other refusals.
             return !(op->isDone() && op->failed());
         },
         "Hangar"},
        {"scene with bad data", [](SceneManager& s) { return s.loadSceneNow("Corrupt"); }, "bad field 'speed'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cases in a row expect "Hangar"; without this, the second could pass on the line
        // logged by the first.
        Log::clear();
        EXPECT_FALSE(c.request(scenes));
        frames(3);
        EXPECT_TRUE(Log::contains(c.logged)) << ::testing::PrintToString(Log::lines());
        EXPECT_EQ(rootNames(), (std::vector<std::string>{"Title", "PlayButton"}));
        EXPECT_EQ(scenes.activeSceneName(), "MainMenu");
        EXPECT_FALSE(scenes.loadPending());
        // An empty record shows that no object of the current scene was disabled or destroyed,
        // even when the builder itself failed.
        EXPECT_EQ(take(), Calls{});
    }
}

TEST_F(Scenes, BuildIndicesAndNamesAreRegistered) {
    EXPECT_EQ(scenes.sceneCount(), 3u);
    EXPECT_TRUE(scenes.hasScene("mainmenu"));
    EXPECT_FALSE(scenes.hasScene("Main"));
    EXPECT_EQ(scenes.nameOfBuildIndex(1), "Mission");
    EXPECT_EQ(scenes.nameOfBuildIndex(9), std::nullopt);
    scenes.registerScene("MISSION", 4, [] { return SceneBuild(SceneRoots{}); });  // the same name again replaces it
    EXPECT_EQ(scenes.sceneCount(), 3u);
    // The match ignores case, so Mission's entry gives up index 1 and takes the new index and
    // spelling, leaving the count at 3.
    EXPECT_EQ(scenes.nameOfBuildIndex(1), std::nullopt);
    EXPECT_EQ(scenes.nameOfBuildIndex(4), "MISSION");
}

}  // namespace
}  // namespace aegis::testing
