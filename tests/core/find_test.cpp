// Looking objects up by path, name, tag and component type, and which inactive ones each sees.
#include <functional>
#include <string>
#include <vector>

#include "tests/core/core_fixture.h"

namespace aegis::testing {
namespace {

class Marker : public Component {};
class Beacon : public Marker {};

// /Base (tag Respawn)
//   Squad / Sniper (tag Enemy, Marker)
//   Reserve (inactive) / Medic (tag Enemy, Beacon)
// /Base (a second root of the same name) / Annex
// /Ghost (destroyed, not yet released)
class Find : public CoreTest {
protected:
    Find() {
        base.setTag("Respawn");
        sniper.setTag("Enemy");
        medic.setTag("Enemy");
        reserve.setActive(false);
        sniper.addComponent<Marker>();
        medic.addComponent<Beacon>();
        world.createObject("Annex", &world.createObject("Base"));
        world.destroy(world.createObject("Ghost"));
    }

    GameObject& base = world.createObject("Base");
    GameObject& squad = world.createObject("Squad", &base);
    GameObject& sniper = world.createObject("Sniper", &squad);
    GameObject& reserve = world.createObject("Reserve", &base);
    GameObject& medic = world.createObject("Medic", &reserve);
};

TEST_F(Find, LooksUpByPathAndNameWithTheirRulesForInactiveObjects) {
    struct Case {
        const char* query;
        GameObject* (World::*lookup)(std::string_view) const;
        const char* expectedPath;  // null: nothing found
    };
    const Case cases[] = {
        {"/Base/Squad/Sniper", &World::findByPath, "/Base/Squad/Sniper"},
        {"Base/Squad/Sniper", &World::findByPath, "/Base/Squad/Sniper"},
        {"/Base/Reserve/Medic", &World::findByPath, "/Base/Reserve/Medic"},  // inactive, found by path
        {"/Base/Annex", &World::findByPath, "/Base/Annex"},                  // under the second Base
        {"/Base/Nobody", &World::findByPath, nullptr},
        {"/Ghost", &World::findByPath, nullptr},
        {"Sniper", &World::find, "/Base/Squad/Sniper"},
        {"Base/Squad", &World::find, "/Base/Squad"},
        {"Medic", &World::find, nullptr},  // inactive in the hierarchy
        {"Reserve", &World::find, nullptr},
        {"/Base/Reserve/Medic", &World::find, nullptr},
        {"Ghost", &World::find, nullptr},
        {"Annex", &World::find, "/Base/Annex"},
    };
    for (const Case& c : cases) {
        GameObject* found = (world.*c.lookup)(c.query);
        if (c.expectedPath) {
            ASSERT_NE(found, nullptr) << c.query;
            EXPECT_EQ(found->path(), c.expectedPath) << c.query;
        } else {
            EXPECT_EQ(found, nullptr) << c.query << " found " << found->path();
        }
    }
}

TEST_F(Find, RelativePathsFromAnObjectIncludeInactiveChildren) {
    EXPECT_EQ(base.find("Reserve/Medic"), &medic);
    EXPECT_EQ(base.find("Squad/Sniper"), &sniper);
    EXPECT_EQ(base.find(""), &base);
    EXPECT_EQ(base.find("Squad/Medic"), nullptr);
    EXPECT_EQ(reserve.findChild("Medic"), &medic);
    EXPECT_TRUE(medic.isChildOf(base));
    EXPECT_FALSE(base.isChildOf(medic));
}

TEST_F(Find, TagsSeeOnlyActiveObjects) {
    EXPECT_EQ(world.findWithTag("Enemy"), &sniper);
    EXPECT_EQ(world.findAllWithTag("Enemy"), (std::vector<GameObject*>{&sniper}));
    EXPECT_EQ(world.findWithTag("Respawn"), &base);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    reserve.setActive(true);
    EXPECT_EQ(world.findAllWithTag("Enemy"), (std::vector<GameObject*>{&sniper, &medic}));
}

// The tag lookup keeps up with every way an object comes, goes or changes its tag.
TEST_F(Find, ATagLookupFollowsRetaggingHidingMovingAndDestroying) {
    GameObject& player = world.createObject("Player");
    player.setTag("Player");
    EXPECT_EQ(world.findWithTag("Player"), &player);
    player.setActive(false);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    player.setActive(true);
    player.setParent(&reserve);  // under a hidden object
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    player.setParent(&squad);
    EXPECT_EQ(world.findWithTag("Player"), &player);
    player.setTag("Hostage");
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    EXPECT_EQ(world.findWithTag("Hostage"), &player);

    // A tree tagged before it joins the world is found once it is in.
    auto decoy = std::make_unique<GameObject>("Decoy");
    auto inner = std::make_unique<GameObject>("Inner");
    inner->setTag("Player");
    decoy->addChild(std::move(inner));
    GameObject& arrived = base.addChild(std::move(decoy));
    EXPECT_EQ(world.findWithTag("Player"), arrived.findChild("Inner"));
    // Two of a tag: the first in the hierarchy, as before.
    sniper.setTag("Player");
    EXPECT_EQ(world.findWithTag("Player"), &sniper);
    world.destroy(sniper);
    EXPECT_EQ(world.findWithTag("Player"), arrived.findChild("Inner"));
    world.destroy(arrived);
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
    frames(1);  // released
    EXPECT_EQ(world.findWithTag("Player"), nullptr);
}

// Every active object with the tag, as a walk of the whole world meets them: what the lookups answer.
void walkTagged(const GameObject& o, const std::string& tag, std::vector<GameObject*>& out) {
    if (!o.alive() || !o.activeSelf()) return;
    if (o.tag() == tag) out.push_back(const_cast<GameObject*>(&o));
    for (const auto& c : o.children()) walkTagged(*c, tag, out);
}

std::vector<std::string> pathsOf(const std::vector<GameObject*>& objects) {
    std::vector<std::string> paths;
    for (const GameObject* o : objects) paths.push_back(o->path());
    return paths;
}

// Objects tagged in another order than the hierarchy's, added under earlier roots after later
// ones, moved, hidden and retagged: after each step both lookups answer what a walk finds, first
// in the hierarchy first.
TEST_F(Find, ATagSeveralObjectsCarryIsAnsweredInHierarchyOrder) {
    GameObject& camp = world.createObject("Camp");
    GameObject& tower = world.createObject("Tower", &camp);
    GameObject& gate = world.createObject("Gate", &camp);
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expected;
    };
    const Step steps[] = {
        {"tagged last to first",
         [&] {
             gate.setTag("Guard");
             tower.setTag("Guard");
             base.setTag("Guard");
         },
         {"/Base", "/Camp/Tower", "/Camp/Gate"}},
        {"a child added under the first root after the others",
         [&] { world.createObject("Recruit", &squad).setTag("Guard"); },
         {"/Base", "/Base/Squad/Recruit", "/Camp/Tower", "/Camp/Gate"}},
        {"moved to the end of another parent",
         [&] { tower.setParent(&gate); },
         {"/Base", "/Base/Squad/Recruit", "/Camp/Gate", "/Camp/Gate/Tower"}},
        {"moved to the roots",
         [&] { gate.setParent(nullptr); },
         {"/Base", "/Base/Squad/Recruit", "/Gate", "/Gate/Tower"}},
        {"the first hidden", [&] { base.setActive(false); }, {"/Gate", "/Gate/Tower"}},
        {"shown again, one retagged",
         [&] {
             base.setActive(true);
             gate.setTag("Untagged");
         },
         {"/Base", "/Base/Squad/Recruit", "/Gate/Tower"}},
        {"one destroyed", [&] { world.destroy(*squad.findChild("Recruit")); }, {"/Base", "/Gate/Tower"}},
        {"released, one added under a hidden parent",
         [&] {
             frames(1);
             world.createObject("Spare", &reserve).setTag("Guard");
         },
         {"/Base", "/Gate/Tower"}},
        {"the hidden parent shown", [&] { reserve.setActive(true); }, {"/Base", "/Base/Reserve/Spare", "/Gate/Tower"}},
    };
    for (const Step& step : steps) {
        step.act();
        std::vector<GameObject*> walked;
        for (const auto& root : world.roots()) walkTagged(*root, "Guard", walked);
        EXPECT_EQ(pathsOf(walked), step.expected) << step.what << " (the walk itself)";
        EXPECT_EQ(pathsOf(world.findAllWithTag("Guard")), step.expected) << step.what;
        EXPECT_EQ(world.findWithTag("Guard"), walked.empty() ? nullptr : walked.front()) << step.what;
    }
}

TEST_F(Find, ComponentTypesIncludeInactiveObjectsOnlyWhenAsked) {
    Marker* sniperMarker = sniper.getComponent<Marker>();
    Beacon* medicBeacon = medic.getComponent<Beacon>();
    EXPECT_EQ(world.findObjectOfType<Marker>(), sniperMarker);
    EXPECT_EQ(world.findObjectsOfType<Marker>(), (std::vector<Marker*>{sniperMarker}));
    EXPECT_EQ(world.findObjectsOfType<Marker>(true), (std::vector<Marker*>{sniperMarker, medicBeacon}));
    EXPECT_EQ(world.findObjectOfType<Beacon>(), nullptr);
    EXPECT_EQ(world.findObjectOfType<Beacon>(true), medicBeacon);
    EXPECT_EQ(base.getComponentInChildren<Beacon>(true), medicBeacon);
    EXPECT_EQ(medic.getComponentInParent<Beacon>(), medicBeacon);

    world.destroy(*medicBeacon);
    EXPECT_EQ(world.findObjectOfType<Beacon>(true), nullptr);
    EXPECT_EQ(medic.getComponent<Marker>(), nullptr);
}

}  // namespace
}  // namespace aegis::testing
