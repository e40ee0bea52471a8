/*
 * Shows how results and statuses carry a value or a failure message through a chain of steps. The
 * helpers halve numbers and fail on odd ones, so the message tells which step stopped: 7 fails at
 * once, 6 fails at its half, 3.
 */
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/result.h"

namespace aegis {
namespace {

struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};

Result<int> half(int n) {
    if (n % 2 != 0) return Error{std::to_string(n) + " is odd"};
    return n / 2;
}

// Each step either gives its value or stops the reader with the step's failure.
Result<int> quarter(int n) {
    AEGIS_TRY_ASSIGN(const int h, half(n));
    // Needs just the success or failure of the second step, so the value is dropped and h is
    // halved again below.
    AEGIS_TRY(half(h).status());
    return h / 2;
}

TEST(Results, AFailureCarriesItsMessageOutwardsWithTheContextInFront) {
    const Result<int> odd = half(3).within("level.json");
    EXPECT_FALSE(odd);
    EXPECT_EQ(odd.error(), "level.json: 3 is odd");
    EXPECT_THROW((void)odd.value(), std::bad_optional_access);

    const Result<int> even = half(8).within("level.json");
    ASSERT_TRUE(even);
    EXPECT_EQ(*even, 4);
    EXPECT_EQ(even.error(), "");

    EXPECT_EQ(Status(Error{"no disk"}).within("save").error(), "save: no disk");
    EXPECT_TRUE(Status().within("save").ok());
}

TEST(Results, ReadersStopAtTheFirstFailingStep) {
    EXPECT_EQ(quarter(12).value(), 3);
    EXPECT_EQ(quarter(7).error(), "7 is odd");
    EXPECT_EQ(quarter(6).error(), "3 is odd");
}

TEST(Results, AResultOfADerivedPointerBecomesOneOfItsBaseFailureAndAll) {
    Result<std::shared_ptr<Derived>> made = std::make_shared<Derived>();
    // Read before the move, which empties the source, to prove that the base pointer still refers
    // to the same object.
    const Derived* raw = made->get();
    const Result<std::shared_ptr<Base>> base = std::move(made);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->get(), raw);

    const Result<std::shared_ptr<Base>> missing = Result<std::shared_ptr<Derived>>(Error{"not found"});
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error(), "not found");
}

TEST(Results, AFailureWithoutWordsIsStillAFailure) {
    // Failure is a state of its own, so an empty message must not read as success.
    const Status silent = Error{};
    EXPECT_FALSE(silent.ok());
    EXPECT_FALSE(Result<int>(Error{}).ok());
}

}  // namespace
}  // namespace aegis
