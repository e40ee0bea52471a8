// The transform hierarchy: prefab instances, reparenting and the transform it composes.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "tests/core/core_fixture.h"

namespace aegis::testing {
namespace {

// Compares by the length of the difference, which leaves room for the rounding that composed
// rotations and scales bring. A miss is reported without ending the test, so the later checks
// still run.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_LT(glm::length(actual - expected), 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// A crate with a lid, placed at (1, 2, 3) in its own space.
class CratePrefab : public Prefab {
public:
    // Keeps a reference, so the call list must outlive the prefab.
    explicit CratePrefab(Calls& calls) : calls_(calls) {}
    const std::string& name() const override { return name_; }
    // Each call makes a fresh tree outside any world and hands it to the caller, so two instances
    // share no objects.
    std::unique_ptr<GameObject> build() const override {
        auto crate = std::make_unique<GameObject>("Crate");
        crate->setLocalPosition({1.0f, 2.0f, 3.0f});
        // Silences update and lateUpdate only; awake, onEnable and start are still recorded, and
        // the tests below count on them.
        crate->addComponent<Recorder>(calls_, "Crate").recordFrames = false;
        auto lid = std::make_unique<GameObject>("Lid");
        lid->addComponent<Recorder>(calls_, "Lid").recordFrames = false;
        crate->addChild(std::move(lid));
        return crate;
    }

private:
    Calls& calls_;
    std::string name_ = "Crate";
};

class BrokenPrefab : public Prefab {
public:
    const std::string& name() const override { return name_; }
    // A build that yields no tree: instantiate must answer null and add nothing to the world.
    std::unique_ptr<GameObject> build() const override { return nullptr; }

private:
    std::string name_ = "Broken";
};

class Hierarchy : public CoreTest {
protected:
    // A depot at (10, 0, 0), turned 90 degrees to the left, twice as large.
    GameObject& depot() {
        // Every call adds another depot. Its turn and scale take a local point (x, y, z) to (10 +
        // 2z, 2y, -2x) in the world, which is where the expected numbers below come from.
        GameObject& d = world.createObject("Depot");
        d.setPosition({10.0f, 0.0f, 0.0f});
        d.setEulerAngles({0.0f, 90.0f, 0.0f});
        d.setLocalScale(glm::vec3(2.0f));
        return d;
    }
};

TEST_F(Hierarchy, InstantiatedPrefabIsAwakeBeforeItReturnsAndStartsNextFrame) {
    const CratePrefab prefab(calls);
    GameObject* first = world.instantiate(prefab);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(take(), (Calls{"Crate.awake", "Crate.onEnable", "Lid.awake", "Lid.onEnable"}));
    GameObject* second = world.instantiate(prefab);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->findChild("Lid"), second->findChild("Lid"));
    // Drops the second crate's awake and onEnable records, so that the frame below leaves only the
    // four starts.
    take();
    frames(1);
    EXPECT_EQ(take(), (Calls{"Crate.start", "Lid.start", "Crate.start", "Lid.start"}));

    EXPECT_EQ(world.instantiate(BrokenPrefab{}), nullptr);
    // Two crates with a lid each make four objects; the broken prefab added none.
    EXPECT_EQ(world.objectCount(), 4u);
}

TEST_F(Hierarchy, InstantiatedUnderAParentKeepsEitherItsLocalOrItsWorldPlacement) {
    GameObject& parent = depot();
    const CratePrefab prefab(calls);
    // With false, (1, 2, 3) is read as local to the depot and lands at (16, 4, -2) in the world.
    // With true, the same numbers are the world position, and the local one is worked out from the
    // parent.
    GameObject* local = world.instantiate(prefab, &parent, false);
    GameObject* placed = world.instantiate(prefab, &parent, true);
    ASSERT_TRUE(local && placed);
    EXPECT_EQ(local->parent(), &parent);
    EXPECT_EQ(placed->parent(), &parent);
    expectNear(local->localPosition(), {1.0f, 2.0f, 3.0f}, "local placement, local position");
    expectNear(local->position(), parent.transformPoint({1.0f, 2.0f, 3.0f}), "local placement, world position");
    expectNear(placed->position(), {1.0f, 2.0f, 3.0f}, "world placement, world position");
}

TEST_F(Hierarchy, ReparentingKeepsTheWorldTransformOrTheLocalOne) {
    // Both rounds run in the same world, so each one builds its own pair and removes it at the
    // end.
    for (const bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays ? "world transform stays" : "local transform stays");
        GameObject& parent = depot();
        GameObject& box = world.createObject("Box");
        box.setPosition({1.0f, 1.0f, 1.0f});
        box.setEulerAngles({0.0f, 30.0f, 0.0f});
        const glm::quat rotationBefore = box.rotation();

        box.setParent(&parent, worldPositionStays);
        EXPECT_EQ(box.parent(), &parent);
        EXPECT_EQ(parent.childCount(), 1u);
        // The depot doubles its children. Keeping a world scale of 1 therefore takes a local scale
        // of 0.5, while keeping the local scale of 1 gives a world scale of 2.
        if (worldPositionStays) {
            expectNear(box.position(), {1.0f, 1.0f, 1.0f}, "position");
            EXPECT_LT(math::angle(box.rotation(), rotationBefore), 0.01f);
            expectNear(box.lossyScale(), glm::vec3(1.0f), "scale");
        } else {
            expectNear(box.localPosition(), {1.0f, 1.0f, 1.0f}, "local position");
            // Here (1, 1, 1) in the depot's space is (12, 2, -2) in the world.
            expectNear(box.position(), parent.transformPoint({1.0f, 1.0f, 1.0f}), "position");
            expectNear(box.lossyScale(), glm::vec3(2.0f), "scale");
        }

        box.setParent(nullptr, true);
        EXPECT_EQ(box.parent(), nullptr);
        // An object that leaves its parent joins the roots at the end, whatever place it had among
        // them before.
        EXPECT_EQ(box.siblingIndex(), world.roots().size() - 1);
        world.destroy(parent);
        world.destroy(box);
        // The frame releases both destroyed objects before the next round begins.
        frames(1);
    }
}

TEST_F(Hierarchy, ChildTransformComposesWithItsParents) {
    GameObject& parent = depot();
    GameObject& barrel = world.createObject("Barrel", &parent);
    barrel.setLocalPosition({0.0f, 0.0f, -1.0f});  // one unit ahead of the parent in its space

    // The parent faces -X (a left turn from -Z) and doubles distances.
    expectNear(parent.forward(), {-1.0f, 0.0f, 0.0f}, "parent forward");
    // One unit ahead becomes two through the scale and points to -X through the turn: 10 - 2 = 8.
    expectNear(barrel.position(), {8.0f, 0.0f, 0.0f}, "child position");
    expectNear(barrel.forward(), {-1.0f, 0.0f, 0.0f}, "child forward");
    expectNear(barrel.inverseTransformPoint(barrel.position()), glm::vec3(0.0f), "round trip");

    barrel.setPosition({10.0f, 4.0f, 0.0f});
    // The world offset from the parent is (0, 4, 0). The turn about Y leaves it alone and the
    // scale halves it to (0, 2, 0).
    expectNear(barrel.localPosition(), {0.0f, 2.0f, 0.0f}, "local position set through the world");
    // The target lies straight along +Z. The parent's turn has to be taken out of the local
    // rotation, or the barrel would face elsewhere.
    barrel.lookAt({10.0f, 4.0f, 5.0f});
    expectNear(barrel.forward(), {0.0f, 0.0f, 1.0f}, "looking at a point");
}

// World transforms are kept between changes; every change above an object, of any kind, shows in it.
TEST_F(Hierarchy, AChangeAnywhereAboveShowsInTheWorldTransformAtOnce) {
    GameObject& base = world.createObject("Base");
    GameObject& arm = world.createObject("Arm", &base);
    GameObject& hand = world.createObject("Hand", &arm);
    arm.setLocalPosition({0.0f, 1.0f, 0.0f});
    hand.setLocalPosition({0.0f, 0.0f, -1.0f});
    // This first read matters: it gives the hand a world transform to keep, which would be out of
    // date after the first step if a change above it went unnoticed.
    expectNear(hand.position(), {0.0f, 1.0f, -1.0f}, "first read");

    // Steps build on one another, so their order is part of the expected values. After the turn,
    // for example, the hand's offset (0, 0, -1) becomes (-1, 0, 0), giving x = 5 - 1 = 4; doubling
    // the base then gives 5 - 2 = 3 and lifts the arm's height from 1 to 2.
    const struct Step {
        const char* what;
        std::function<void()> change;
        glm::vec3 handAt;
    } steps[] = {
        {"base moved",
         [&] {
             base.setLocalPosition({5.0f, 0.0f, 0.0f});
         },
         {5.0f, 1.0f, -1.0f}},
        {"base turned",
         [&] {
             base.setLocalEulerAngles({0.0f, 90.0f, 0.0f});
         },
         {4.0f, 1.0f, 0.0f}},
        {"base scaled", [&] { base.setLocalScale(glm::vec3(2.0f)); }, {3.0f, 2.0f, 0.0f}},
        {"arm moved in the world",
         [&] {
             arm.setPosition({0.0f, 0.0f, 0.0f});
         },
         {-2.0f, 0.0f, 0.0f}},
        {"arm rotated in the world", [&] { arm.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }, {0.0f, 0.0f, -2.0f}},
        {"hand moved to the root", [&] { hand.setParent(nullptr, false); }, {0.0f, 0.0f, -1.0f}},
        {"hand moved back, keeping its place", [&] { hand.setParent(&arm, true); }, {0.0f, 0.0f, -1.0f}},
        {"arm moved after the hand came back",
         [&] {
             arm.setPosition({1.0f, 0.0f, 0.0f});
         },
         {1.0f, 0.0f, -1.0f}},
    };
    for (const Step& step : steps) {
        step.change();
        expectNear(hand.position(), step.handAt, step.what);
        // The object's own origin must land on its position, which checks the point transform
        // against the position read above.
        expectNear(hand.transformPoint(glm::vec3(0.0f)), step.handAt, step.what);
    }
    expectNear(arm.lossyScale(), glm::vec3(2.0f), "scale through the chain");
    // At the root the hand had a scale of 1, and coming back with its world placement kept means
    // its local scale makes up for the base's 2.
    expectNear(hand.lossyScale(), glm::vec3(1.0f), "scale kept when it came back");
}

// World transforms are kept between reads and worked out again only where something changed.
// Whatever mix of moves, turns, scalings, reparentings and pieces added comes between reads, an
// object reads exactly what its chain of local transforms, worked out from the root, gives.
TEST_F(Hierarchy, EveryReadGivesWhatTheChainOfLocalTransformsGives) {
    std::vector<GameObject*> objects{&world.createObject("Root")};
    // The fixed seed repeats the same sequence on each run, so a failure can be followed again by
    // its step number.
    Random random(11);
    // Relies on the integer range leaving out its upper bound: the index must stay below the size,
    // just as range(0, 6) below must give 0 to 5 to match the cases.
    const auto pick = [&]() -> GameObject& { return *objects[random.range(0, static_cast<int>(objects.size()))]; };
    const auto somewhere = [&] {
        return glm::vec3(random.range(-3.0f, 3.0f), random.range(-3.0f, 3.0f), random.range(-3.0f, 3.0f));
    };
    // Recomputes the transform without using any kept world value. It collects the parents up to
    // the root, then multiplies local values from the root down. The comparisons are exact, so the
    // order of multiplication matters: grouping the same factors differently could round
    // differently.
    const auto expectCurrent = [](const GameObject& object, int step) {
        std::vector<const GameObject*> chain;
        for (const GameObject* at = &object; at; at = at->parent()) chain.push_back(at);
        glm::mat4 matrix = chain.back()->localMatrix();
        glm::quat rotation = chain.back()->localRotation();
        glm::vec3 scale = chain.back()->localScale();
        // The root's values are already the starting point, so the walk begins one below it. For
        // an object without a parent the loop does not run.
        for (auto below = chain.rbegin() + 1; below != chain.rend(); ++below) {
            matrix = matrix * (*below)->localMatrix();
            rotation = rotation * (*below)->localRotation();
            scale = scale * (*below)->localScale();
        }
        EXPECT_TRUE(object.localToWorld() == matrix) << object.path() << " after step " << step;
        EXPECT_TRUE(object.rotation() == rotation) << object.path() << " after step " << step;
        EXPECT_TRUE(object.lossyScale() == scale) << object.path() << " after step " << step;
    };
    for (int step = 0; step < 500; ++step) {
        GameObject& some = pick();
        switch (random.range(0, 6)) {
        case 0: some.setLocalPosition(somewhere()); break;
        case 1: some.setLocalEulerAngles(somewhere() * 60.0f); break;
        // Factors stay between 0.5 and 2, so no scale becomes zero or negative.
        case 2: some.setLocalScale(glm::vec3(random.range(0.5f, 2.0f), random.range(0.5f, 2.0f), 1.0f)); break;
        case 3: objects.push_back(&world.createObject("Piece", &some)); break;
        case 4: {
            GameObject& under = pick();
            // Moves under itself or under its own descendant are skipped, since the world refuses
            // those. About half of the remaining moves keep the world placement and the others
            // keep the local one.
            if (&under != &some && !under.isChildOf(some)) some.setParent(&under, random.range(0, 2) == 0);
            break;
        }
        case 5: {
            // A piece with a part, read before it joins the world.
            auto piece = std::make_unique<GameObject>("Detached");
            piece->setLocalPosition(somewhere());
            // The child belongs to the piece from here on; the reference stays good when the piece
            // itself moves into the world.
            GameObject& part = piece->addChild(std::make_unique<GameObject>("Part"));
            part.setLocalEulerAngles(somewhere() * 30.0f);
            (void)part.position();
            objects.push_back(&part);
            // The part was read while its chain ended at the piece. Adoption puts more parents
            // above it, so whatever that read left behind has to be worked out again.
            objects.push_back(&world.adopt(std::move(piece), &some, false));
            break;
        }
        }
        // Reading only three objects a step leaves others unread through several changes, so that
        // changes pile up between their reads. The loop at the end then covers every object.
        for (int read = 0; read < 3; ++read) expectCurrent(pick(), step);
    }
    for (const GameObject* object : objects) expectCurrent(*object, 500);
}

TEST_F(Hierarchy, ReparentingRunsActivationHooks) {
    GameObject& locker = world.createObject("Locker");
    locker.setActive(false);
    Recorder& rifle = recorded("Rifle");
    rifle.recordFrames = false;
    // Clears the rifle's awake and onEnable, leaving only what the moves cause.
    take();

    rifle.gameObject().setParent(&locker);
    // A hidden parent disables the component just as hiding its own object would. Moving it back
    // enables it again without a second awake.
    EXPECT_EQ(take(), (Calls{"Rifle.onDisable"}));
    EXPECT_FALSE(rifle.isActiveAndEnabled());
    rifle.gameObject().setParent(nullptr);
    EXPECT_EQ(take(), (Calls{"Rifle.onEnable"}));
}

TEST_F(Hierarchy, ImpossibleMovesAreRefusedAndLogged) {
    GameObject& squad = world.createObject("Squad");
    GameObject& leader = world.createObject("Leader", &squad);
    // A whole second engine is needed to get an object that belongs to a different world.
    Engine otherEngine;  // another world
    GameObject& stranger = otherEngine.world().createObject("Stranger");
    auto detached = std::make_unique<GameObject>("Detached");
    // Both stay owned by the local pointer throughout, so neither counts in the world's objects
    // below.
    GameObject& detachedChild = detached->addChild(std::make_unique<GameObject>("DetachedChild"));

    struct Case {
        const char* name;
        GameObject& moved;
        GameObject* newParent;
        GameObject* parentBefore;
    };
    const Case cases[] = {
        {"under itself", squad, &squad, nullptr},
        {"under its own child", squad, &leader, nullptr},
        {"a detached root, owned by its creator", *detached, &squad, nullptr},
        {"out of a detached tree to no world", detachedChild, nullptr, detached.get()},
        {"into another world", leader, &stranger, &squad},
        {"out of its world, under a detached object", leader, detached.get(), &squad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each move, so the single line counted afterwards can only come from this
        // refusal.
        Log::clear();
        c.moved.setParent(c.newParent);
        EXPECT_EQ(c.moved.parent(), c.parentBefore);
        EXPECT_EQ(Log::lines().size(), 1u);
    }
    // No refused move may add or lose an object: the squad and its leader remain here, and the
    // stranger in its own world.
    EXPECT_EQ(world.objectCount(), 2u);
    EXPECT_EQ(otherEngine.world().objectCount(), 1u);
    EXPECT_EQ(squad.child(0), &leader);
}

TEST_F(Hierarchy, LayerIsClampedToThePhysicsLayers) {
    GameObject& probe = world.createObject("Probe");
    // Layers run from 0 to 31. Both ends are kept as asked, while -3 goes up to 0 and 40 comes
    // down to 31.
    for (const auto& [asked, kept] : {std::pair{-3, 0}, {0, 0}, {17, 17}, {31, 31}, {40, 31}}) {
        probe.setLayer(asked);
        EXPECT_EQ(probe.layer(), kept) << "asked for layer " << asked;
    }
}

}  // namespace
}  // namespace aegis::testing
