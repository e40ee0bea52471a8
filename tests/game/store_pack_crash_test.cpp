// The store's purchases killed with SIGKILL part way, again and again: a game that buys pack after
// pack and watches free-cash video after video, killed at any moment, comes back with every pack
// paid for and delivered, every payout whole with its count back at 0, never money half moved.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "game/menu/free_cash_packs.h"
#include "game/menu/pack_purchase.h"
#include "tests/support/killed_child.h"
#include "tests/support/temp_folder.h"

namespace aegis::game {
namespace {

constexpr int startingCash = 1'000'000;
constexpr int packPrice = 7;
constexpr int packGold = 5;

// Each step buys one gold pack with cash, then counts one video towards free-cash pack 1.
[[noreturn]] void buyAndWatch(const std::filesystem::path& file, int reportFd) {
    Log::setEcho(false);
    const auto store = SqliteStore::open(file);
    SubCategoryAttributes goldPack;
    goldPack.itemName = "Gold";
    goldPack.purchaseType = PurchaseType::Cash;
    goldPack.itemPrice = packPrice;
    goldPack.itemQuantity = packGold;
    goldPack.itemKey = "gold";
    for (int step = 0;; ++step) {
        if (purchasePack(*store, goldPack) != PurchaseResult::Bought) ::_exit(4);
        countWatchedVideo(*store, *freeCashPack(1));
        testing::reportStep(reportFd, std::to_string(step));
    }
}

TEST(StorePackCrash, AKilledGameKeepsEveryPackAndPayoutWholeOrNotAtAll) {
    const testing::TempFolder folder("aegis-packs");
    const auto file = folder.path() / "settings.db";
    std::mt19937 random(3);
    const FreeCashPack& pack = *freeCashPack(1);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove(file);
        std::filesystem::remove(file.string() + "-wal");
        std::filesystem::remove(file.string() + "-shm");
        SqliteStore::open(file)->setInt("Dollars", startingCash);

        const auto lines = testing::runAndKill([&](int fd) { buyAndWatch(file, fd); }, 1 + random() % 30,
                                               std::chrono::microseconds(random() % 3000));
        const int acknowledged = static_cast<int>(lines.size());

        const auto store = SqliteStore::open(file);
        const int gold = store->getInt("gold");
        ASSERT_EQ(gold % packGold, 0) << "a pack arrives whole";
        const int packs = gold / packGold;
        const int fromPayouts = store->getInt("Dollars") - (startingCash - packPrice * packs);
        ASSERT_GE(fromPayouts, 0) << "every pack bought was paid for once, no more";
        ASSERT_EQ(fromPayouts % pack.payout, 0) << "a payout arrives whole";
        const int videos = fromPayouts / pack.payout * pack.videosNeeded + store->getInt(pack.counterKey);
        // Killed between a step's purchase and its video, the last video is not yet counted.
        EXPECT_TRUE(videos == packs || videos == packs - 1) << packs << " packs, " << videos << " videos";
        EXPECT_GE(videos, acknowledged) << "an acknowledged step was lost";
        EXPECT_LE(packs, acknowledged + 1) << "more than the step in flight arrived";
    }
}

}  // namespace
}  // namespace aegis::game
