/*
 * Checks that copying an object tree copies its fields and flags, and that references are sorted
 * by where they point: targets inside the copied part become their counterparts in the copy,
 * targets outside stay the same objects. The fixture builds a squad with both sorts of link,
 * including one stored as path text by a codec defined here. Copies are made either through the
 * world, which places them in it, or by cloneObject, which hands back a detached tree.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/data/object_cloner.h"
#include "tests/data/data_test_support.h"

namespace aegis::datatest {
namespace {

// A reference kept as the text of its target's path, the way a codec may write one without
// asking the context (the copy still has to find the right object from it).
struct Bookmark {
    Ref<GameObject> target;
};

}  // namespace
}  // namespace aegis::datatest

namespace aegis {
// The specialisation has to sit in namespace aegis beside the primary template, and come before
// the fixture registers Bookmark fields, which is why the test namespaces close and reopen around
// it.
template <>
struct FieldCodec<datatest::Bookmark> {
    static constexpr const char* typeName = "bookmark";
    static Status read(const Json& j, datatest::Bookmark& out, ReadContext& ctx) {
        if (!j.is_string()) return Error{"expected a path, got " + describeJson(j)};
        // The target may not be built yet while fields are being read, so the lookup waits. The
        // path is captured by value because the JSON may be gone by then; the field and the
        // context are captured by reference and must still be alive and in place when the deferred
        // step runs.
        ctx.defer([&out, &ctx, path = j.get<std::string>()]() -> Status {
            out.target = ctx.resolveObject(path);
            if (!out.target) return Error{"no object at '" + path + "'"};
            return {};
        });
        // Success here means only that the value is text; a path that leads nowhere is reported by
        // the deferred step.
        return {};
    }
    static Json write(const datatest::Bookmark& v, WriteContext&) { return v.target ? v.target->path() : ""; }
};
}  // namespace aegis

namespace aegis::datatest {
namespace {

struct Bookmarks : Component {
    Bookmark inside;
    Bookmark outside;
};

// A squad in the world with links inside itself, to an outpost beside it, and to the second of two
// same-named slots.
class Copies : public DataTest {
protected:
    Copies() {
        // The type has to be registered before the scene below is loaded, since that scene names
        // it.
        types_.add<Bookmarks>("Bookmarks").field("inside", &Bookmarks::inside).field("outside", &Bookmarks::outside);
        loadIntoWorld(R"({ "objects": [
            { "name": "Outpost" },
            { "name": "Squad", "tag": "Team", "layer": 3, "position": [4, 0, 0],
              "components": [ { "type": "Loadout", "fields": { "rounds": 12, "callsign": "Echo", "magazines": [1, 2] } } ],
              "children": [
                { "name": "Leader", "rotation": [0, 45, 0], "scale": [1, 2, 1],
                  "components": [ { "type": "Links", "fields": { "loadout": "..", "route": ["..", "/Outpost"],
                                                                  "clip": "sounds/go", "spawn": null } },
                                  { "type": "Loadout", "enabled": false },
                                  { "type": "Bookmarks", "fields": { "inside": "/Squad/Slot", "outside": "/Outpost" } } ] },
                { "name": "Slot" },
                { "name": "Slot", "active": false } ] } ] })");
        GameObject& leader = object("/Squad/Leader");
        leader.getComponent<Links>()->target = object("/Squad").child(2);  // no path tells the two slots apart
        // Added by code, since a scene can only name registered types.
        leader.addComponent<Unlisted>();
    }
};

TEST_F(Copies, InstantiatingCopiesTheTreeAndMapsInternalReferences) {
    GameObject& squad = object("/Squad");
    GameObject* copy = engine_.world().instantiate(squad);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Squad(Clone)");
    EXPECT_EQ(copy->tag(), "Team");
    EXPECT_EQ(copy->layer(), 3);
    EXPECT_EQ(copy->localPosition(), squad.localPosition());
    ASSERT_EQ(copy->childCount(), 3u);
    GameObject& leader = *copy->child(0);
    EXPECT_EQ(leader.localRotation(), object("/Squad/Leader").localRotation());
    EXPECT_EQ(leader.localScale(), glm::vec3(1, 2, 1));
    // The slots share a name, so their active flags tell which is which: the first is active and
    // the second is not.
    EXPECT_TRUE(copy->child(1)->activeSelf());
    EXPECT_FALSE(copy->child(2)->activeSelf());

    const Loadout& loadout = *copy->getComponent<Loadout>();
    EXPECT_EQ(loadout.rounds, 12);
    EXPECT_EQ(loadout.callsign, "Echo");
    EXPECT_EQ(loadout.magazines, (std::vector<int>{1, 2}));
    EXPECT_FALSE(leader.getComponent<Loadout>()->enabled());

    const Links& links = *leader.getComponent<Links>();
    // Both slots have the path /Squad/Slot, so a link copied by path could land on the first.
    // Reaching the third child shows that the link follows the object itself.
    EXPECT_EQ(links.target.get(), copy->child(2));
    EXPECT_EQ(links.loadout.get(), &loadout);
    ASSERT_EQ(links.route.size(), 2u);
    EXPECT_EQ(links.route[0].get(), copy);
    EXPECT_EQ(links.route[1].get(), &object("/Outpost"));
    // Assets are shared: the copy holds the same clip pointer, not a second clip.
    EXPECT_EQ(links.clip, object("/Squad/Leader").getComponent<Links>()->clip);

    const Bookmarks& marks = *leader.getComponent<Bookmarks>();
    // The bookmark is written as /Squad/Slot, a path that still leads to the original squad in the
    // world. It must nevertheless end up on the slot inside the copy.
    EXPECT_EQ(marks.inside.target.get(), copy->child(1));
    EXPECT_EQ(marks.outside.target.get(), &object("/Outpost"));

    // The original is as it was.
    EXPECT_EQ(object("/Squad/Leader").getComponent<Links>()->target.get(), squad.child(2));
    EXPECT_EQ(object("/Squad/Leader").getComponent<Links>()->route[0].get(), &squad);
}

TEST_F(Copies, ReferencesOutOfTheCopiedPartKeepTheirTargets) {
    // Only the leader is copied, so the squad, its loadout and both slots lie outside the copied
    // part, and links that were mapped in the test above must now keep pointing at the originals.
    GameObject& original = object("/Squad/Leader");
    auto copy = cloneObject(original, types_, &assets_);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->world(), nullptr);
    const Links& links = *copy->getComponent<Links>();
    EXPECT_EQ(links.target.get(), object("/Squad").child(2));
    EXPECT_EQ(links.loadout.get(), object("/Squad").getComponent<Loadout>());
    EXPECT_EQ(links.route[0].get(), &object("/Squad"));
    EXPECT_EQ(copy->getComponent<Bookmarks>()->inside.target.get(), object("/Squad").child(1));
}

TEST_F(Copies, ComponentsOfUnregisteredTypesAreLeftOutWithALogLine) {
    // Clears earlier lines so that the messages found below come from this copy.
    Log::clear();
    auto copy = cloneObject(object("/Squad"), types_, &assets_);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->child(0)->getComponent<Unlisted>(), nullptr);
    // The three are Links, Loadout and Bookmarks; the leader's fourth component is the
    // unregistered one.
    EXPECT_EQ(copy->child(0)->components().size(), 3u);
    EXPECT_TRUE(Log::contains("Copy of '/Squad': left out a component of unregistered type"));
    EXPECT_TRUE(Log::contains("on '/Squad/Leader'"));
}

TEST_F(Copies, DestroyedPartsAreNotCopied) {
    GameObject& squad = object("/Squad");
    // No frame runs between destroying and copying, so the copy must skip these parts by itself.
    // The leader's inside bookmark was aimed at this slot, and the copy must still succeed.
    engine_.world().destroy(*squad.child(1));
    engine_.world().destroy(*squad.child(0)->getComponent<Links>());
    auto copy = cloneObject(squad, types_, &assets_);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->childCount(), 2u);
    EXPECT_EQ(copy->child(0)->getComponent<Links>(), nullptr);
    // With the first slot gone, the inactive second one moves up from index 2 to index 1 in the
    // copy.
    EXPECT_FALSE(copy->child(1)->activeSelf());
}

}  // namespace
}  // namespace aegis::datatest
