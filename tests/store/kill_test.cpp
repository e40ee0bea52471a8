// The store killed with SIGKILL in the middle of writing, again and again: every write that had
// returned is there after the restart, in order, with at most the one in flight besides; a batch
// is there whole or not at all; and the file always opens without being called damaged.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "tests/support/killed_child.h"
#include "tests/support/temp_folder.h"

namespace aegis::testing {
namespace {

std::string keyOf(int round, int step, char part = 'a') {
    return "r" + std::to_string(round) + "." + std::to_string(step) + part;
}

// Step `step` of a round: a single write, and every fourth step a batch of three.
bool isBatch(int step) { return step % 4 == 3; }

void writeLoop(const std::filesystem::path& file, int round, int reportFd) {
    Log::setEcho(false);
    const auto store = SqliteStore::open(file);
    for (int step = 0;; ++step) {
        if (isBatch(step))
            store->apply(StoreBatch()
                             .setInt(keyOf(round, step, 'a'), step)
                             .setString(keyOf(round, step, 'b'), "batch " + std::to_string(step))
                             .setInt(keyOf(round, step, 'c'), -step));
        else
            store->setInt(keyOf(round, step), step);
        reportStep(reportFd, std::to_string(step));
    }
}

// How many steps of the round are in the store, checking that they form an unbroken prefix.
int stepsStored(const SettingsStore& store, int round, int acknowledged) {
    int stored = 0;
    while (store.hasKey(keyOf(round, stored))) {
        const int step = stored;
        EXPECT_EQ(store.getInt(keyOf(round, step)), step);
        if (isBatch(step)) {
            EXPECT_EQ(store.getString(keyOf(round, step, 'b')), "batch " + std::to_string(step));
            EXPECT_EQ(store.getInt(keyOf(round, step, 'c')), -step);
        }
        ++stored;
    }
    // Nothing after the first gap, and no half of a batch.
    for (int later = stored; later < acknowledged + 4; ++later)
        for (const char part : {'a', 'b', 'c'}) EXPECT_FALSE(store.hasKey(keyOf(round, later, part))) << later << part;
    return stored;
}

TEST(StoreKill, NoAcknowledgedWriteIsLostAndTheFileNeverNeedsRepair) {
    const TempFolder folder;
    const auto file = folder.path() / "settings.db";
    std::mt19937 random(9);
    constexpr int rounds = 50;
    std::vector<int> kept;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::size_t killAfter = random() % 25;
        const auto thenWait = std::chrono::microseconds(random() % 3000);
        const auto lines = runAndKill([&](int fd) { writeLoop(file, round, fd); }, killAfter, thenWait);
        const int acknowledged = static_cast<int>(lines.size());

        Log::setEcho(false);
        Log::clear();
        const auto store = SqliteStore::open(file);
        EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
        const int stored = stepsStored(*store, round, acknowledged);
        EXPECT_GE(stored, acknowledged) << "an acknowledged write was lost";
        EXPECT_LE(stored, acknowledged + 1) << "more than the write in flight arrived";
        kept.push_back(stored);
    }
    // The later kills took nothing away from the earlier rounds.
    const auto store = SqliteStore::open(file);
    for (int round = 0; round < rounds; ++round)
        EXPECT_EQ(stepsStored(*store, round, kept[round]), kept[round]) << round;
}

}  // namespace
}  // namespace aegis::testing
