// Widgets written in scene data: their fields by name, pictures from the content folder, calls
// bound to registered operations, and the errors bad data gives.
#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "tests/support/temp_folder.h"
#include "tests/ui/ui_test_support.h"

#include "engine/data/data_services.h"
#include "engine/data/json_file.h"
#include "engine/data/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/register_ui_components.h"
#include "engine/ui/text.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace aegis::uitest {
namespace {

// Adds up what scene calls pass to add(), so a test can read from total whether a call ran. The
// unnamed namespace keeps it apart from the Counter of the widget event tests.
struct Counter : Component {
    int total = 0;
    void add(int amount) { total += amount; }
};

// A content folder of its own, removed afterwards.
using ::aegis::testing::TempFolder;

// Tests either build() a scene and read its error, or load() it into the world and work its
// widgets there.
class SceneDataTest : public UiTest {
public:
    // content is declared before types, so the folder exists when installDataServices gets its
    // path. The names registered here are the ones scene data uses for "type", "component" and
    // "operation".
    SceneDataTest() : types(installDataServices(engine, content.path())) {
        registerUiComponents(types);
        types.add<Counter>("Counter").operation("add", &Counter::add);
        installUi(engine);  // again, now that there are assets to put the sprite loader on
    }

    // A name may hold folders: "hud/fire" goes to ui/hud/fire.png in the content folder, and
    // scenes use the same name for the sprite. The pixels are opaque white at four bytes each, so
    // 48 x 24 takes 4608 bytes in rows of 192. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    void writePng(const std::string& name, int width, int height) const {
        const auto file = content.path() / "ui" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        const std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 255);
        ASSERT_TRUE(stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4));
    }

    // A syntax error and a loader error come back the same way, through the result's error(). The
    // objects are not in the world yet; load() puts them there.
    SceneBuild build(const std::string& text) {
        const auto document = parseJson(text, "test scene");
        if (!document) return Error{document.error()};
        return SceneLoader(types, *engine.service<AssetRegistry>()).loadScene(*document, "test scene");
    }
    void load(const std::string& text) {
        SceneBuild scene = build(text);
        // A failed build has no roots to hand over, so this has to return before scene is
        // dereferenced.
        ASSERT_EQ(scene.error(), "");
        for (auto& root : *scene) engine.world().adopt(std::move(root));
    }

    TempFolder content;
    TypeRegistry& types;
};

TEST_F(SceneDataTest, WidgetsReadTheirFieldsPicturesAndCallsFromTheScene) {
    // Must come before load(): a sprite is looked up while the scene is built, and a missing one
    // is an error.
    writePng("hud/fire", 48, 24);
    load(R"({ "objects": [
      { "name": "Score", "components": [ { "type": "Counter" } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas", "fields": { "referenceResolution": [640, 360] } } ],
        "children": [
          { "name": "Fire",
            "components": [
              { "type": "RectTransform", "fields": { "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-60, 60],
                                                    "sizeDelta": [80, 80] } },
              { "type": "Image", "fields": { "sprite": "hud/fire", "type": "filled", "fillAmount": 0.5, "color": [1, 0, 0, 0.5] } },
              { "type": "Button", "fields": { "onClick": [ { "target": "/Score", "component": "Counter", "operation": "add",
                                                             "args": [3] } ] } } ],
            "children": [ { "name": "Label", "components": [
              { "type": "Text", "fields": { "text": "FIRE", "alignment": "middleCenter", "font": "DejaVuSans-Bold" } } ] } ] } ] } ] })");
    GameObject& fire = *engine.world().findByPath("/Canvas/Fire");
    const Image& image = *fire.getComponent<Image>();
    ASSERT_TRUE(image.sprite);
    EXPECT_EQ(image.sprite->size(), glm::ivec2(48, 24));
    EXPECT_EQ(image.type, ImageType::Filled);
    EXPECT_FLOAT_EQ(image.drawnAlpha(), 0.5f);
    EXPECT_EQ(fire.find("Label")->getComponent<Text>()->alignment, TextAlignment::MiddleCenter);

    // 640 x 360 reference on the 1280 x 720 screen: two pixels a unit, so the button is at (1160, 120).
    tap({1160, 120});
    EXPECT_EQ(engine.world().findByPath("/Score")->getComponent<Counter>()->total, 3);

    // A copy of the button calls what the original calls.
    GameObject* copy = engine.world().instantiate(fire, engine.world().findByPath("/Canvas"));
    ASSERT_NE(copy, nullptr);
    // The copy has the same place as the original, so click() is called directly instead of
    // tapping. Its call targets /Score, outside the copied object, and so adds 3 to the same
    // counter: 3 + 3 = 6.
    copy->getComponent<Button>()->click();
    EXPECT_EQ(engine.world().findByPath("/Score")->getComponent<Counter>()->total, 6);
}

TEST_F(SceneDataTest, BadWidgetDataStopsTheSceneWithAClearError) {
    struct Case {
        const char* components;
        const char* error;
    };
    const Case cases[] = {
        {R"({ "type": "Image", "fields": { "type": "tiled" } })",
         "Image.type: expected one of \"simple\", \"filled\", got \"tiled\""},
        {R"({ "type": "Image", "fields": { "sprite": "hud/missing" } })", "sprite 'hud/missing' was not found"},
        {R"({ "type": "Image", "fields": { "sprite": "../secret" } })", "'../secret' is not a sprite name"},
        {R"({ "type": "Button", "fields": { "onClick": [ { "target": "/Nowhere", "component": "Counter", "operation": "add" } ] } })",
         "Button.onClick: refers to '/Nowhere', which does not exist"},
        {R"({ "type": "Button", "fields": { "onClick": [ { "target": ".", "component": "Counter" } ] } })",
         "Button.onClick: item 0: a call needs \"operation\" as a non-empty string"},
        {R"({ "type": "Button", "fields": { "onClick": [ { "target": ".", "component": "Counter", "operation": "add", "arg": [1] } ] } })",
         "unknown key 'arg' in a call"},
        {R"({ "type": "Button", "fields": { "onClick": [ { "target": ".", "component": "Counter", "operation": "add", "args": [[1]] } ] } })",
         "a call's arguments are numbers, true/false or strings"},
        {R"({ "type": "Text", "fields": { "alignment": 4 } })", "Text.alignment: expected one of \"upperLeft\""},
    };
    for (const Case& c : cases) {
        // Puts the case's one component on an object in a complete scene. If the bad data were
        // accepted, error() would be empty and the search would find nothing, so that fails the
        // case too.
        const SceneBuild scene =
            build(std::string(R"({ "objects": [ { "name": "Widget", "components": [ )") + c.components + " ] } ] }");
        EXPECT_NE(scene.error().find(c.error), std::string::npos)
            << "wanted: " << c.error << "\ngot: " << scene.error();
    }
}

// An unknown operation or a wrong number of arguments does not stop the scene: load() still
// expects an empty error, and the problem goes to the log. The button is not pressed, so the
// reports come from loading alone.
TEST_F(SceneDataTest, CallsThatCannotRunAreReportedWhenTheSceneLoads) {
    load(R"({ "objects": [ { "name": "Pause", "components": [
      { "type": "Counter" },
      { "type": "Button", "fields": { "onClick": [
          { "target": ".", "component": "Counter", "operation": "pause" },
          { "target": ".", "component": "Image", "operation": "setNativeSize" },
          { "target": ".", "component": "Counter", "operation": "add", "args": [1, 2] } ] } } ] } ] })");
    EXPECT_TRUE(Log::contains("Button /Pause: onClick: Counter has no operation named 'pause'"));
    EXPECT_TRUE(Log::contains("Button /Pause: onClick: Image has no operation named 'setNativeSize'"));
    EXPECT_TRUE(Log::contains("Button /Pause: onClick: Counter.add takes 1 argument(s), the call gives 2"));
}

}  // namespace
}  // namespace aegis::uitest
