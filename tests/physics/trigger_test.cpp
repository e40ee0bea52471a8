#include <algorithm>
#include <functional>

#include "tests/physics/physics_fixture.h"

namespace aegis::testing {
namespace {

// Bomb sites (static trigger zones) and players carried by kinematic bodies, each player 5 m
// from its site; every pair stands `x` metres along, far from the others.
class TriggerTest : public PhysicsTest {
protected:
    struct Pair {
        GameObject& site;
        Rigidbody& player;
    };
    Pair pairAt(float x) {
        Pair pair{box("Site", {x, 1, 0}, {4, 2, 4}, 0, true), crate("Player", {x, 1, 5}, 80.0f, true)};
        listen(pair.site);
        listen(pair.player.gameObject());
        return pair;
    }
    void walkIn(const Pair& pair) {
        pair.player.gameObject().setPosition(pair.site.position());
        run(0.1f);
    }

    Pair first = pairAt(0.0f);
    GameObject& site = first.site;
    Rigidbody& player = first.player;
};

TEST_F(TriggerTest, EnterAndExitReachBothPartiesOnce) {
    run(0.1f);
    EXPECT_TRUE(take().empty());
    walkIn(first);
    run(0.5f);  // staying inside is not news
    EXPECT_EQ(take(), (Events{"Site.enter:Player", "Player.enter:Site"}));
    player.gameObject().setPosition({0, 1, 5});
    run(0.1f);
    EXPECT_EQ(take(), (Events{"Site.exit:Player", "Player.exit:Site"}));
}

TEST_F(TriggerTest, LeavingWithoutMovingStillExits) {
    struct Case {
        const char* label;
        std::function<void(World&, const Pair&)> leave;
        Events expected;  // components of a hidden or destroyed object hear nothing more
    };
    const Case cases[] = {
        {"player hidden", [](World&, const Pair& p) { p.player.gameObject().setActive(false); }, {"Site.exit:Player"}},
        {"player destroyed", [](World& w, const Pair& p) { w.destroy(p.player.gameObject()); }, {"Site.exit:Player"}},
        {"player's collider disabled",
         [](World&, const Pair& p) { p.player.gameObject().getComponent<Collider>()->setEnabled(false); },
         {"Site.exit:Player", "Player.exit:Site"}},
        {"site hidden", [](World&, const Pair& p) { p.site.setActive(false); }, {"Player.exit:Site"}},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Pair pair = pairAt(x += 20.0f);
        walkIn(pair);
        take();
        c.leave(world, pair);
        run(0.2f);
        EXPECT_EQ(take(), c.expected);
    }
}

TEST_F(TriggerTest, CharacterAndFallingBodiesSetTriggersOffToo) {
    GameObject& hero = object("Hero", {0, 0, -10});
    auto& controller = hero.addComponent<CharacterController>();
    crate("Grenade", {1, 5, 0}, 0.5f);
    ground();
    run(1.5f);  // the grenade falls through the site onto the ground
    controller.move({0, 0, 10});
    run(0.1f);
    EXPECT_EQ(take(), (Events{"Site.enter:Grenade", "Site.enter:Hero"}));
}

// A zone that listens for one layer: a guard on another walks through it unheard by either side, and
// the mask can change while bodies stand inside it.
TEST_F(TriggerTest, HearsOnlyTheLayersItIsSetTo) {
    constexpr int PlayerLayer = 8;
    constexpr int GuardLayer = 13;
    Collider& zone = *site.getComponent<Collider>();
    zone.triggerLayers = layerBit(PlayerLayer);
    zone.refresh();
    player.gameObject().setLayer(PlayerLayer);
    Rigidbody& guard = crate("Guard", {3, 1, 5}, 80.0f, true);
    guard.gameObject().setLayer(GuardLayer);
    listen(guard.gameObject());

    guard.gameObject().setPosition(site.position() + glm::vec3(1, 0, 0));
    run(0.2f);
    EXPECT_TRUE(take().empty());
    walkIn(first);
    EXPECT_EQ(take(), (Events{"Site.enter:Player", "Player.enter:Site"}));

    zone.triggerLayers = AllLayers;  // now the guard standing inside is heard
    zone.refresh();
    run(0.1f);
    EXPECT_EQ(take(), (Events{"Site.enter:Guard", "Guard.enter:Site"}));
    zone.triggerLayers = 0;  // and then nobody: both leave as far as the zone is concerned
    zone.refresh();
    run(0.1f);
    const Events heard = take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Site.exit:Player"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Site.exit:Guard"), 1);
}

// Handlers that change the world while contacts are going out.
class Vanisher : public Component {
public:
    std::function<void(Collider&)> onEnter;
    void onTriggerEnter(Collider& other) override { onEnter(other); }
};

TEST_F(TriggerTest, HandlersMayHideOrDestroyWhatTheyTouch) {
    auto& pickup = site.addComponent<Vanisher>();
    pickup.onEnter = [&](Collider& other) {
        world.destroy(site);                  // the pickup is used up
        other.gameObject().setActive(false);  // and the player vanishes with it
    };
    walkIn(first);
    // The site heard of the player; then both were gone, so neither hears of leaving.
    EXPECT_EQ(take(), (Events{"Site.enter:Player"}));
    run(0.2f);
    EXPECT_TRUE(take().empty());
    player.gameObject().setActive(true);
    run(0.2f);
    EXPECT_TRUE(take().empty());  // the site is gone
}

TEST_F(TriggerTest, LevelExitMayClearTheWholeScene) {
    auto& exit = site.addComponent<Vanisher>();
    exit.onEnter = [&](Collider&) { world.clearForSceneChange(); };
    Pair second = pairAt(20.0f);
    second.player.gameObject().setPosition(first.site.position() + glm::vec3(0.5f, 0, 0));
    walkIn(first);  // both players enter the exit together
    EXPECT_EQ(world.objectCount(), 0u);
    run(0.2f);
    const Events heard = take();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "Site.enter:Player");
}

}  // namespace
}  // namespace aegis::testing
