// Asynchronous loads of content scenes build a piece (an object entry) at a time within the frame's
// budget: the loading bar's progress climbs from 0 to 1, and what swaps in is the very scene a
// one-shot load builds, prefabs (nested, overridden, read for the first time) included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/content_scenes.h"
#include "tests/data/data_test_support.h"

namespace aegis::datatest {
namespace {

class PiecewiseLoad : public DataTest {
protected:
    PiecewiseLoad() {
        content_.write("prefabs/soldier.json", R"({ "name": "Soldier",
            "components": [ { "type": "Loadout", "fields": { "rounds": 30, "callsign": "private" } } ],
            "children": [ { "name": "Rifle", "components": [ { "type": "Links", "fields": { "target": "..", "loadout": ".." } } ] } ] })");
        content_.write("prefabs/squad.json", R"({ "name": "Squad",
            "children": [ { "prefab": "soldier", "name": "Lead" },
                          { "prefab": "soldier", "name": "Second",
                            "overrides": [ { "type": "Loadout", "fields": { "rounds": 12 } } ] },
                          { "name": "Radio", "components": [ { "type": "Links", "fields": { "target": "../Lead/Rifle" } } ] } ] })");
        content_.write("prefabs/broken.json", R"({ "name": "Wreck", "components": [ { "type": "NoSuchThing" } ] })");
        content_.write("scenes/base.json", R"({ "objects": [ { "name": "Camp" } ] })");
        content_.write("scenes/field.json", R"({ "objects": [
            { "prefab": "squad", "name": "Alpha" },
            { "prefab": "squad", "name": "Bravo", "position": [4, 0, 0] },
            { "name": "Command", "children": [
                { "name": "Map", "components": [ { "type": "Links", "fields": { "target": "/Bravo/Second", "route": ["/Alpha", "/Bravo/Radio"] } } ] },
                { "prefab": "soldier", "name": "Guard", "active": false } ] } ] })");
        content_.write("scenes/wreck.json", R"({ "objects": [ { "name": "Before" }, { "prefab": "broken" } ] })");
        content_.write("scenes.json", R"({ "scenes": [
            { "name": "Base", "buildIndex": 0, "file": "scenes/base.json" },
            { "name": "Field", "buildIndex": 1, "file": "scenes/field.json" },
            { "name": "Wreck", "buildIndex": 2, "file": "scenes/wreck.json" } ] })");
        const Status registered = registerContentScenes(engine_, content_.root());
        EXPECT_TRUE(registered) << registered.error();
        EXPECT_TRUE(engine_.scenes().loadSceneNow("Base"));
    }

    // The world as lines: every object's path, whether it is active, where it stands, and what its
    // components hold and point at.
    std::vector<std::string> describeWorld() {
        std::vector<std::string> lines;
        for (const auto& root : engine_.world().roots()) describe(*root, lines);
        return lines;
    }
    static void describe(const GameObject& object, std::vector<std::string>& lines) {
        std::string line = object.path() + (object.activeSelf() ? "" : " (hidden)");
        line += " at " + std::to_string(object.position().x);
        if (const auto* loadout = object.getComponent<Loadout>())
            line += " rounds " + std::to_string(loadout->rounds) + " " + loadout->callsign;
        if (const auto* links = object.getComponent<Links>()) {
            line += " target " + (links->target ? links->target->path() : std::string("none"));
            line += " loadout " + (links->loadout ? links->loadout->gameObject().path() : std::string("none"));
            for (const auto& stop : links->route) line += " via " + (stop ? stop->path() : std::string("none"));
        }
        lines.push_back(line);
        for (const auto& child : object.children()) describe(*child, lines);
    }

    void frame() { engine_.frame(1.0f / 60.0f); }
};

TEST_F(PiecewiseLoad, AnAsynchronousLoadClimbsToOneOverFramesAndBuildsWhatAOneShotLoadBuilds) {
    // One piece a frame, so every step of the build is seen.
    engine_.scenes().setLoadBudget(0.0);
    const auto loadPiecewise = [&] {
        EXPECT_TRUE(engine_.scenes().loadSceneNow("Base"));
        const auto op = engine_.scenes().loadSceneAsync("Field");
        std::vector<float> seen{op->progress()};
        int frames = 0;
        while (!op->isDone() && frames < 200) {
            frame();
            ++frames;
            seen.push_back(op->progress());
            if (!op->isDone()) {
                EXPECT_NE(engine_.world().findByPath("/Camp"), nullptr) << "swapped in before it was built";
            }
        }
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(op->failed());
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << ::testing::PrintToString(seen);
        EXPECT_EQ(seen.front(), 0.0f);
        EXPECT_EQ(seen.back(), 1.0f);
        // At least a piece per object, a frame to read the file and one to swap in.
        EXPECT_GE(frames, 18) << ::testing::PrintToString(seen);
        const auto distinct = std::unique(seen.begin(), seen.end()) - seen.begin();
        EXPECT_GE(distinct, 10) << "the bar moves in many steps, not a jump: " << ::testing::PrintToString(seen);
        return describeWorld();
    };

    // The first load reads the prefabs (each checked by its first build, a piece at a time too),
    // the second takes them from the assets.
    ASSERT_EQ(assets_.loaded<Prefab>("soldier"), nullptr);
    const std::vector<std::string> firstLoad = loadPiecewise();
    EXPECT_NE(assets_.loaded<Prefab>("soldier"), nullptr) << "a prefab read during the load joins the assets";
    EXPECT_NE(assets_.loaded<Prefab>("squad"), nullptr);
    const std::vector<std::string> secondLoad = loadPiecewise();

    ASSERT_TRUE(engine_.scenes().loadSceneNow("Field"));
    const std::vector<std::string> oneShot = describeWorld();
    ASSERT_EQ(oneShot.size(), 16u) << ::testing::PrintToString(oneShot);
    EXPECT_EQ(firstLoad, oneShot);
    EXPECT_EQ(secondLoad, oneShot);
}

TEST_F(PiecewiseLoad, AFrameOfTheBudgetBuildsTheWholeOfASmallScene) {
    engine_.scenes().setLoadBudget(10.0);
    const auto op = engine_.scenes().loadSceneAsync("Field");
    for (int i = 0; i < 4 && !op->isDone(); ++i) frame();
    ASSERT_TRUE(op->isDone()) << "read, build and swap take a frame each at most";
    EXPECT_FALSE(op->failed());
    EXPECT_NE(engine_.world().findByPath("/Command/Guard/Rifle"), nullptr);
}

TEST_F(PiecewiseLoad, AHugeSceneBuiltInOneGoDoesNotNestOnTheStack) {
    // Each object entry hands over to the next: without a pause now and then the chain of hand-overs
    // grows the stack by every entry and a scene of this size overflows it in an unoptimised build.
    std::string objects;
    constexpr int crates = 20000;
    for (int i = 0; i < crates; ++i) objects += std::string(i ? "," : "") + R"({ "name": "Crate" })";
    content_.write("scenes/yard.json", R"({ "objects": [ )" + objects + " ] }");
    content_.write("scenes.json", R"({ "scenes": [
        { "name": "Base", "buildIndex": 0, "file": "scenes/base.json" },
        { "name": "Yard", "buildIndex": 1, "file": "scenes/yard.json" } ] })");
    const Status registered = registerContentScenes(engine_, content_.root());
    ASSERT_TRUE(registered) << registered.error();

    ASSERT_TRUE(engine_.scenes().loadSceneNow("Yard"));
    EXPECT_EQ(engine_.world().roots().size(), static_cast<std::size_t>(crates));

    ASSERT_TRUE(engine_.scenes().loadSceneNow("Base"));
    engine_.scenes().setLoadBudget(3600.0);  // the whole build in the first frame
    const auto op = engine_.scenes().loadSceneAsync("Yard");
    for (int i = 0; i < 4 && !op->isDone(); ++i) frame();
    ASSERT_TRUE(op->isDone());
    EXPECT_EQ(engine_.world().roots().size(), static_cast<std::size_t>(crates));
}

TEST_F(PiecewiseLoad, ABadPrefabFailsTheLoadLeavesTheSceneAndStaysOutOfTheAssets) {
    engine_.scenes().setLoadBudget(0.0);
    const auto op = engine_.scenes().loadSceneAsync("Wreck");
    for (int i = 0; i < 20 && !op->isDone(); ++i) frame();
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(engine_.scenes().activeSceneName(), "Base");
    EXPECT_NE(engine_.world().findByPath("/Camp"), nullptr);
    EXPECT_EQ(engine_.world().findByPath("/Before"), nullptr) << "nothing of a bad scene is loaded";
    EXPECT_EQ(assets_.loaded<Prefab>("broken"), nullptr);
    const auto& log = Log::lines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("Scene 'Wreck' was not loaded") != std::string::npos &&
               line.find("NoSuchThing") != std::string::npos;
    })) << ::testing::PrintToString(log);
}

TEST_F(PiecewiseLoad, AHalfBuiltLoadIsVoidedByAnotherSceneAndLeavesNothingBehind) {
    engine_.scenes().setLoadBudget(0.0);
    const auto op = engine_.scenes().loadSceneAsync("Field");
    for (int i = 0; i < 6; ++i) frame();
    ASSERT_FALSE(op->isDone());
    ASSERT_GT(op->progress(), 0.0f);
    ASSERT_TRUE(engine_.scenes().loadSceneNow("Base"));
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_FALSE(engine_.scenes().loadPending());
    EXPECT_EQ(describeWorld(), (std::vector<std::string>{"/Camp at 0.000000"}));
}

}  // namespace
}  // namespace aegis::datatest
