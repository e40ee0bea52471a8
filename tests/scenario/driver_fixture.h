#pragma once
// The real game for scenario tests: the shipped content, a settings store in memory, and scripts
// played against it as the driver plays a script file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_session.h"
#include "app/script_driver.h"
#include "engine/core/log.h"

namespace aegis::app::testing {

inline SessionConfig shippedContentConfig() {
    SessionConfig config;
    config.contentRoot = std::filesystem::path(AEGIS_SOURCE_DIR) / "content";
    return config;
}

inline ScriptResult playScript(GameSession& session, const std::string& text) {
    std::istringstream in(text);
    return runScript(session, in, "test.aegis");
}

// The game booted into its start-up scene, headless.
class BootedGame : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        session = std::make_unique<GameSession>(shippedContentConfig());
        std::string error;
        ASSERT_TRUE(session->boot(error)) << error;
    }
    ScriptResult play(const std::string& text) { return playScript(*session, text); }

    std::unique_ptr<GameSession> session;
};

}  // namespace aegis::app::testing
