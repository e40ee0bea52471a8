#include <gtest/gtest.h>

#include "tests/data/data_test_support.h"

namespace aegis::datatest {
namespace {

// A kind of loadout registered under a name of its own.
struct HeavyLoadout : Loadout {};

using Registry = DataTest;

TEST_F(Registry, ComponentOnFindsTheFirstLiveComponentOfExactlyThatType) {
    types_.add<HeavyLoadout>("HeavyLoadout");
    GameObject& gunner = engine_.world().createObject("Gunner");
    gunner.addComponent<Links>();
    gunner.addComponent<HeavyLoadout>();
    Loadout& first = gunner.addComponent<Loadout>();
    Loadout& second = gunner.addComponent<Loadout>();

    EXPECT_EQ(types_.componentOn(gunner, "Loadout"), &first);
    EXPECT_EQ(types_.componentOn(gunner, "HeavyLoadout"), gunner.getComponent<HeavyLoadout>());
    EXPECT_EQ(types_.componentOn(gunner, "Nothing"), nullptr);
    engine_.world().destroy(first);
    EXPECT_EQ(types_.componentOn(gunner, "Loadout"), &second);
    EXPECT_EQ(types_.componentOn(engine_.world().createObject("Empty"), "Links"), nullptr);
}

TEST_F(Registry, ANameRegisteredAgainDescribesOnlyItsNewType) {
    types_.add<Unlisted>("Links");
    EXPECT_EQ(types_.typeOf<Links>(), nullptr);
    ASSERT_NE(types_.typeOf<Unlisted>(), nullptr);
    EXPECT_EQ(types_.typeOf<Unlisted>()->name, "Links");
    EXPECT_EQ(types_.find("Links"), types_.typeOf<Unlisted>());
}

}  // namespace
}  // namespace aegis::datatest
