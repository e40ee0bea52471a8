/*
 * Describes a plain struct to RecordType by listing its JSON keys, then checks reading, error
 * texts and writing through that one description. read() fills a record the caller has already
 * made and reports a Status; write() turns a record back into JSON that read() accepts. The tests
 * share the description but use their own records and contexts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/record_type.h"

namespace aegis {
namespace {

// The non-zero defaults let a test tell a member that was left alone from one that was zeroed.
struct Crate {
    std::string label;
    int rounds = 30;
    float weight = 2.5f;
    std::vector<int> slots;
};

// Built on the first call and shared afterwards. The order of the key() calls matters to the
// tests: the unknown-key message lists label, rounds, weight, slots in that order.
const RecordType<Crate>& crateType() {
    static const RecordType<Crate> type = RecordType<Crate>("crate")
                                              .key("label", &Crate::label, RecordType<Crate>::Presence::Required)
                                              .key("rounds", &Crate::rounds)
                                              .key("weight", &Crate::weight)
                                              .key("slots", &Crate::slots);
    return type;
}

TEST(RecordTypes, GivenKeysAreReadAndTheRestKeepTheirDefaults) {
    Crate crate;
    PlainValueContext values;
    // The weight is written as a whole number on purpose: 4 must be accepted for a float member.
    const Status read = crateType().read(Json::parse(R"({"label": "ammo", "weight": 4})"), crate, values);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(crate.label, "ammo");
    EXPECT_EQ(crate.rounds, 30);
    EXPECT_FLOAT_EQ(crate.weight, 4.0f);
    EXPECT_TRUE(crate.slots.empty());
}

TEST(RecordTypes, BadRecordsNameTheKeyAndTheFault) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text holds a single fault, so the expected message can be compared whole. List items
    // count from 0, which makes the "x" in [1, "x"] item 1.
    const Case cases[] = {
        {R"([1, 2])", "expected a crate (a JSON object), got a list of 2 items"},
        {R"({"label": "a", "weigth": 1})", "unknown key 'weigth' in a crate (expected label, rounds, weight, slots)"},
        {R"({"rounds": 3})", "label is missing"},
        {R"({"label": "a", "rounds": "many"})", "rounds: expected a whole number, got a string"},
        {R"({"label": "a", "slots": [1, "x"]})", "slots: item 1: expected a whole number, got a string"},
    };
    for (const Case& c : cases) {
        Crate crate;
        PlainValueContext values;
        EXPECT_EQ(crateType().read(Json::parse(c.text), crate, values).error(), c.error) << c.text;
    }
}

TEST(RecordTypes, AWrittenRecordReadsBackTheSame) {
    Crate original;
    original.label = "med kit";
    // Zero differs from the default of 30, so a writer that dropped it would be caught: the copy
    // would come back with 30.
    original.rounds = 0;
    original.weight = 0.75f;
    original.slots = {2, 5};
    // Writing needs a context that can name objects, but a Crate holds no object references, so
    // any simple answer will do.
    struct NoPaths : WriteContext {
        std::string pathOf(const GameObject& object) override { return object.name(); }
    } paths;
    const Json written = crateType().write(original, paths);
    Crate copy;
    PlainValueContext values;
    ASSERT_TRUE(crateType().read(written, copy, values)) << written.dump();
    EXPECT_EQ(copy.label, original.label);
    EXPECT_EQ(copy.rounds, original.rounds);
    EXPECT_FLOAT_EQ(copy.weight, original.weight);
    EXPECT_EQ(copy.slots, original.slots);
}

}  // namespace
}  // namespace aegis
