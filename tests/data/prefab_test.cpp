/*
 * Writes prefab files into the content folder, loads them through scenes or the asset store, and
 * checks the object trees that come out. The fixture's constructor writes one Sniper prefab, so
 * the tests on the shared fixture start from the same asset and differ in how they instantiate it.
 * Some go through loadIntoWorld and look objects up by path; others fetch the Prefab and hand it
 * to the world, or call build() directly. The later tests put prefabs made or replaced in code
 * among the assets, which scenes then reach by name like those read from files.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/data/data_test_support.h"

namespace aegis::datatest {
namespace {

// A sniper whose links point inside itself, kept in a folder below the prefabs.
class Prefabs : public DataTest {
protected:
    // The two links name the same child in different ways: "./Scope" is relative, while
    // "/Sniper/Scope" starts at the prefab's own root. The second has to follow an instance that
    // gets another name. Root and child carry different rounds, 5 and 1, so a test can tell which
    // of the two Loadouts a change reached.
    Prefabs() {
        content_.write("prefabs/squad/Sniper.json", R"({
            "name": "Sniper", "tag": "Enemy",
            "components": [ { "type": "Loadout", "fields": { "rounds": 5, "callsign": "Ghost" } },
                            { "type": "Links", "fields": { "target": "./Scope", "loadout": "/Sniper/Scope" } } ],
            "children": [ { "name": "Scope", "components": [ { "type": "Loadout", "fields": { "rounds": 1 } } ] } ] })");
    }
};

// Alpha changes the prefab in several ways, Bravo only renames it, and the last entry takes it as
// it is. Comparing the three shows that one entry's overrides stay out of its neighbours.
TEST_F(Prefabs, InstancesTakeTheEntrysOverridesAndAdditions) {
    loadIntoWorld(R"({ "objects": [
        { "prefab": "squad/Sniper", "name": "Alpha", "position": [1, 2, 3], "layer": 4,
          "overrides": [ { "path": "./Scope", "type": "Loadout", "fields": { "rounds": 7 } },
                         { "type": "Links", "fields": { "target": "/Bravo" } } ],
          "components": [ { "type": "Links", "fields": { "target": "./Spotter" } } ],
          "children": [ { "name": "Spotter" } ] },
        { "prefab": "squad/Sniper", "name": "Bravo" },
        { "prefab": "squad/Sniper" } ] })");

    GameObject& alpha = object("/Alpha");
    EXPECT_EQ(alpha.tag(), "Enemy");
    EXPECT_EQ(alpha.layer(), 4);
    EXPECT_EQ(alpha.localPosition(), glm::vec3(1, 2, 3));
    // The path "./Scope" steers the override to the child: its rounds go from 1 to 7, while the
    // root's Loadout keeps 5.
    EXPECT_EQ(object("/Alpha/Scope").getComponent<Loadout>()->rounds, 7);
    EXPECT_EQ(alpha.getComponent<Loadout>()->rounds, 5);
    EXPECT_EQ(alpha.getComponent<Loadout>()->callsign, "Ghost");

    const auto alphaLinks = alpha.getComponents<Links>();
    // Must hold before the indexing below. The prefab's own Links comes first and the one added by
    // the entry second.
    ASSERT_EQ(alphaLinks.size(), 2u);
    EXPECT_EQ(alphaLinks[0]->target.get(), &object("/Bravo"));  // overridden
    // The override named target alone, so loadout keeps the prefab's "/Sniper/Scope", which here
    // has to mean /Alpha/Scope although no link was rewritten.
    EXPECT_EQ(alphaLinks[0]->loadout.get(), object("/Alpha/Scope").getComponent<Loadout>());
    EXPECT_EQ(alphaLinks[1]->target.get(), &object("/Alpha/Spotter"));  // added by the entry

    // Every instance's own references point into itself, and an unnamed one keeps the prefab's name.
    const Links& bravo = *object("/Bravo").getComponent<Links>();
    EXPECT_EQ(bravo.target.get(), &object("/Bravo/Scope"));
    EXPECT_EQ(bravo.loadout.get(), object("/Bravo/Scope").getComponent<Loadout>());
    // Still the prefab's 1, not the 7 that Alpha's override wrote into its own Scope.
    EXPECT_EQ(object("/Bravo/Scope").getComponent<Loadout>()->rounds, 1);
    EXPECT_EQ(object("/Sniper").getComponent<Links>()->target.get(), &object("/Sniper/Scope"));
}

TEST_F(Prefabs, EachBuildIsAFreshTreeOfTheSharedAsset) {
    const auto loaded = assets_.get<Prefab>("squad/Sniper");
    ASSERT_TRUE(loaded) << loaded.error();
    const auto& prefab = *loaded;
    EXPECT_EQ(prefab->name(), "squad/Sniper");
    // A second request gives the same pointer as the first, so the asset is shared and the trees
    // made from it must not be.
    EXPECT_EQ(assets_.get<Prefab>("squad/Sniper").value(), prefab);

    GameObject* first = engine_.world().instantiate(*prefab);
    GameObject* second = engine_.world().instantiate(*prefab);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    // Writing through one instance would show up in the other if they shared components; the
    // second must still read the prefab's 5.
    first->getComponent<Loadout>()->rounds = 99;
    EXPECT_EQ(second->getComponent<Loadout>()->rounds, 5);
    // Links are compared with each instance's own child, since a target resolved once for the
    // asset would leave both pointing into one tree.
    EXPECT_EQ(first->getComponent<Links>()->target.get(), first->child(0));
    EXPECT_EQ(second->getComponent<Links>()->target.get(), second->child(0));
}

TEST_F(Prefabs, APrefabFieldSpawnsThroughTheWorld) {
    loadIntoWorld(
        R"({ "objects": [ { "name": "Spawner", "components": [ { "type": "Links", "fields": { "spawn": "squad/Sniper" } } ] } ] })");
    const Links& links = *object("/Spawner").getComponent<Links>();
    ASSERT_NE(links.spawn, nullptr);
    // The second argument makes the spawned tree a child of the Spawner. Its name comes from the
    // prefab's root object, "Sniper", not from the asset name "squad/Sniper", hence the path
    // below.
    GameObject* spawned = engine_.world().instantiate(*links.spawn, &object("/Spawner"));
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->path(), "/Spawner/Sniper");
}

TEST_F(Prefabs, ABadPrefabFailsToLoadAndSaysWhy) {
    const auto file = content_.write(
        "prefabs/Broken.json",
        R"({ "name": "Broken", "components": [ { "type": "Links", "fields": { "target": "./Gone" } } ] })");
    struct Case {
        const char* name;
        std::string expected;
    };
    // The three names fail at different stages: Broken is read but its reference leads nowhere,
    // Absent has no file, and the last is refused for its form, so its message quotes the name
    // instead of a file path.
    const std::vector<Case> cases = {
        {"Broken", file.string() + ": /Broken: Links.target: refers to './Gone', which does not exist"},
        {"Absent", (content_.root() / "prefabs" / "Absent.json").string() + ": does not exist"},
        {"../scenes.json", "'../scenes.json' is not a prefab name (a path below the prefabs folder)"},
    };
    for (const auto& c : cases) {
        const auto prefab = assets_.get<Prefab>(c.name);
        EXPECT_FALSE(prefab) << c.name;
        EXPECT_EQ(prefab.error(), c.expected);
    }
}

// A prefab made in code, as a tool or a generated level would put one among the assets.
class CodePrefab : public Prefab {
public:
    explicit CodePrefab(std::string name) : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    // Hands the caller a new tree on each call, as the file-based prefab does. The 40 rounds are a
    // value no file in these tests uses, so finding it proves that this code ran.
    std::unique_ptr<GameObject> build() const override {
        auto root = std::make_unique<GameObject>(name_);
        root->addComponent<Loadout>().rounds = 40;
        return root;
    }

private:
    std::string name_;
};

TEST_F(Prefabs, ScenesInstantiatePrefabsMadeInCode) {
    // The name given here is what a scene's "prefab" key looks up. The override then sets armed
    // alone, so rounds must keep the 40 that build() gave it.
    assets_.add<Prefab>("Crate", std::make_shared<CodePrefab>("Crate"));
    loadIntoWorld(
        R"({ "objects": [ { "prefab": "Crate", "name": "Crate1", "overrides": [ { "type": "Loadout", "fields": { "armed": true } } ] } ] })");
    const Loadout& crate = *object("/Crate1").getComponent<Loadout>();
    EXPECT_EQ(crate.rounds, 40);
    EXPECT_TRUE(crate.armed);
}

// A prefab that comes to include itself after it was loaded (an asset replaced in code) is caught
// when it builds instead of recursing until the stack runs out.
TEST_F(Prefabs, APrefabMeetingItselfWhileBuildingFailsWithALogLine) {
    content_.write("prefabs/Outer.json", R"({ "name": "Outer", "children": [ { "prefab": "Inner" } ] })");
    content_.write("prefabs/Inner.json", R"({ "name": "Inner" })");
    // Outer is loaded while Inner is still a plain object, so the load succeeds. The cycle appears
    // only with the swap below, which makes the chain Outer, Inner, Outer.
    const auto loaded = assets_.get<Prefab>("Outer");
    ASSERT_TRUE(loaded) << loaded.error();
    const auto& outer = *loaded;
    assets_.add<Prefab>("Inner", outer);
    // The failure comes back as a null tree, which callers of build() must expect; the reason goes
    // to the log.
    EXPECT_EQ(outer->build(), nullptr);
    EXPECT_TRUE(Log::contains("Outer.json: the prefab includes itself"));
}

}  // namespace
}  // namespace aegis::datatest
