// Touch-screen fingers get engine ids that never clash with the mouse's finger 0.
#include <gtest/gtest.h>

#include "engine/platform/window/finger_ids.h"

namespace aegis {
namespace {

TEST(WindowFingerIds, FingersTakeTheSmallestFreeIdFromOneAndKeepIt) {
    FingerIds ids;
    // Device finger numbers are arbitrary, zero included.
    EXPECT_EQ(ids.idOf(0), 1);
    EXPECT_EQ(ids.idOf(987654321), 2);
    EXPECT_EQ(ids.idOf(0), 1) << "the same finger keeps its id while it is down";
    ids.release(0);
    EXPECT_EQ(ids.idOf(-5), 1) << "a lifted finger's id is taken by the next one";
    EXPECT_EQ(ids.idOf(42), 3);
    ids.release(12345);  // a finger never seen changes nothing
    EXPECT_EQ(ids.idOf(987654321), 2);
}

}  // namespace
}  // namespace aegis
