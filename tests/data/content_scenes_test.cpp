/*
 * Checks how scenes listed in a content folder's scenes.json become loadable through the engine.
 * The fixture writes three scene files, and a test then registers a manifest that names them or
 * leaves the manifest out. Registration has to succeed before a load by name can work; after it
 * the tests look at the world, the active scene's name and the log. Faults in the manifest come
 * back as the error of the registration, while a fault inside a scene file shows when that scene
 * is loaded.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/data/content_scenes.h"
#include "tests/data/data_test_support.h"

namespace aegis::datatest {
namespace {

class ContentScenes : public DataTest {
protected:
    // The scene files go in before any manifest, because registering checks that each listed file
    // exists. The broken scene is well-formed JSON whose link points at a child that is not there,
    // so it registers like the others and fails when it is built.
    ContentScenes() {
        content_.write("scenes/main_menu.json",
                       R"({ "objects": [ { "name": "Menu", "components": [ { "type": "Loadout" } ] } ] })");
        content_.write("scenes/gameplay.json", R"({ "objects": [ { "name": "Level" }, { "name": "Player" } ] })");
        content_.write(
            "scenes/broken.json",
            R"({ "objects": [ { "name": "Wreck", "components": [ { "type": "Links", "fields": { "target": "./Gone" } } ] } ] })");
    }

    // Replaces the scenes.json of an earlier call, so one test can try many manifests in turn on
    // the same engine.
    Status registerManifest(const std::string& text) {
        content_.write("scenes.json", text);
        return registerContentScenes(engine_, content_.root());
    }
};

constexpr const char* goodManifest = R"({ "scenes": [
    { "name": "MainMenu", "buildIndex": 0, "file": "scenes/main_menu.json" },
    { "name": "GamePlay", "buildIndex": 1, "file": "scenes/gameplay.json" },
    { "name": "Broken", "buildIndex": 2, "file": "scenes/broken.json" } ] })";

TEST_F(ContentScenes, RegisteredScenesLoadThroughTheEngineByAnyLetterCase) {
    const Status registered = registerManifest(goodManifest);
    ASSERT_TRUE(registered) << registered.error();
    EXPECT_EQ(engine_.scenes().sceneCount(), 3u);
    EXPECT_EQ(engine_.scenes().nameOfBuildIndex(1), "GamePlay");

    ASSERT_TRUE(engine_.scenes().loadSceneNow("mainmenu"));
    EXPECT_EQ(engine_.scenes().activeSceneName(), "MainMenu");
    EXPECT_TRUE(object("/Menu").getComponent<Loadout>()->isActiveAndEnabled());

    // Unlike loadSceneNow above, this request is given a frame to take effect before the world is
    // looked at.
    ASSERT_TRUE(engine_.scenes().loadScene("GAMEPLAY"));
    engine_.frame(1.0f / 60.0f);
    EXPECT_EQ(engine_.scenes().activeSceneName(), "GamePlay");
    EXPECT_EQ(engine_.world().findByPath("/Menu"), nullptr);
    EXPECT_NE(engine_.world().findByPath("/Player"), nullptr);
}

TEST_F(ContentScenes, EachLoadReadsTheSceneFileAfresh) {
    const Status registered = registerManifest(goodManifest);
    ASSERT_TRUE(registered) << registered.error();
    ASSERT_TRUE(engine_.scenes().loadSceneNow("MainMenu"));
    // The file changes without a second registration. If the engine kept the parsed scene from the
    // first load, /Menu would come back here instead of /NewMenu.
    content_.write("scenes/main_menu.json", R"({ "objects": [ { "name": "NewMenu" } ] })");
    ASSERT_TRUE(engine_.scenes().loadSceneNow("MainMenu"));
    EXPECT_EQ(engine_.world().findByPath("/Menu"), nullptr);
    EXPECT_NE(engine_.world().findByPath("/NewMenu"), nullptr);
}

TEST_F(ContentScenes, ABadSceneLeavesTheCurrentOneInPlaceAndLogsWhy) {
    const Status registered = registerManifest(goodManifest);
    ASSERT_TRUE(registered) << registered.error();
    ASSERT_TRUE(engine_.scenes().loadSceneNow("MainMenu"));
    // A failed load must be all or nothing: /Wreck itself could be built, yet it may not reach the
    // world because its link cannot be resolved.
    EXPECT_FALSE(engine_.scenes().loadSceneNow("broken"));
    EXPECT_EQ(engine_.scenes().activeSceneName(), "MainMenu");
    EXPECT_NE(engine_.world().findByPath("/Menu"), nullptr);
    EXPECT_EQ(engine_.world().findByPath("/Wreck"), nullptr);
    const std::string file = (content_.root() / "scenes" / "broken.json").string();
    // The log line narrows down from file to object path to component and field, then gives the
    // reason.
    EXPECT_TRUE(Log::contains(file + ": /Wreck: Links.target: refers to './Gone', which does not exist"));
}

TEST_F(ContentScenes, ABadManifestRegistersNothingAndSaysWhy) {
    struct Case {
        const char* name;
        std::string text;
        std::string mention;
    };
    // Items are counted from 0, so a clash between two entries is reported on item 1, the later
    // one. In the misspelled key case the required fields are all present, which leaves the extra
    // key as the sole reason to refuse it.
    const std::vector<Case> cases = {
        {"missing field", R"({ "scenes": [ { "name": "MainMenu", "file": "scenes/main_menu.json" } ] })",
         "scenes item 0: missing 'buildIndex'"},
        {"wrong type",
         R"({ "scenes": [ { "name": "MainMenu", "buildIndex": "first", "file": "scenes/main_menu.json" } ] })",
         "scenes item 0: buildIndex: expected a whole number"},
        {"negative index",
         R"({ "scenes": [ { "name": "MainMenu", "buildIndex": -1, "file": "scenes/main_menu.json" } ] })",
         "scenes item 0: buildIndex: must not be negative"},
        {"duplicate name in another case", R"({ "scenes": [
             { "name": "MainMenu", "buildIndex": 0, "file": "scenes/main_menu.json" },
             { "name": "mainMENU", "buildIndex": 1, "file": "scenes/gameplay.json" } ] })",
         "scenes item 1: the name 'mainMENU' is taken by 'MainMenu'"},
        {"duplicate index", R"({ "scenes": [
             { "name": "MainMenu", "buildIndex": 0, "file": "scenes/main_menu.json" },
             { "name": "GamePlay", "buildIndex": 0, "file": "scenes/gameplay.json" } ] })",
         "scenes item 1: build index 0 is taken by 'MainMenu'"},
        {"missing scene file", R"({ "scenes": [ { "name": "Intro", "buildIndex": 0, "file": "scenes/intro.json" } ] })",
         "scenes item 0: file 'scenes/intro.json' does not exist"},
        {"misspelled key",
         R"({ "scenes": [ { "name": "MainMenu", "buildIndex": 0, "file": "scenes/main_menu.json", "fiel": "" } ] })",
         "scenes item 0: unknown key 'fiel'"},
        {"no list", R"({ "levels": [] })", "unknown key 'levels'"},
        {"malformed", R"({ "scenes": [ )", "malformed JSON at line 1"},
    };
    const std::string manifest = (content_.root() / "scenes.json").string();
    // The cases share one engine, so a scene left behind by one would also spoil the count in
    // those after it. The duplicate cases matter most here: their first entry is valid by itself,
    // and the count must still be 0 after the second is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = registerManifest(c.text).error();
        EXPECT_NE(error, "");
        EXPECT_TRUE(error.starts_with(manifest + ": ")) << error;
        EXPECT_NE(error.find(c.mention), std::string::npos) << error;
        EXPECT_EQ(engine_.scenes().sceneCount(), 0u);
    }
}

TEST_F(ContentScenes, AMissingManifestIsAnError) {
    // Calls the registration directly, since the helper would create the scenes.json that has to
    // be absent.
    const Status registered = registerContentScenes(engine_, content_.root());
    EXPECT_FALSE(registered);
    EXPECT_EQ(registered.error(), (content_.root() / "scenes.json").string() + ": does not exist");
}

}  // namespace
}  // namespace aegis::datatest
