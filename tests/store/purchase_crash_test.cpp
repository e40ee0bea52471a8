// A weapon purchase is two writes (the charge and the ownership flag) applied as one batch. A game
// killed outright in the middle of buying must come back with every purchase either whole or absent:
// never cash taken for nothing, never a weapon for free.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "engine/store/sqlite_store.h"
#include "tests/support/temp_folder.h"

namespace aegis {
namespace {
namespace fs = std::filesystem;

constexpr int startingCash = 1'000'000;
constexpr int price = 7;
constexpr int weapons = 100'000;

std::string ownershipKey(int k) { return "weapon" + std::to_string(k); }

// The child process: buys weapon after weapon until it is killed. It tells the parent through
// `ready` once the store is open and the first purchase is on disk.
[[noreturn]] void buyUntilKilled(const fs::path& file, int ready) {
    Log::setEcho(false);
    const auto store = SqliteStore::open(file);
    for (int k = 0; k < weapons; ++k) {
        const int balance = store->getInt("Dollars");
        store->apply(StoreBatch().setInt("Dollars", balance - price).setInt(ownershipKey(k), 1));
        if (k == 0) {
            const char byte = 1;
            if (write(ready, &byte, 1) != 1) _exit(3);
        }
    }
    _exit(0);
}

TEST(PurchaseCrash, AKilledGameKeepsEveryPurchaseWholeOrNotAtAll) {
    Log::setEcho(false);
    const testing::TempFolder folder("aegis-purchase");
    const fs::path file = folder.path() / "settings.db";

    for (int round = 0; round < 4; ++round) {
        fs::remove(file);
        fs::remove(fs::path(file.string() + "-wal"));
        fs::remove(fs::path(file.string() + "-shm"));
        SqliteStore::open(file)->setInt("Dollars", startingCash);

        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            buyUntilKilled(file, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        char byte = 0;
        ASSERT_EQ(read(pipeEnds[0], &byte, 1), 1) << "the buyer started";
        close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 15 * round));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "killed mid-way, round " << round;

        const auto store = SqliteStore::open(file);
        int owned = 0;
        while (store->getInt(ownershipKey(owned)) == 1) ++owned;
        EXPECT_GE(owned, 1);
        EXPECT_FALSE(store->hasKey(ownershipKey(owned + 1))) << "weapons were bought in order, round " << round;
        EXPECT_EQ(store->getInt("Dollars"), startingCash - price * owned)
            << owned << " weapons owned after the kill, round " << round;
    }
}

}  // namespace
}  // namespace aegis
