/*
 * Pins down how JSON values turn into number, enum and vector fields, and the exact wording of the
 * errors when they do not fit. Each number case runs through one helper that gives back either the
 * value or the error as text, so a table of strings can cover many field types. Failed reads must
 * also leave the field as it was.
 */
#include <cstdint>
#include <gtest/gtest.h>

#include "engine/data/field_codec.h"

namespace aegis {
namespace {

// What a number in a file becomes in a field of type T: the value, or the start of the error.
template <class T>
std::string readAs(const char* text, T initial = T{}) {
    PlainValueContext context;
    T value = initial;
    const std::string error = FieldCodec<T>::read(Json::parse(text), value, context).error();
    // An error is passed on only if the field still holds its initial value; otherwise the text
    // gets a prefix that no expected string has, and the case fails.
    if (!error.empty()) return value == initial ? error : "changed the field on error: " + error;
    // std::to_string takes no scoped enum, so enums are cast to a number first.
    if constexpr (std::is_enum_v<T>)
        return "= " + std::to_string(static_cast<long long>(value));
    else
        return "= " + std::to_string(value);
}

// The one-byte underlying type sets the accepted range: 256 is refused, but the check is against 0
// to 255 and not against the named values.
enum class Rank : std::uint8_t { Private, Sergeant, Captain };

TEST(NumberCodecs, WholeNumbersAndEnumsMustBeWholeAndFitTheirField) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    // The limits are tried from both sides, such as 255 and 256 for one byte.
    // 1.8446744073709552e19 is 2^64, one more than the largest 64-bit value; that largest value
    // rounds up to the same double, so a range check done in doubles could let it through. The
    // double 1e300 prints as 301 digits before the point, hence only its start is compared.
    const std::vector<Case> cases = {
        {readAs<int>("42"), "= 42"},
        {readAs<int>("-7.0"), "= -7"},
        {readAs<int>("2.5"), "expected a whole number, got 2.5"},
        {readAs<int>("\"3\""), "expected a whole number, got a string"},
        {readAs<int>("2147483648"), "expected a whole number from -2147483648 to 2147483647, got 2147483648"},
        {readAs<int>("1e300"), "expected a whole number from -2147483648 to 2147483647, got 1e+300"},
        {readAs<std::uint8_t>("255"), "= 255"},
        {readAs<std::uint8_t>("256"), "expected a whole number from 0 to 255, got 256"},
        {readAs<std::uint8_t>("-1"), "expected a whole number from 0 to 255, got -1"},
        {readAs<std::int64_t>("-9223372036854775808"), "= -9223372036854775808"},
        {readAs<std::int64_t>("9223372036854775808"),
         "expected a whole number from -9223372036854775808 to 9223372036854775807, got 9223372036854775808"},
        {readAs<std::uint64_t>("18446744073709551615"), "= 18446744073709551615"},
        {readAs<std::uint64_t>("1.8446744073709552e19"),
         "expected a whole number from 0 to 18446744073709551615, got 1.8446744073709552e+19"},
        {readAs<Rank>("2"), "= 2"},
        {readAs<Rank>("256"), "expected a whole number from 0 to 255, got 256"},
        {readAs<Rank>("true"), "expected a whole number, got true"},
        {readAs<float>("0.25"), "= 0.250000"},
        {readAs<float>("3"), "= 3.000000"},
        {readAs<float>("1e300"), "expected a number within range, got 1e+300"},
        {readAs<double>("1e300").substr(0, 3), "= 1"},
        {readAs<float>("null"), "expected a number, got null"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(VectorCodecs, ABadItemLeavesTheWholeVectorAsItWas) {
    PlainValueContext context;
    glm::vec3 value{7.0f, 8.0f, 9.0f};
    // Item 0 is a good number and item 1 is not. Writing items straight into the field would leave
    // 1, 8, 9, so the old 7, 8, 9 shows that nothing is stored until the whole array has been
    // read.
    const std::string error = FieldCodec<glm::vec3>::read(Json::parse(R"([1, "two", 3])"), value, context).error();
    EXPECT_EQ(error, "expected an array of 3 numbers, got a list of 3 items (item 1: expected a number, got a string)");
    EXPECT_EQ(value, glm::vec3(7.0f, 8.0f, 9.0f));
}

// These phrases end the codecs' errors after "got". Numbers and booleans are shown by value,
// strings by kind alone, and lists by their length, with "item" in the singular for one.
TEST(DescribeJson, NamesWhatWasFound) {
    EXPECT_EQ(describeJson(Json::parse("null")), "null");
    EXPECT_EQ(describeJson(Json::parse("false")), "false");
    EXPECT_EQ(describeJson(Json::parse("-3")), "-3");
    EXPECT_EQ(describeJson(Json::parse("0.5")), "0.5");
    EXPECT_EQ(describeJson(Json::parse("\"x\"")), "a string");
    EXPECT_EQ(describeJson(Json::parse("[]")), "an empty list");
    EXPECT_EQ(describeJson(Json::parse("[1]")), "a list of 1 item");
    EXPECT_EQ(describeJson(Json::parse("[1, 2]")), "a list of 2 items");
    EXPECT_EQ(describeJson(Json::parse("{}")), "an object");
}

}  // namespace
}  // namespace aegis
