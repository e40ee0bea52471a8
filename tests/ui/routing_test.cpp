// Which element a press goes to, how it bubbles, and the order of press and drag events.
#include <functional>

#include "tests/ui/ui_test_support.h"

#include "engine/input/mouse.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

namespace aegis::uitest {
namespace {

using RoutingTest = UiTest;

const glm::vec2 centre{640, 360};

// Back spans x 490 to 790, its child Badge 590 to 690 and Front 610 to 710, so the centre at x 640
// lies in all three. Only the drawing order and the case's change decide who gets the tap.
TEST_F(RoutingTest, APressGoesToTheTopmostElementThatTakesPresses) {
    struct Scene {
        GameObject* back;
        GameObject* badge;
        GameObject* front;
    };
    struct Case {
        const char* label;
        std::function<void(RoutingTest&, Scene&)> change;
        const char* receiver;  // null: nothing takes the press
    };
    const Case cases[] = {
        {"a later sibling is drawn over the earlier one and its children", [](auto&, auto&) {}, "Front"},
        {"a hidden object", [](auto&, Scene& s) { s.front->setActive(false); }, "Badge"},
        {"a disabled graphic", [](auto&, Scene& s) { s.front->getComponent<Image>()->setEnabled(false); }, "Badge"},
        {"a graphic that is no raycast target",
         [](auto&, Scene& s) { s.front->getComponent<Image>()->raycastTarget = false; }, "Badge"},
        {"a fully transparent group", [](auto&, Scene& s) { s.front->addComponent<CanvasGroup>().setAlpha(0.0f); },
         "Badge"},
        {"a group that lets presses through",
         [](auto&, Scene& s) { s.front->addComponent<CanvasGroup>().blocksRaycasts = false; }, "Badge"},
        {"a faint group still takes them",
         [](auto&, Scene& s) { s.front->addComponent<CanvasGroup>().setAlpha(0.05f); }, "Front"},
        {"a canvas of a higher sort order is on top",
         [](RoutingTest& t, auto&) {
             // Covers x 615 to 665, so it lies over Front at the centre. It needs a logger of its
             // own, since the loop attaches loggers only to the three scene objects.
             GameObject& popup = t.element(t.canvas("Overlay", 1), "Popup", {0.5f, 0.5f}, {0, 0}, {50, 50});
             popup.addComponent<PointerLog>(t.heard, "Popup");
         },
         "Popup"},
        {"a canvas of a lower sort order is below",
         [](RoutingTest& t, auto&) {
             // This canvas is made after the main one, so it would win if the order of creation
             // decided.
             GameObject& under = t.element(t.canvas("Underlay", -1), "Under", {0.5f, 0.5f}, {0, 0}, {50, 50});
             under.addComponent<PointerLog>(t.heard, "Under");
         },
         "Front"},
        {"nothing left under the finger",
         [](auto&, Scene& s) {
             s.front->setActive(false);
             s.back->setActive(false);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        // The engine lives for the whole test, so the last case's objects must go before the next
        // scene is built. A popup canvas left over would still lie on top.
        engine.world().clear();
        heard.clear();
        GameObject& root = canvas();
        Scene s;
        s.back = &element(root, "Back", {0.5f, 0.5f}, {0, 0}, {300, 300});
        s.badge = &element(*s.back, "Badge", {0.5f, 0.5f}, {0, 0}, {100, 100});
        s.front = &element(root, "Front", {0.5f, 0.5f}, {20, 0}, {100, 100});
        for (GameObject* o : {s.back, s.badge, s.front}) o->addComponent<PointerLog>(heard, o->name());
        c.change(*this, s);
        tap(centre);
        // The receiver alone hears the tap. When Badge takes it, its parent Back logs nothing, so
        // an event that was taken goes no further up.
        const Heard expected = c.receiver ? Heard{std::string(c.receiver) + ".down", std::string(c.receiver) + ".up",
                                                  std::string(c.receiver) + ".click"}
                                          : Heard{};
        EXPECT_EQ(heard, expected) << c.label;
    }
}

TEST_F(RoutingTest, EventsBubbleToTheNearestAncestorThatTakesThem) {
    // A look area holding a button: the button takes presses and clicks, drags go on to the area.
    GameObject& area = element(canvas(), "LookArea", {0.5f, 0.5f}, {0, 0}, {1280, 720});
    area.addComponent<PointerLog>(heard, "LookArea");
    GameObject& fire = element(area, "Fire", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& button = fire.addComponent<Button>();
    // Lies over the button at the centre, so the press lands on this image first and has to go up
    // one level to reach Fire.
    element(fire, "Label", {0.5f, 0.5f}, {0, 0}, {80, 20});  // an image without a handler of its own
    button.onPressDown.addListener([this] { heard.push_back("Fire.pressDown"); });
    button.onPressUp.addListener([this] { heard.push_back("Fire.pressUp"); });
    button.onClick.addListener([this] { heard.push_back("Fire.click"); });

    tap(centre);
    EXPECT_EQ(heard, (Heard{"Fire.pressDown", "Fire.pressUp", "Fire.click"}));

    heard.clear();
    // Two steps of 20 pixels: the first passes the 10-pixel threshold and gives beginDrag and a
    // drag, the second gives the other drag. The finger lifts at x 680, still inside the button's
    // 590 to 690, so the click is missing because the drag went to another object, not because of
    // where the finger lifted.
    dragAcross(centre, centre + glm::vec2(40, 0), 2);
    EXPECT_EQ(heard, (Heard{"Fire.pressDown", "LookArea.beginDrag", "LookArea.drag", "LookArea.drag", "Fire.pressUp",
                            "LookArea.endDrag"}))
        << "dragging the area is no tap of the button";
}

// Bomb (x 590 to 690) sits in Panel (540 to 740) over Below (440 to 840). A refused press could go
// up to Panel or through to Below; both log into heard, so an empty list rules out both.
TEST_F(RoutingTest, AButtonThatIsNotInteractableIgnoresAPressAndBlocksWhatIsBelow) {
    GameObject& root = canvas();
    GameObject& below = element(root, "Below", {0.5f, 0.5f}, {0, 0}, {400, 400});
    below.addComponent<PointerLog>(heard, "Below");
    // The panel would hear whatever bubbled up from the button, and takes presses beside it.
    GameObject& panel = element(root, "Panel", {0.5f, 0.5f}, {0, 0}, {200, 200});
    panel.addComponent<PointerLog>(heard, "Panel");
    GameObject& bomb = element(panel, "Bomb", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& button = bomb.addComponent<Button>();
    int clicks = 0, downs = 0;
    button.onClick.addListener([&] { ++clicks; });
    button.onPressDown.addListener([&] { ++downs; });

    button.setInteractable(false);
    tap(centre);
    EXPECT_EQ(clicks + downs, 0);
    // The message is evaluated only when the expectation fails, that is when heard has an entry,
    // so front() is not called on an empty list.
    EXPECT_TRUE(heard.empty()) << heard.front();

    // A group that is not interactable does the same for every handler inside it.
    button.setInteractable(true);
    // The button itself is interactable again, so the group is the only thing left that refuses
    // the presses.
    panel.addComponent<CanvasGroup>().interactable = false;
    tap(centre);
    // x 710 is outside Bomb but inside Panel, so this press meets Panel's own logger, which the
    // group has to silence as well.
    tap(centre + glm::vec2(70, 0));
    EXPECT_EQ(clicks + downs, 0);
    EXPECT_TRUE(heard.empty()) << heard.front();

    // The same tap now counts once, which shows that the zeros above came from the flags and not
    // from a missed target.
    panel.getComponent<CanvasGroup>()->interactable = true;
    tap(centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
}

// Plays one press with five moves for each way of ending it; the first six events are the same and
// the tail holds what the ending adds. The up comes before endDrag in each tail. A click comes
// between them only when the finger lifts over Pad, which took the drag itself.
TEST_F(RoutingTest, DragsBeginPastTheThresholdAndEndAfterTheUp) {
    struct Case {
        const char* label;
        std::function<void(RoutingTest&)> finish;  // ends a press held at (130, 100)
        Heard tail;
    };
    const Case cases[] = {
        {"lifted over the element",
         [](RoutingTest& t) {
             t.touches.fingerUp(0, {130, 100});
         },
         {"Pad.up", "Pad.click", "Pad.endDrag"}},
        {"lifted over another element",
         [](RoutingTest& t) {
             // The move gets a frame of its own and comes out as one more Pad.drag: Pad keeps the
             // drag although the finger is now over Other.
             t.touches.fingerMove(0, {900, 600});
             t.frame();
             t.touches.fingerUp(0, {900, 600});
         },
         {"Pad.drag", "Pad.up", "Pad.endDrag"}},
        {"taken away by the system", [](RoutingTest& t) { t.touches.fingerCancel(0); }, {"Pad.up", "Pad.endDrag"}},
    };
    for (const Case& c : cases) {
        engine.world().clear();
        heard.clear();
        GameObject& pad = element(canvas(), "Pad", {0, 0}, {200, 150}, {400, 300});
        auto& log = pad.addComponent<PointerLog>(heard, "Pad");
        // Logs into the same list, so an up or click sent to the element under the finger instead
        // of the pressed one would break the comparison.
        element(canvas("Side"), "Other", {0, 0}, {900, 600}, {100, 100}).addComponent<PointerLog>(heard, "Other");
        // Five moves of 6 pixels: the second passes the 10-pixel threshold.
        touches.fingerDown(0, {100, 100});
        frame();
        // x runs 106, 112, 118, 124, 130. At 106 the finger has moved 6 pixels and nothing is
        // sent; at 112 it has moved 12, which gives beginDrag and the first drag; the last three
        // moves give one drag each.
        for (int i = 1; i <= 5; ++i) {
            touches.fingerMove(0, {100.0f + 6.0f * static_cast<float>(i), 100});
            frame();
        }
        c.finish(*this);
        frame();
        Heard expected{"Pad.down", "Pad.beginDrag", "Pad.drag", "Pad.drag", "Pad.drag", "Pad.drag"};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(heard, expected) << c.label;
        // events[1] is read next, so a list that is too short has to end the test here.
        ASSERT_GE(log.events.size(), 3u);
        // events[1] is beginDrag. Its delta is 112 - 106 = 6, not the 12 pixels since the press.
        EXPECT_EQ(log.events[1].delta, glm::vec2(6, 0)) << "a drag's delta is the move since the last event";
        EXPECT_EQ(log.events[1].position, glm::vec2(112, 100));
        EXPECT_EQ(log.events.back().pressPosition, glm::vec2(100, 100));
        EXPECT_EQ(log.events.back().pressedObject, &pad);
    }
}

TEST_F(RoutingTest, EachFingerIsOverAWidgetOrNotOnItsOwn) {
    GameObject& root = canvas();
    GameObject& walk = element(root, "Walk", {0, 0}, {150, 150}, {200, 200});
    // Anchored to the right edge, so its centre is at x 1280 - 150 = 1130 and it covers 1030 to
    // 1230.
    GameObject& jump = element(root, "Jump", {1, 0}, {-150, 150}, {200, 200});
    auto& walkButton = walk.addComponent<Button>();
    auto& jumpButton = jump.addComponent<Button>();
    walkButton.onPressDown.addListener([this] { heard.push_back("walk down"); });
    walkButton.onPressUp.addListener([this] { heard.push_back("walk up"); });
    jumpButton.onClick.addListener([this] { heard.push_back("jump"); });

    touches.fingerDown(0, {150, 150});  // on the walk button
    touches.fingerDown(1, {640, 500});  // on open screen
    frame();
    EXPECT_TRUE(events.isPointerOverWidget(0));
    EXPECT_FALSE(events.isPointerOverWidget(1));
    EXPECT_FALSE(events.isPointerOverWidget(2)) << "a finger that is not down";

    touches.fingerMove(1, {1130, 150});  // slides onto the jump button: over it, though it pressed nothing
    touches.fingerDown(2, {1130, 150});  // a third finger taps it while the first still holds walk
    frame();
    EXPECT_TRUE(events.isPointerOverWidget(1));
    touches.fingerUp(2, {1130, 150});
    frame();
    // The pressed object is kept for each pointer id, so what fingers 1 and 2 did leaves the press
    // of finger 0 alone.
    EXPECT_EQ(events.pressedObject(0), &walk);
    touches.fingerUp(0, {150, 150});
    touches.fingerUp(1, {1130, 150});
    frame();
    // "jump" appears once, from finger 2. Finger 1 also lifts over Jump, but its press began on
    // open screen, so it clicks nothing.
    EXPECT_EQ(heard, (Heard{"walk down", "jump", "walk up"}));
}

TEST_F(RoutingTest, TheMouseLeftButtonPressesLikeAFinger) {
    GameObject& ok = element(canvas(), "Ok", {0.5f, 0.5f}, {0, 0}, {100, 100});
    int clicks = 0;
    ok.addComponent<Button>().onClick.addListener([&] { ++clicks; });
    Mouse& mouse = *engine.service<Mouse>();
    EXPECT_FALSE(events.isPointerOverWidget(Mouse::pointerId)) << "no mouse has reported";

    mouse.moveTo(centre);
    frame();
    EXPECT_TRUE(events.isPointerOverWidget(Mouse::pointerId));
    mouse.buttonDown(MouseButton::Left, centre);
    mouse.buttonUp(MouseButton::Left, centre);  // within one frame: down in one, up in the next
    // One frame would deliver only the down; the click needs the up in the second.
    frame(2);
    EXPECT_EQ(clicks, 1);

    events.setRoutesMouse(false);
    mouse.buttonDown(MouseButton::Left, centre);
    frame();
    mouse.buttonUp(MouseButton::Left, centre);
    frame();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace aegis::uitest

namespace aegis::uitest {
namespace {

// A held button that goes away lets go: whatever took it away, the button reports its release once,
// no click follows, and the finger still down does not take it back when it shows again.
TEST_F(RoutingTest, AHeldButtonThatIsHiddenOrDisabledReportsItsRelease) {
    struct Case {
        const char* what;
        std::function<void(GameObject&panel, GameObject&button)> takeAway, giveBack;
    };
    const Case cases[] = {
        {"its panel hidden", [](GameObject& panel, GameObject&) { panel.setActive(false); },
         [](GameObject& panel, GameObject&) { panel.setActive(true); }},
        {"the button hidden", [](GameObject&, GameObject& b) { b.setActive(false); },
         [](GameObject&, GameObject& b) { b.setActive(true); }},
        {"the button disabled", [](GameObject&, GameObject& b) { b.getComponent<Button>()->setEnabled(false); },
         [](GameObject&, GameObject& b) { b.getComponent<Button>()->setEnabled(true); }},
        {"made not interactable", [](GameObject&, GameObject& b) { b.getComponent<Button>()->setInteractable(false); },
         [](GameObject&, GameObject& b) { b.getComponent<Button>()->setInteractable(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine.world().clear();
        GameObject& root = canvas();
        GameObject& panel = element(root, "Hud", {0.5f, 0.5f}, {0, 0}, {400, 400}, false);
        GameObject& fire = element(panel, "Fire", {0.5f, 0.5f}, {0, 0}, {100, 100});
        auto& button = fire.addComponent<Button>();
        int downs = 0, ups = 0, clicks = 0;
        button.onPressDown.addListener([&] { ++downs; });
        button.onPressUp.addListener([&] { ++ups; });
        button.onClick.addListener([&] { ++clicks; });

        touches.fingerDown(0, centre);
        frame();
        ASSERT_EQ(downs, 1);
        c.takeAway(panel, fire);
        frame();
        EXPECT_EQ(ups, 1) << "the release is sent while the finger is still down";
        EXPECT_FALSE(button.isPressed());
        c.giveBack(panel, fire);
        // The finger still rests on the button now that it is back. Two frames give a wrong second
        // press the chance to show up in downs.
        frame(2);
        // Also leaves finger 0 free for the press of the next case.
        touches.fingerUp(0, centre);
        frame();
        EXPECT_EQ(ups, 1) << "lifting the finger later sends nothing more";
        EXPECT_EQ(downs, 1) << "the finger did not take the button back";
        EXPECT_EQ(clicks, 0);
    }
}

// Keys and gamepad buttons press widgets through pointers of their own, held until let go.
TEST_F(RoutingTest, ADevicePointerPressesAndReleasesLikeAFinger) {
    GameObject& root = canvas();
    GameObject& fire = element(root, "Fire", {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto& button = fire.addComponent<Button>();
    int downs = 0, ups = 0, clicks = 0;
    button.onPressDown.addListener([&] { ++downs; });
    button.onPressUp.addListener([&] { ++ups; });
    button.onClick.addListener([&] { ++clicks; });
    const int key = EventSystem::devicePointerBase;

    events.pressAt(key, centre);
    frame(3);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0) << "held across frames with no finger on the screen";
    EXPECT_EQ(events.pressedObject(key), &fire);
    // No frame runs before the counts are read, so the up and the click are sent within this call.
    events.releasePointer(key);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);
    events.releasePointer(key);
    EXPECT_EQ(ups, 1) << "a second release finds nothing held";
}

}  // namespace
}  // namespace aegis::uitest
