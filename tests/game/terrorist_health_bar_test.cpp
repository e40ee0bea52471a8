// The health bar over a terrorist: hidden until the first hit, then the health left at full
// opacity fading within a second, a display period of 2 s, never drawn from behind the camera,
// placed in canvas units, and gone with its terrorist.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/terrorist_yard.h"

namespace aegis::game::testing {
namespace {

class TerroristHealthBar : public TerroristYard {
protected:
    TerroristHealthBar() {
        GameObject& hud = engine.world().createObject("HUD");
        hud.setTag("MainCanvas");
        canvas = &hud.addComponent<Canvas>();
        canvas->referenceResolution = {640.0f, 360.0f};  // half the screen: two pixels a canvas unit
        GameObject& eye = engine.world().createObject("Eye");
        eye.setPosition({0.0f, 1.7f, 10.0f});  // looking along -Z at the terrorist
        camera = &eye.addComponent<Camera>();
        bar = &terrorist({0.0f, 0.0f, 0.0f}, [](TerroristController& t) {
                   t.CurrentBehave = Behave::Select;
               }).gameObject();
        // Set up after 1 s: the first value update keeps it hidden through a display period of its own.
        run(3.2f);
    }

    EnemyLocator& locator() const { return *bar->getComponent<EnemyLocator>(); }
    TerroristController& controller() const { return *bar->getComponent<TerroristController>(); }

    Canvas* canvas = nullptr;
    Camera* camera = nullptr;
    GameObject* bar = nullptr;  // the terrorist carrying it
};

TEST_F(TerroristHealthBar, AHitShowsTheHealthLeftAndTheBarFadesWithinItsDisplayPeriod) {
    EnemyLocator& l = locator();
    ASSERT_TRUE(l.HP);
    EXPECT_EQ(l.HP->name(), "EnemyHealthBar");
    EXPECT_EQ(l.HP->parent(), &canvas->gameObject());
    EXPECT_FALSE(l.shown());
    shoot(controller(), "Spine", 25.0f);
    EXPECT_FLOAT_EQ(l.Bar->fillAmount(), 0.75f);
    EXPECT_FLOAT_EQ(l.opacity(), 1.0f);
    EXPECT_TRUE(l.shown());
    struct Row {
        float time;  // since the hit
        float opacity;
        bool inPeriod;
        bool hitNow;
    };
    // A second hit 1.5 s in shows it again, but the period still ends 2 s after it began.
    const Row rows[] = {
        {0.5f, 0.5f, true, false}, {1.1f, 0.0f, true, false},   {1.5f, 1.0f, true, true},
        {1.9f, 0.6f, true, false}, {2.05f, 0.0f, false, false},
    };
    float now = 0.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "at " << row.time << " s");
        run(row.time - now);
        now = row.time;
        if (row.hitNow) shoot(controller(), "Spine", 25.0f);
        EXPECT_NEAR(l.opacity(), row.opacity, 0.05f);
        EXPECT_EQ(l.isUpdate, row.inPeriod);
    }
    EXPECT_FLOAT_EQ(l.Bar->fillAmount(), 0.5f);
}

TEST_F(TerroristHealthBar, ItSitsOverTheHeadInCanvasUnitsAndIsNotDrawnFromBehind) {
    EnemyLocator& l = locator();
    shoot(controller(), "Spine", 10.0f);
    run(0.1f);
    const glm::vec3 over = camera->worldToScreenPoint({0.0f, l.healthPanelOffset, 0.0f}, {1280.0f, 720.0f});
    const auto* rect = l.HP->getComponent<RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition.x, over.x / 2.0f, 0.5f);
    EXPECT_NEAR(rect->anchoredPosition.y, over.y / 2.0f, 0.5f);
    EXPECT_TRUE(l.HP->activeSelf());
    // Turned round, the camera has the terrorist behind it: the mirrored point is not drawn.
    camera->gameObject().setEulerAngles({0.0f, 180.0f, 0.0f});
    shoot(controller(), "Spine", 10.0f);
    run(0.1f);
    EXPECT_FALSE(l.HP->activeSelf());
    EXPECT_FALSE(l.shown());
    camera->gameObject().setEulerAngles({0.0f, 0.0f, 0.0f});
    run(0.1f);
    EXPECT_TRUE(l.HP->activeSelf());
}

TEST_F(TerroristHealthBar, AFadedBarIsPlacedOverTheHeadAgainByTheHitThatShowsIt) {
    EnemyLocator& l = locator();
    shoot(controller(), "Spine", 10.0f);
    run(1.5f);
    ASSERT_FALSE(l.shown());
    camera->gameObject().setPosition({1.5f, 2.2f, 9.0f});  // the view moves while the bar is faded out
    run(0.1f);
    shoot(controller(), "Spine", 10.0f);
    EXPECT_TRUE(l.shown());
    // Placed at once, not at the end of the frame: whatever runs before then sees it where it is drawn.
    const glm::vec3 over = camera->worldToScreenPoint({0.0f, l.healthPanelOffset, 0.0f}, {1280.0f, 720.0f});
    const auto* rect = l.HP->getComponent<RectTransform>();
    EXPECT_NEAR(rect->anchoredPosition.x, over.x / 2.0f, 0.5f);
    EXPECT_NEAR(rect->anchoredPosition.y, over.y / 2.0f, 0.5f);
}

TEST_F(TerroristHealthBar, AShownBarTakesNoPressSoTheLookAreaUnderItStaysOpen) {
    // The look area on a canvas below the HUD's: a press anywhere it is uncovered reaches it.
    GameObject& under = engine.world().createObject("Under");
    under.addComponent<Canvas>().sortOrder = -1;
    GameObject& look = engine.world().createObject("LookArea", &under);
    auto& area = look.addComponent<RectTransform>();
    area.anchorMin = {0.0f, 0.0f};
    area.anchorMax = {1.0f, 1.0f};
    area.sizeDelta = {0.0f, 0.0f};
    look.addComponent<Image>();
    shoot(controller(), "Spine", 25.0f);
    EnemyLocator& l = locator();
    ASSERT_TRUE(l.shown());
    const auto* bar = l.HP->getComponent<RectTransform>();
    const std::optional<UiRect> onScreen = bar->screenRect();
    ASSERT_TRUE(onScreen);
    ASSERT_GT(onScreen->size().x, 0.0f);
    const EventSystem& events = *engine.service<EventSystem>();
    const std::optional<UiRect> fill = l.Bar->gameObject().getComponent<RectTransform>()->screenRect();
    ASSERT_TRUE(fill);
    for (const glm::vec2 at : {onScreen->center(), fill->center()})
        EXPECT_EQ(events.raycast(at).object, &look) << "at " << at.x << ", " << at.y;
}

TEST_F(TerroristHealthBar, TheBarGoesWithItsTerrorist) {
    GameObject* widget = locator().HP.get();
    ASSERT_NE(widget, nullptr);
    shoot(controller(), "Spine", 500.0f);
    run(0.1f);
    EXPECT_EQ(canvas->gameObject().findChild("EnemyHealthBar"), nullptr);
}

TEST_F(TerroristHealthBar, WithoutACanvasNoBarIsMadeAndHitsOnlyChangeHealth) {
    GameObject& other =
        terrorist({3.0f, 0.0f, 0.0f}, [](TerroristController& t) { t.CurrentBehave = Behave::Select; }).gameObject();
    run(0.1f);
    canvas->gameObject().setTag("Untagged");
    GameObject& lonely =
        terrorist({-3.0f, 0.0f, 0.0f}, [](TerroristController& t) { t.CurrentBehave = Behave::Select; }).gameObject();
    run(1.2f);
    EXPECT_TRUE(other.getComponent<EnemyLocator>()->HP);
    EnemyLocator& none = *lonely.getComponent<EnemyLocator>();
    EXPECT_FALSE(none.HP);
    shoot(*lonely.getComponent<TerroristController>(), "Spine", 30.0f);
    EXPECT_FLOAT_EQ(lonely.getComponent<TerroristController>()->Health, 70.0f);
    EXPECT_FALSE(none.shown());
}

}  // namespace
}  // namespace aegis::game::testing
