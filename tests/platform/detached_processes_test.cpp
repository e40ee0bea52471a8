/*
 * Starts real programs to check that arguments arrive unchanged and that a failed start is
 * reported. A launched program counts as running until it is reaped, so tests poll with waitForAll
 * before looking at the results.
 */
#include "engine/platform/detached_processes.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/temp_folder.h"

namespace aegis {
namespace {

namespace fs = std::filesystem;

// Reaps until every started program has ended; they are tiny, so a few seconds is plenty.
void waitForAll(DetachedProcesses& processes) {
    // The deadline keeps a stuck program from hanging the test; the caller's check that running()
    // is 0 then fails instead.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (processes.running() > 0 && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        processes.reapFinished();
    }
}

class DetachedProcessesTest : public ::testing::Test {
protected:
    DetachedProcessesTest() {
        Log::setEcho(false);
        Log::clear();
    }

    const aegis::testing::TempFolder folder{"aegis-detached"};
    // Initialised from folder, so it must stay declared after it.
    const fs::path dir = folder.path();
};

TEST_F(DetachedProcessesTest, ShellCharactersReachTheProgramAsOneArgument) {
    const std::string name = "page; touch hacked $(touch hacked2) `touch hacked3` | cat > piped";
    DetachedProcesses processes;

    ASSERT_TRUE(processes.launch({"touch", (dir / name).string()}));
    waitForAll(processes);

    EXPECT_EQ(processes.running(), 0u);
    EXPECT_TRUE(fs::exists(dir / name));
    // A shell would have split the name into several commands and files; exactly one entry proves
    // it arrived whole.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir)) ++entries;
    EXPECT_EQ(entries, 1u);
    EXPECT_FALSE(fs::exists("hacked") || fs::exists("hacked2") || fs::exists("hacked3") || fs::exists("piped"));
}

TEST_F(DetachedProcessesTest, AProgramThatCannotStartIsReported) {
    DetachedProcesses processes;

    EXPECT_FALSE(processes.launch({"aegis-no-such-opener", "https://example.com"}));
    // An empty command has no program to start and must fail too.
    EXPECT_FALSE(processes.launch({}));

    EXPECT_EQ(processes.running(), 0u);
    EXPECT_TRUE(Log::contains("Could not start aegis-no-such-opener"));
}

}  // namespace
}  // namespace aegis
