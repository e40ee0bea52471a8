// The events of buttons, sliders and toggles: listeners from code and calls from scene data.
#include "tests/ui/ui_test_support.h"

#include "engine/data/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace aegis::uitest {
namespace {

// A registered component whose operations the widgets' scene calls run.
struct Counter : Component {
    int total = 0;
    float level = -1.0f;
    std::string lastTag;
    void add(int amount) { total += amount; }
    void tagged(std::string tag, float value) {
        lastTag = tag;
        level = value;
    }
};

// Puts one Counter in the world as the target of scene calls. The tests use the pointer to the
// end, so they must not clear the world.
class WidgetEventsTest : public UiTest {
public:
    WidgetEventsTest() : types(engine.install(std::make_unique<TypeRegistry>())) {
        types.add<Counter>("Counter").operation("add", &Counter::add).operation("tagged", &Counter::tagged);
        GameObject& o = engine.world().createObject("Counter");
        counter = &o.addComponent<Counter>();
    }
    // The operation name and the arguments are not checked here, so a test can also make calls
    // that cannot run.
    PersistentCall callOf(const std::string& operation, std::vector<Json> args) {
        return PersistentCall{&counter->gameObject(), "Counter", operation, std::move(args)};
    }

    TypeRegistry& types;
    Counter* counter = nullptr;
};

TEST_F(WidgetEventsTest, RemovingAllListenersLeavesTheScenesCalls) {
    GameObject& ok = element(canvas(), "Ok", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& button = ok.addComponent<Button>();
    int heardByCode = 0;
    button.onClick.addListener([&] { ++heardByCode; });
    // Adds 10 where the other listener adds 1, so 11 shows that both ran.
    button.onClick.addListener([&] { heardByCode += 10; });
    button.onClick.calls.push_back(callOf("add", {1}));
    tap({640, 360});
    EXPECT_EQ(heardByCode, 11);
    EXPECT_EQ(counter->total, 1);

    button.onClick.removeAllListeners();
    tap({640, 360});
    EXPECT_EQ(heardByCode, 11);
    EXPECT_EQ(counter->total, 2);
}

TEST_F(WidgetEventsTest, SceneCallsRunRegisteredOperationsWithTheEventsValueLast) {
    GameObject& o = element(canvas(), "Volume", {0.5f, 0.5f}, {0, 0}, {200, 20});
    auto& slider = o.addComponent<Slider>();
    // add takes one argument and has it, so it runs with 2. tagged takes two and has one, so the
    // slider's new value 0.75 fills the last place.
    slider.onValueChanged.calls = {callOf("add", {2}), callOf("tagged", {"volume"})};
    slider.setValue(0.75f);
    EXPECT_EQ(counter->total, 2) << "a call with all its arguments gets no value";
    EXPECT_EQ(counter->lastTag, "volume");
    EXPECT_FLOAT_EQ(counter->level, 0.75f) << "one argument short: the value comes last";

    // Calls that cannot run are said in the log and skip; the others still run.
    GameObject& gone = engine.world().createObject("Gone");
    // Only the last call can run. The others have a target without a Counter, an unknown
    // operation, two arguments missing where the event supplies one, and a string where add takes
    // an int. The total goes from 2 to 5.
    slider.onValueChanged.calls = {
        PersistentCall{&gone, "Counter", "add", {1}},
        callOf("fly", {}),
        callOf("tagged", {}),
        callOf("add", {"lots"}),
        callOf("add", {3}),
    };
    // Has to differ from 0.75: setting the same value again would fire nothing and run no call.
    slider.setValue(0.5f);
    EXPECT_EQ(counter->total, 5);
    EXPECT_TRUE(Log::contains("/Canvas/Volume: onValueChanged: /Gone carries no Counter"));
    EXPECT_TRUE(Log::contains("onValueChanged: Counter has no operation named 'fly'"));
    EXPECT_TRUE(Log::contains("onValueChanged: Counter.tagged takes 2 argument(s), the call gives 0"));
    EXPECT_TRUE(Log::contains("onValueChanged: expected a whole number, got"));
}

TEST_F(WidgetEventsTest, ASliderFiresOnceForEachChangeOfItsValue) {
    GameObject& o = element(canvas(), "Sensitivity", {0.5f, 0.5f}, {0, 0}, {200, 20});
    auto& slider = o.addComponent<Slider>();
    std::vector<float> heardValues;
    slider.onValueChanged.addListener([&](float v) { heardValues.push_back(v); });

    slider.setValue(0.25f);
    slider.setValue(0.25f);          // unchanged
    slider.setValue(7.0f);           // clamped to the maximum
    slider.setValue(3.0f);           // clamped again: unchanged
    slider.setValue(std::nanf(""));  // not a number: ignored
    slider.setValueWithoutNotify(0.5f);
    // Of the five setValue calls two change the value: 7.0 becomes 1.0, and 3.0 becomes the 1.0
    // that is already there. The set without notify is stored but not heard.
    EXPECT_EQ(heardValues, (std::vector<float>{0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(slider.value(), 0.5f);

    heardValues.clear();
    slider.minValue = 0.0f;
    slider.maxValue = 10.0f;
    slider.wholeNumbers = true;
    slider.setValue(2.4f);
    slider.setValue(2.2f);  // rounds to the same whole number
    slider.setValue(2.6f);
    // Rounding comes before the comparison: 2.4 is stored as 2, 2.2 gives 2 again and stays
    // silent, 2.6 gives 3.
    EXPECT_EQ(heardValues, (std::vector<float>{2.0f, 3.0f}));
}

TEST_F(WidgetEventsTest, PressingAndDraggingASliderSetsTheValueUnderTheFinger) {
    // The slide area spans x 540..740 at y 360; the handle and the fill move with the value.
    GameObject& o = element(canvas(), "Zoom", {0.5f, 0.5f}, {0, 0}, {200, 20});
    auto& slider = o.addComponent<Slider>();
    GameObject& area = element(o, "Area", {0.5f, 0.5f}, {0, 0}, {200, 20}, false);
    GameObject& handle = element(area, "Handle", {0, 0.5f}, {0, 0}, {20, 20});
    GameObject& fill = element(area, "Fill", {0, 0}, {0, 0}, {0, 0});
    // element() sets both anchors alike; raising anchorMax.y stretches the fill over the area's
    // full height. Its own size is zero, so its width comes from the anchorMax.x the slider sets:
    // 0.3 of 200 is 60 pixels.
    fill.getComponent<RectTransform>()->anchorMax.y = 1.0f;
    slider.handleRect = handle.getComponent<RectTransform>();
    slider.fillRect = fill.getComponent<RectTransform>();
    slider.maxValue = 10.0f;
    slider.wholeNumbers = true;
    std::vector<float> heardValues;
    slider.onValueChanged.addListener([&](float v) { heardValues.push_back(v); });

    tap({590, 360});  // a quarter of the way: 2.5 rounds to 3
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
    // The anchors follow the rounded value, 3 of 10, and not the finger's 0.25.
    EXPECT_FLOAT_EQ(handle.getComponent<RectTransform>()->anchorMin.x, 0.3f);
    EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->anchorMax.x, 0.3f);

    // The press at 640 gives 5. The four moves reach 680, 720, 760 and 800, which would be 7, 9,
    // 11 and 13; 760 is clamped to 10, and 800 gives the same 10 and fires nothing.
    dragAcross({640, 360}, {800, 360}, 4);  // from the middle to past the right end
    EXPECT_EQ(heardValues, (std::vector<float>{3.0f, 5.0f, 7.0f, 9.0f, 10.0f}));
    EXPECT_FLOAT_EQ(handle.getComponent<RectTransform>()->anchorMax.x, 1.0f);
}

TEST_F(WidgetEventsTest, TogglesFlipOnATapAndAGroupKeepsOneOn) {
    GameObject& root = canvas();
    auto& group = root.addComponent<ToggleGroup>();
    Toggle* toggles[2];
    Heard changes;
    for (int i = 0; i < 2; ++i) {
        GameObject& o = element(root, "Option" + std::to_string(i), {0.25f + 0.5f * static_cast<float>(i), 0.5f},
                                {0, 0}, {100, 100});
        // Lies over the centre of its option. While it is shown the tap lands on it and goes up to
        // the toggle; while it is disabled the tap lands on the option's own image.
        GameObject& check = element(o, "Check", {0.5f, 0.5f}, {0, 0}, {40, 40});
        toggles[i] = &o.addComponent<Toggle>();
        toggles[i]->graphic = check.getComponent<Image>();
        toggles[i]->group = &group;
        toggles[i]->setIsOnWithoutNotify(i == 0);
        // i is captured by value because the loop variable is gone by the time a tap runs the
        // listener.
        toggles[i]->onValueChanged.addListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
    }
    const glm::vec2 first{320, 360}, second{960, 360};
    EXPECT_FALSE(toggles[1]->graphic->enabled());

    tap(second);
    // The toggle that was on reports its switch-off before the new one reports that it is on.
    EXPECT_EQ(changes, (Heard{"0 off", "1 on"}));
    EXPECT_TRUE(toggles[1]->graphic->enabled());
    EXPECT_FALSE(toggles[0]->graphic->enabled());

    tap(second);  // the one that is on stays on
    EXPECT_TRUE(toggles[1]->isOn());
    group.allowSwitchOff = true;
    tap(second);
    EXPECT_FALSE(toggles[1]->isOn());

    changes.clear();
    // Both toggles are off by now, so the first tap below turns toggle 0 on and the second turns
    // it off.
    toggles[0]->group = nullptr;
    toggles[1]->group = nullptr;
    tap(first);
    tap(first);
    EXPECT_EQ(changes, (Heard{"0 on", "0 off"})) << "a toggle on its own flips each tap";
}

TEST_F(WidgetEventsTest, AButtonShowsTheSpriteOfItsState) {
    GameObject& o = element(canvas(), "Fire", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& image = *o.getComponent<Image>();
    auto& button = o.addComponent<Button>();
    const auto own = std::make_shared<Sprite>("fire", glm::ivec2(64, 64));
    const auto pressed = std::make_shared<Sprite>("fire_pressed", glm::ivec2(64, 64));
    const auto disabled = std::make_shared<Sprite>("fire_disabled", glm::ivec2(64, 64));
    image.sprite = own;
    button.pressedSprite = pressed;
    button.disabledSprite = disabled;

    touches.fingerDown(0, {640, 360});
    frame();
    EXPECT_EQ(image.activeSprite(), pressed);
    touches.fingerUp(0, {640, 360});
    frame();
    // The pressed sprite is shown only during the press, and the image's own sprite comes back
    // with the release.
    EXPECT_EQ(image.activeSprite(), own);
    button.setInteractable(false);
    // No frame runs in between, so the change of state shows at once.
    EXPECT_EQ(image.activeSprite(), disabled);
}

}  // namespace
}  // namespace aegis::uitest
