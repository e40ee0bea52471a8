/*
 * Loads well-formed scenes and checks that the objects, field values and references match the
 * JSON. Most tests put the scene into the engine's world and find the results by path; the last
 * one keeps the loaded roots to itself first, to show what changes when the world adopts them.
 * Types such as Loadout and Links come from the shared test support.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "tests/data/data_test_support.h"

namespace aegis::datatest {
namespace {

// Compares by distance, because rotations converted from degrees and back, or passed down through
// parents, do not come out exact. The label tells the calls apart in a failure message.
void expectNear(const glm::vec3& actual, const glm::vec3& expected, const std::string& what) {
    EXPECT_LT(glm::length(actual - expected), 1e-4f)
        << what << ": got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

using SceneLoading = DataTest;

// The tree is three levels deep, so the world position at the bottom depends on the transform at
// the top. Sky is left bare to show the defaults next to Base's explicit settings.
TEST_F(SceneLoading, BuildsNestedObjectsWithTheirFlagsAndTransforms) {
    loadIntoWorld(R"({ "objects": [
        { "name": "Base", "tag": "Respawn", "layer": 8, "survivesLoads": true,
          "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
          "children": [
            { "name": "Barracks", "active": false,
              "children": [ { "name": "Bunk", "position": [0, 0, -1],
                              "components": [ { "type": "Loadout", "enabled": false } ] } ] },
            { "name": "Gate" } ] },
        { "name": "Sky" } ] })");

    const GameObject& base = object("/Base");
    EXPECT_EQ(base.tag(), "Respawn");
    EXPECT_EQ(base.layer(), 8);
    EXPECT_TRUE(base.survivesLoads());
    expectNear(base.localPosition(), {1, 2, 3}, "position");
    expectNear(base.localEulerAngles(), {0, 90, 0}, "rotation");
    expectNear(base.localScale(), {2, 2, 2}, "scale");
    // The indexing below needs both children, and their order must be that of the file.
    ASSERT_EQ(base.childCount(), 2u);
    EXPECT_EQ(base.child(0)->name(), "Barracks");
    EXPECT_EQ(base.child(1)->name(), "Gate");

    // Bunk's world position checks the order of the steps. Its local (0, 0, -1) is scaled to (0,
    // 0, -2), turned to (-2, 0, 0) and then moved by (1, 2, 3), which gives (-1, 2, 3). Barracks
    // sets no transform and so adds nothing.
    const GameObject& bunk = object("/Base/Barracks/Bunk");
    // The flags are each object's own: switching Barracks off leaves the flag of the Bunk below it
    // on.
    EXPECT_FALSE(object("/Base/Barracks").activeSelf());
    EXPECT_TRUE(bunk.activeSelf());
    EXPECT_EQ(bunk.tag(), "Untagged");
    // Local (0,0,-1) under a parent turned 90° about +Y, scaled 2 and moved to (1,2,3).
    expectNear(bunk.position(), {-1, 2, 3}, "world position");
    ASSERT_NE(bunk.getComponent<Loadout>(), nullptr);
    EXPECT_FALSE(bunk.getComponent<Loadout>()->enabled());

    // Base and Sky alone; nested objects do not count as roots.
    EXPECT_EQ(engine_.world().roots().size(), 2u);
    EXPECT_FALSE(object("/Sky").survivesLoads());
}

// Gives each field a value of its own kind. 255 is the largest count that grenades accepts, and
// team is written as a number that must arrive as the matching enumerator.
TEST_F(SceneLoading, ReadsEveryKindOfValue) {
    loadIntoWorld(R"({ "objects": [ { "name": "Sniper", "components": [ { "type": "Loadout", "fields": {
        "armed": true, "rounds": -12, "grenades": 255, "accuracy": 0.75, "range": 1200.5, "team": 2,
        "callsign": "Viper", "aim": [0.5, -0.5], "offset": [1, 2, 3], "tint": [1, 0, 0, 0.5],
        "facing": [0, 180, 0], "magazines": [30, 30, 12] } } ] } ] })");

    const Loadout& l = *object("/Sniper").getComponent<Loadout>();
    EXPECT_TRUE(l.armed);
    EXPECT_EQ(l.rounds, -12);
    EXPECT_EQ(l.grenades, 255);
    EXPECT_FLOAT_EQ(l.accuracy, 0.75f);
    EXPECT_DOUBLE_EQ(l.range, 1200.5);
    EXPECT_EQ(l.team, Team::Red);
    EXPECT_EQ(l.callsign, "Viper");
    EXPECT_EQ(l.aim, glm::vec2(0.5f, -0.5f));
    EXPECT_EQ(l.offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(l.tint, glm::vec4(1, 0, 0, 0.5f));
    // Written as three angles in degrees but stored as a rotation, so it is turned back into
    // degrees and compared with a tolerance.
    expectNear(math::eulerDegrees(l.facing), {0, 180, 0}, "facing");
    EXPECT_EQ(l.magazines, (std::vector<int>{30, 30, 12}));
}

TEST_F(SceneLoading, FieldsLeftOutKeepTheComponentsDefaults) {
    loadIntoWorld(
        R"({ "objects": [ { "name": "Rookie", "components": [ { "type": "Loadout", "fields": { "rounds": 5 } } ] } ] })");
    const Loadout& l = *object("/Rookie").getComponent<Loadout>();
    // Taking the expected values from a fresh component keeps this test valid when a default
    // changes.
    const Loadout defaults;
    EXPECT_EQ(l.rounds, 5);
    EXPECT_EQ(l.tint, defaults.tint);
    EXPECT_EQ(l.callsign, defaults.callsign);
}

TEST_F(SceneLoading, ResolvesObjectComponentAndAssetReferences) {
    // The leader refers backwards, forwards (to a root read after it), up, down and beside itself.
    loadIntoWorld(R"({ "objects": [
        { "name": "Squad", "children": [
            { "name": "Leader",
              "components": [ { "type": "Links", "fields": {
                  "target": "../Medic", "loadout": "/Squad/Medic", "clip": "sounds/whistle", "spawn": null,
                  "route": [".", "./Radio", "Radio", "..", "../Medic", "/Squad", "/Tower/Top", "./Radio/.."] } } ],
              "children": [ { "name": "Radio" } ] },
            { "name": "Medic", "components": [ { "type": "Loadout" } ] } ] },
        { "name": "Tower", "children": [ { "name": "Top" } ] } ] })");

    // loadout was given an object's path, but the field holds a component, so it must point to the
    // Loadout on Medic and not to Medic itself.
    const Links& links = *object("/Squad/Leader").getComponent<Links>();
    EXPECT_EQ(links.target.get(), &object("/Squad/Medic"));
    EXPECT_EQ(links.loadout.get(), object("/Squad/Medic").getComponent<Loadout>());
    ASSERT_NE(links.clip, nullptr);
    EXPECT_EQ(links.clip->assetName(), "sounds/whistle");
    EXPECT_EQ(links.spawn, nullptr);

    // Lines up with the route item by item. "./Radio" and "Radio" are the same child, ".." is the
    // parent Squad, and "./Radio/.." goes down and back up to the Leader.
    const std::vector<std::string> expected = {"/Squad/Leader", "/Squad/Leader/Radio", "/Squad/Leader/Radio",
                                               "/Squad",        "/Squad/Medic",        "/Squad",
                                               "/Tower/Top",    "/Squad/Leader"};
    ASSERT_EQ(links.route.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Stops at an unresolved item, since the next line reads through it.
        ASSERT_TRUE(links.route[i]) << "route item " << i;
        EXPECT_EQ(links.route[i]->path(), expected[i]) << "route item " << i;
    }
}

// load() leaves the roots with the caller, outside any world, so the time before adoption can be
// looked at.
TEST_F(SceneLoading, LoadedObjectsWakeOnlyWhenAdoptedIntoTheWorld) {
    auto roots = load(
        R"({ "objects": [ { "name": "Crate", "components": [ { "type": "Links", "fields": { "target": "." } } ] } ] })");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->world(), nullptr);
    EXPECT_FALSE(roots[0]->getComponent<Links>()->isActiveAndEnabled());
    // Ownership moves to the world here and roots[0] must not be used again; the returned
    // reference takes its place.
    GameObject& crate = engine_.world().adopt(std::move(roots[0]));
    EXPECT_TRUE(crate.getComponent<Links>()->isActiveAndEnabled());
    // The "." link was resolved before adoption and must still point to the same object
    // afterwards.
    EXPECT_EQ(crate.getComponent<Links>()->target.get(), &crate);
}

}  // namespace
}  // namespace aegis::datatest
