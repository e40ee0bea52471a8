// Deferred destruction: absent at once, released with its hooks at the end of the frame.
#include "tests/core/core_fixture.h"

namespace aegis::testing {
namespace {

// Checks how the world removes objects and components, by comparing the recorded hook calls with
// an expected list. Destroying hides the target from lookups and references at once, while its
// onDisable and onDestroy wait for the end of the frame. Most tests run one frame and discard its
// calls first, so that only the hooks caused by the destruction remain. Since recorders note a
// hook before running the work attached to it, the lists also show what happened inside a hook.
class Destruction : public CoreTest {};

TEST_F(Destruction, DestroyedObjectAndChildrenAreAbsentAtOnceAndReleasedAtFrameEnd) {
    Recorder& enemy = recorded("Enemy");
    Recorder& weapon = recorded("Weapon", &enemy.gameObject());
    Recorder& witness = recorded("Witness");
    // A Ref turns false once its target is destroyed, although the object itself is released only
    // at the end of the frame.
    const Ref<GameObject> enemyObject = &enemy.gameObject();
    const Ref<GameObject> weaponObject = &weapon.gameObject();
    const Ref<Recorder> weaponRef = &weapon;
    frames(1);
    take();

    world.destroy(enemy.gameObject());
    EXPECT_FALSE(enemyObject);
    EXPECT_FALSE(weaponObject);
    EXPECT_FALSE(weaponRef);
    EXPECT_EQ(world.find("Enemy"), nullptr);
    EXPECT_EQ(world.find("Weapon"), nullptr);
    EXPECT_EQ(world.findByPath("/Enemy/Weapon"), nullptr);
    EXPECT_EQ(world.findObjectsOfType<Recorder>(), (std::vector<Recorder*>{&witness}));
    EXPECT_EQ(take(), Calls{});  // nothing is told before the end of the frame

    frames(1);
    // The child goes before its parent, and each gets onDisable before onDestroy. Witness still
    // has its full frame first.
    EXPECT_EQ(take(), (Calls{"Witness.update", "Witness.lateUpdate", "Weapon.onDisable", "Weapon.onDestroy",
                             "Enemy.onDisable", "Enemy.onDestroy"}));
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(Destruction, DestroyedDuringUpdateRunsNoMoreFrameHooks) {
    struct Case {
        const char* name;
        bool bySentry;  // else the target destroys itself
        Calls expected;
    };
    const Case cases[] = {
        {"by an object updated earlier",
         true,
         {"Sentry.update", "Sentry.lateUpdate", "Target.onDisable", "Target.onDestroy"}},
        {"by itself",
         false,
         {"Sentry.update", "Target.update", "Sentry.lateUpdate", "Target.onDisable", "Target.onDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder& sentry = recorded("Sentry");
        Recorder& target = recorded("Target");
        frames(1);
        take();
        // A Ref rather than a plain reference, so the hook can tell whether the target still
        // exists before destroying it.
        const Ref<GameObject> victim = &target.gameObject();
        (c.bySentry ? sentry : target).on["update"] = [this, victim](Recorder&) {
            if (victim) world.destroy(*victim);
        };
        frames(1);
        EXPECT_EQ(take(), c.expected);
        // Clears the world for the next case, which creates objects with the same names.
        world.destroy(sentry.gameObject());
        frames(1);
        take();
    }
}

TEST_F(Destruction, DestroyingAComponentLeavesItsObject) {
    Recorder& armor = recorded("Armor");
    Recorder& radio = armor.gameObject().addComponent<Recorder>(calls, "Radio");
    GameObject& soldier = armor.gameObject();
    frames(1);
    take();

    world.destroy(armor);
    // The armor was added first, so getting the radio shows that lookups skip a destroyed
    // component before it is released.
    EXPECT_EQ(soldier.getComponent<Recorder>(), &radio);
    EXPECT_EQ(soldier.getComponents<Recorder>().size(), 1u);
    frames(1);
    EXPECT_EQ(take(), (Calls{"Radio.update", "Radio.lateUpdate", "Armor.onDisable", "Armor.onDestroy"}));
    EXPECT_EQ(soldier.components().size(), 1u);
    EXPECT_TRUE(world.find("Armor"));
}

TEST_F(Destruction, ManyComponentsOfOneObjectGoInOneFrameAndTheRestKeepTheirOrder) {
    // Every other component of a loaded soldier is destroyed at once, and the last of them
    // destroys one more from its onDestroy: that one goes in the same frame's next round.
    Recorder& first = recorded("Part0");
    GameObject& soldier = first.gameObject();
    std::vector<Recorder*> parts{&first};
    for (int i = 1; i < 8; ++i) parts.push_back(&soldier.addComponent<Recorder>(calls, "Part" + std::to_string(i)));
    for (Recorder* part : parts) part->recordFrames = false;
    // Holds the vector by reference, so the vector must outlive the frame that runs this hook.
    parts[5]->on["onDestroy"] = [this, &parts](Recorder&) { world.destroy(*parts[6]); };
    frames(1);
    take();

    for (int i : {1, 3, 5}) world.destroy(*parts[static_cast<std::size_t>(i)]);
    frames(1);
    EXPECT_EQ(take(), (Calls{"Part1.onDisable", "Part1.onDestroy", "Part3.onDisable", "Part3.onDestroy",
                             "Part5.onDisable", "Part5.onDestroy", "Part6.onDisable", "Part6.onDestroy"}));
    std::vector<std::string> left;
    // The raw component list holds just the survivors, in the order they were added.
    for (const auto& c : soldier.components()) left.push_back(static_cast<const Recorder&>(*c).label());
    EXPECT_EQ(left, (std::vector<std::string>{"Part0", "Part2", "Part4", "Part7"}));
}

// The object is inactive before it gets its component, so awake never runs, and without awake
// there is no onDisable or onDestroy either. The second destroy must change nothing.
TEST_F(Destruction, ObjectThatNeverWokeIsReleasedSilently) {
    GameObject& cache = world.createObject("Cache");
    cache.setActive(false);
    cache.addComponent<Recorder>(calls, "Cache");
    world.destroy(cache);
    world.destroy(cache);
    frames(1);
    EXPECT_EQ(take(), Calls{});
    EXPECT_EQ(world.objectCount(), 0u);
}

// No frame runs before the destroy, yet awake and onEnable are recorded because they run as the
// component is added. Start waits for a frame and never comes. Destroying the component after its
// object adds no second pair of hooks.
TEST_F(Destruction, DestroyingTwiceRunsTheHooksOnce) {
    Recorder& mine = recorded("Mine");
    mine.recordFrames = false;
    world.destroy(mine.gameObject());
    world.destroy(mine.gameObject());
    world.destroy(mine);
    frames(2);
    EXPECT_EQ(take(), (Calls{"Mine.awake", "Mine.onEnable", "Mine.onDisable", "Mine.onDestroy"}));
}

TEST_F(Destruction, DelayedDestroyWaitsForGameTime) {
    Recorder& flare = recorded("Flare");
    flare.recordFrames = false;
    const Ref<GameObject> object = &flare.gameObject();
    world.destroy(flare.gameObject(), 0.5f);
    // With game time stopped, 60 frames add nothing to the delay.
    engine.clock().setTimeScale(0.0f);
    frames(60);
    EXPECT_TRUE(object);
    engine.clock().setTimeScale(1.0f);
    // 29 frames of 1/60 s make about 0.483 s, short of the 0.5 s delay; the next frame reaches it.
    frames(29);
    EXPECT_TRUE(object);
    frames(1);
    EXPECT_FALSE(object);
    EXPECT_EQ(world.objectCount(), 0u);
}

// Wreck and Smoke are missing from the expected calls because they never woke. Trailer was awake,
// so it gets its hooks as part of the truck's subtree, and Cargo, destroyed on its own, follows
// after it.
TEST_F(Destruction, DestroyHooksCanDestroyMoreAndAddToTheDyingObject) {
    Recorder& truck = recorded("Truck");
    Recorder& cargo = recorded("Cargo");
    Recorder& trailer = recorded("Trailer");
    truck.recordFrames = cargo.recordFrames = trailer.recordFrames = false;
    const Ref<GameObject> cargoObject = &cargo.gameObject();
    const Ref<GameObject> trailerObject = &trailer.gameObject();
    truck.on["onDestroy"] = [this, cargoObject, trailerObject](Recorder& self) {
        // Everything added to an object being destroyed goes with it: what was never woken silently.
        self.gameObject().addComponent<Recorder>(calls, "Wreck");
        world.createObject("Smoke", &self.gameObject()).addComponent<Recorder>(calls, "Smoke");
        if (trailerObject) trailerObject->setParent(&self.gameObject());
        if (cargoObject) world.destroy(*cargoObject);
    };
    frames(1);
    take();
    world.destroy(truck.gameObject());
    frames(1);
    EXPECT_EQ(take(), (Calls{"Truck.onDisable", "Truck.onDestroy", "Trailer.onDisable", "Trailer.onDestroy",
                             "Cargo.onDisable", "Cargo.onDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
    // A further frame shows that nothing was left waiting for a later release.
    frames(1);
    EXPECT_EQ(take(), Calls{});
}

TEST_F(Destruction, ObjectMovedUnderADestroyedParentGoesWithIt) {
    Recorder& tank = recorded("Tank");
    Recorder& flag = recorded("Flag");
    tank.recordFrames = flag.recordFrames = false;
    frames(1);
    take();
    world.destroy(tank.gameObject());
    // The move comes after the destroy, so a parent already marked for release has to take in the
    // new child. The flag is then released first, as children are.
    flag.gameObject().setParent(&tank.gameObject());
    frames(1);
    EXPECT_EQ(take(), (Calls{"Flag.onDisable", "Flag.onDestroy", "Tank.onDisable", "Tank.onDestroy"}));
    EXPECT_EQ(world.objectCount(), 0u);
}

}  // namespace
}  // namespace aegis::testing
