// The first start killed with SIGKILL while it writes the first-run settings: the next start
// finds either all of them or none (and then writes them), never a player without cash or name.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"
#include "game/state/game_configuration.h"
#include "tests/support/killed_child.h"
#include "tests/support/temp_folder.h"

namespace aegis::game {
namespace {

using testing::TempFolder;

const char* const firstRunKeys[] = {"music",           "sound",       "Dollars",        "gold",
                                    "playerXP",        "playerLevel", "selectedWeapon", "playerName",
                                    "TotalLevelClear", "default"};

void firstStart(const std::filesystem::path& file, int reportFd) {
    Log::setEcho(false);
    Engine engine;
    engine.install<SettingsStore>(SqliteStore::open(file));
    testing::reportStep(reportFd, "ready");
    GameConfiguration::CheckForDefaultValues();
    testing::reportStep(reportFd, "done");
}

std::chrono::microseconds timeOfFirstStart(const std::filesystem::path& file) {
    Engine engine;
    engine.install<SettingsStore>(SqliteStore::open(file));
    const auto started = std::chrono::steady_clock::now();
    GameConfiguration::CheckForDefaultValues();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
}

TEST(FirstRunKill, AStartKilledWhileWritingTheDefaultsLeavesAllOrNone) {
    Log::setEcho(false);
    const TempFolder folder;
    // Kills land from just after the store opened to a little past the end of the write.
    const auto span = std::max(timeOfFirstStart(folder.path() / "measure.db") * 3 / 2, std::chrono::microseconds(200));
    std::mt19937 random(11);
    int killedMidWrite = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto file = folder.path() / ("settings-" + std::to_string(round) + ".db");
        const auto wait = std::chrono::microseconds(random() % static_cast<unsigned>(span.count()));
        const auto lines = testing::runAndKill([&](int fd) { firstStart(file, fd); }, 1, wait);
        if (lines.size() == 1) ++killedMidWrite;

        Log::clear();
        Engine engine;
        SettingsStore& store = engine.install<SettingsStore>(SqliteStore::open(file));
        EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
        int present = 0;
        for (const char* key : firstRunKeys) present += store.hasKey(key) ? 1 : 0;
        EXPECT_TRUE(present == 0 || present == static_cast<int>(std::size(firstRunKeys))) << present << " keys";

        // The next start completes the player's settings either way.
        GameConfiguration::CheckForDefaultValues();
        EXPECT_EQ(store.getInt("default"), 1);
        EXPECT_EQ(store.getInt("Dollars"), 1800);
        EXPECT_EQ(store.getInt("gold"), 10);
        EXPECT_EQ(store.getInt("selectedWeapon"), 1);
        EXPECT_EQ(store.getString("playerName"), "Your Name");
    }
    std::printf("%d of 10 kills landed before the defaults were written\n", killedMidWrite);
}

}  // namespace
}  // namespace aegis::game
