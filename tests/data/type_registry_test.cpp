/*
 * Checks how the type registry finds components by name, replaces a registration and takes in
 * members a type inherits. DataTest supplies the registry, the engine and the JSON loading, while
 * the tests add HeavyLoadout and Unlisted themselves. Objects are then built in code or from JSON
 * and asked for components, fields and operations through the registered names.
 */
#include <gtest/gtest.h>

#include "tests/data/data_test_support.h"

namespace aegis::datatest {
namespace {

// A kind of loadout registered under a name of its own.
struct HeavyLoadout : Loadout {
    int plates = 0;
    void reinforce(int count) { plates += count; }
};

using Registry = DataTest;

TEST_F(Registry, ComponentOnFindsTheFirstLiveComponentOfExactlyThatType) {
    types_.add<HeavyLoadout>("HeavyLoadout");
    GameObject& gunner = engine_.world().createObject("Gunner");
    // HeavyLoadout goes on before the plain Loadouts, so a lookup that also took derived types
    // would return it for "Loadout".
    gunner.addComponent<Links>();
    gunner.addComponent<HeavyLoadout>();
    Loadout& first = gunner.addComponent<Loadout>();
    Loadout& second = gunner.addComponent<Loadout>();

    EXPECT_EQ(types_.componentOn(gunner, "Loadout"), &first);
    EXPECT_EQ(types_.componentOn(gunner, "HeavyLoadout"), gunner.getComponent<HeavyLoadout>());
    EXPECT_EQ(types_.componentOn(gunner, "Nothing"), nullptr);
    // No frame runs before the next lookup, so a destroyed component has to be passed over at
    // once.
    engine_.world().destroy(first);
    EXPECT_EQ(types_.componentOn(gunner, "Loadout"), &second);
    EXPECT_EQ(types_.componentOn(engine_.world().createObject("Empty"), "Links"), nullptr);
}

TEST_F(Registry, ANameRegisteredAgainDescribesOnlyItsNewType) {
    types_.add<Unlisted>("Links");
    // The old type loses its description altogether; two types never share "Links".
    EXPECT_EQ(types_.typeOf<Links>(), nullptr);
    ASSERT_NE(types_.typeOf<Unlisted>(), nullptr);
    EXPECT_EQ(types_.typeOf<Unlisted>()->name, "Links");
    EXPECT_EQ(types_.find("Links"), types_.typeOf<Unlisted>());
}

TEST_F(Registry, InheritedFieldsAndOperationsRegisterOnTheDerivedType) {
    // HeavyLoadout does not declare rounds itself, so its member pointer has the base's type and
    // field() must accept that.
    types_.add<HeavyLoadout>("HeavyLoadout")
        .field("rounds", &HeavyLoadout::rounds)
        .field("plates", &HeavyLoadout::plates)
        .operation("reinforce", &HeavyLoadout::reinforce);
    loadIntoWorld(
        R"({ "objects": [ { "name": "Gunner", "components": [ { "type": "HeavyLoadout", "fields": { "rounds": 200, "plates": 2 } } ] } ] })");
    HeavyLoadout& heavy = *object("/Gunner").getComponent<HeavyLoadout>();
    EXPECT_EQ(heavy.rounds, 200);
    EXPECT_EQ(heavy.plates, 2);

    const OperationInfo* reinforce = types_.find("HeavyLoadout")->operation("reinforce");
    ASSERT_NE(reinforce, nullptr);
    // The Json argument 3 is converted to int and added to the 2 plates loaded above, giving 5.
    EXPECT_EQ(reinforce->call(heavy, {Json(3)}).error(), "");
    EXPECT_EQ(heavy.plates, 5);
    EXPECT_EQ(reinforce->call(heavy, {}).error(), "reinforce takes 1 argument(s), got 0");
    EXPECT_EQ(reinforce->call(heavy, {Json("many")}).error(), "expected a whole number, got a string");
    // Both bad calls are refused before reinforce runs, so the plates stay at 5.
    EXPECT_EQ(heavy.plates, 5);
}

}  // namespace
}  // namespace aegis::datatest
