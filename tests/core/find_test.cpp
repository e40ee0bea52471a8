// Looking objects up by path, name, tag and component type, and which inactive ones each sees.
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
