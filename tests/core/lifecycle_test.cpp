// The order of the lifecycle hooks, and when objects and components wake, enable and start.
#include "tests/core/core_fixture.h"

namespace aegis::testing {
namespace {

// A detached object carrying one recorder per label, as a scene file would describe it.
std::unique_ptr<GameObject> node(Calls& calls, const std::string& name, std::initializer_list<const char*> labels,
                                 bool active = true) {
    // No hook runs while the object is detached. A node made inactive here enters the world
    // hidden, so its recorders stay silent until it is shown.
    auto object = std::make_unique<GameObject>(name);
    for (const char* label : labels) object->addComponent<Recorder>(calls, label);
    object->setActive(active);
    return object;
}

class Lifecycle : public CoreTest {};

TEST_F(Lifecycle, SceneTreeRunsAwakeAndEnableTopDownThenStartsUpdatesAndTeardown) {
    engine.scenes().registerScene("Outpost", 0, [this] {
        auto base = node(calls, "Base", {"Base"});
        // The returned reference lets the sniper be added after the base has taken ownership of
        // the squad.
        GameObject& squad = base->addChild(node(calls, "Squad", {"Leader", "Medic"}));
        squad.addChild(node(calls, "Sniper", {"Sniper"}));
        base->addChild(node(calls, "Reserve", {"Reserve"}, false));
        SceneRoots build;
        build.push_back(std::move(base));
        build.push_back(node(calls, "HUD", {"HUD"}));
        return build;
    });
    // Loading a scene without roots is a way to tear down the one before it.
    engine.scenes().registerScene("Empty", 1, [] { return SceneBuild(SceneRoots{}); });

    ASSERT_TRUE(engine.scenes().loadSceneNow("Outpost"));
    // Each component gets awake and onEnable together before the next one wakes. Parents come
    // before children, components of one object in the order they were added, and the first root's
    // whole tree before the second root.
    EXPECT_EQ(take(), (Calls{"Base.awake", "Base.onEnable", "Leader.awake", "Leader.onEnable", "Medic.awake",
                             "Medic.onEnable", "Sniper.awake", "Sniper.onEnable", "HUD.awake", "HUD.onEnable"}));

    frames(1);
    // The hooks run in passes over all components: every start, then every update, then every
    // lateUpdate. An update can therefore count on the others having started.
    EXPECT_EQ(take(), (Calls{"Base.start", "Leader.start", "Medic.start", "Sniper.start", "HUD.start", "Base.update",
                             "Leader.update", "Medic.update", "Sniper.update", "HUD.update", "Base.lateUpdate",
                             "Leader.lateUpdate", "Medic.lateUpdate", "Sniper.lateUpdate", "HUD.lateUpdate"}));

    frames(1);
    EXPECT_EQ(take(),
              (Calls{"Base.update", "Leader.update", "Medic.update", "Sniper.update", "HUD.update", "Base.lateUpdate",
                     "Leader.lateUpdate", "Medic.lateUpdate", "Sniper.lateUpdate", "HUD.lateUpdate"}));

    // The reserve was never active: it never woke, so it is not told of its destruction either.
    ASSERT_TRUE(engine.scenes().loadSceneNow("Empty"));
    // Teardown goes the other way within a tree: children before their parent, though Leader still
    // precedes Medic on their shared object. The roots keep their order, so HUD comes last.
    EXPECT_EQ(take(),
              (Calls{"Sniper.onDisable", "Sniper.onDestroy", "Leader.onDisable", "Leader.onDestroy", "Medic.onDisable",
                     "Medic.onDestroy", "Base.onDisable", "Base.onDestroy", "HUD.onDisable", "HUD.onDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(Lifecycle, HiddenObjectWakesWhenShownAndStartsOnTheNextFrame) {
    struct Case {
        const char* name;
        bool hideParent;
    };
    for (const Case& c : {Case{"hidden itself", false}, Case{"hidden parent", true}}) {
        SCOPED_TRACE(c.name);
        GameObject& crate = world.createObject("Crate");
        GameObject& loot = world.createObject("Loot", &crate);
        // Hiding the crate must hold back the loot exactly as hiding the loot itself does.
        GameObject& hidden = c.hideParent ? crate : loot;
        // Must come before the component is added, because a component added to an active object
        // wakes at once.
        hidden.setActive(false);
        Recorder& recorder = loot.addComponent<Recorder>(calls, "Loot");
        frames(2);
        EXPECT_EQ(take(), Calls{});
        EXPECT_FALSE(recorder.isActiveAndEnabled());

        hidden.setActive(true);
        EXPECT_EQ(take(), (Calls{"Loot.awake", "Loot.onEnable"}));
        EXPECT_TRUE(recorder.isActiveAndEnabled());
        frames(1);
        EXPECT_EQ(take(), (Calls{"Loot.start", "Loot.update", "Loot.lateUpdate"}));

        // Hiding and showing again never repeats awake or start.
        hidden.setActive(false);
        hidden.setActive(true);
        frames(1);
        EXPECT_EQ(take(), (Calls{"Loot.onDisable", "Loot.onEnable", "Loot.update", "Loot.lateUpdate"}));
        world.destroy(crate);
        frames(1);
        // Throws away the teardown records so that the second case begins with an empty list.
        take();
    }
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButEnablesAndStartsOnlyWhenEnabled) {
    auto tree = node(calls, "Turret", {"Turret"});
    auto& turret = *tree->getComponent<Recorder>();
    // Switched off before the tree joins the world, since afterwards onEnable would already have
    // run.
    turret.setEnabled(false);
    world.adopt(std::move(tree));
    frames(2);
    EXPECT_EQ(take(), (Calls{"Turret.awake"}));

    turret.setEnabled(true);
    EXPECT_EQ(take(), (Calls{"Turret.onEnable"}));
    frames(1);
    EXPECT_EQ(take(), (Calls{"Turret.start", "Turret.update", "Turret.lateUpdate"}));

    turret.setEnabled(false);
    frames(1);
    turret.setEnabled(true);
    frames(1);
    // The frame spent disabled leaves no update behind, and enabling again does not repeat start.
    EXPECT_EQ(take(), (Calls{"Turret.onDisable", "Turret.onEnable", "Turret.update", "Turret.lateUpdate"}));
}

TEST_F(Lifecycle, TogglingAComponentOnAHiddenObjectWaitsForTheObject) {
    GameObject& bunker = world.createObject("Bunker");
    Recorder& door = bunker.addComponent<Recorder>(calls, "Door");
    bunker.setActive(false);
    door.setEnabled(false);
    door.setEnabled(true);
    // The awake and first onEnable come from adding the door, the onDisable from hiding the
    // bunker. The two toggles in between add nothing.
    EXPECT_EQ(take(), (Calls{"Door.awake", "Door.onEnable", "Door.onDisable"}));
    bunker.setActive(true);
    EXPECT_EQ(take(), (Calls{"Door.onEnable"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateOrLateUpdate) {
    Recorder& spawner = recorded("Spawner");
    spawner.on["update"] = [this](Recorder& self) {
        // The count keeps this to one drone; without it each update would add another.
        if (self.gameObject().components().size() == 1) self.gameObject().addComponent<Recorder>(calls, "Drone");
    };
    take();
    frames(1);
    // The drone wakes in the middle of the spawner's update but gets neither update nor lateUpdate
    // in this frame, because it has not started yet.
    EXPECT_EQ(take(),
              (Calls{"Spawner.start", "Spawner.update", "Drone.awake", "Drone.onEnable", "Spawner.lateUpdate"}));
    frames(1);
    // Its start now comes ahead of every update, including that of the spawner, which is older.
    EXPECT_EQ(take(),
              (Calls{"Drone.start", "Spawner.update", "Drone.update", "Spawner.lateUpdate", "Drone.lateUpdate"}));
}

TEST_F(Lifecycle, HookThatDisablesItsComponentOrHidesItsObjectStopsWhatFollows) {
    Recorder& shy = recorded("Shy");
    shy.on["start"] = [](Recorder& self) { self.setEnabled(false); };
    Recorder& hermit = recorded("Hermit");
    hermit.on["update"] = [](Recorder& self) { self.gameObject().setActive(false); };
    take();
    frames(2);
    // Shy switches itself off in start and so never reaches update. Hermit hides its object in
    // update and so misses lateUpdate. The second frame adds nothing for either.
    EXPECT_EQ(take(), (Calls{"Shy.start", "Shy.onDisable", "Hermit.start", "Hermit.update", "Hermit.onDisable"}));
}

// A component with only one per-frame hook of its own: the frame calls it for that hook alone,
// in the order components went live, also after it was switched off and on again.
class LateOnly : public Component {
public:
    // The list is held by reference and must outlive the component.
    LateOnly(Calls& calls, std::string label) : calls_(calls), label_(std::move(label)) {}
    void lateUpdate() override { calls_.push_back(label_ + ".lateUpdate"); }

private:
    Calls& calls_;
    std::string label_;
};

TEST_F(Lifecycle, ComponentsRunOnlyTheFrameHooksTheyHaveInTheOrderTheyWentLive) {
    recorded("Alpha");
    LateOnly& beacon = world.createObject("Beacon").addComponent<LateOnly>(calls, "Beacon");
    recorded("Gamma");
    frames(1);
    // Discards the first frame along with the awake and start records, so the next two frames are
    // identical.
    take();
    frames(2);
    const Calls frame{"Alpha.update", "Gamma.update", "Alpha.lateUpdate", "Beacon.lateUpdate", "Gamma.lateUpdate"};
    Calls twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(take(), twice);

    beacon.setEnabled(false);
    frames(1);
    EXPECT_EQ(take(), (Calls{"Alpha.update", "Gamma.update", "Alpha.lateUpdate", "Gamma.lateUpdate"}));
    beacon.setEnabled(true);
    frames(1);
    // Switching on again counts as going live anew: Beacon has lost its place between Alpha and
    // Gamma and now runs last.
    EXPECT_EQ(take(),
              (Calls{"Alpha.update", "Gamma.update", "Alpha.lateUpdate", "Gamma.lateUpdate", "Beacon.lateUpdate"}));
}

}  // namespace
}  // namespace aegis::testing
