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
#include "engine/store/settings_store.h"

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

// Marks the intro as seen, so the start-up opens the menu as it does on every start after the first.
inline void skipTheFirstStartIntro(GameSession& session) { session.store().setString("Animation", "Played"); }

// The game booted into its start-up scene, headless, as a player who has seen the intro: it opens the
// menu. A fixture that overrides `firstStart` to true boots as the first start does, into the intro.
class BootedGame : public ::testing::Test {
protected:
    virtual bool firstStart() const { return false; }
    void SetUp() override {
        Log::setEcho(false);
        Log::clear();
        session = std::make_unique<GameSession>(shippedContentConfig());
        if (!firstStart()) skipTheFirstStartIntro(*session);
        const Status booted = session->boot();
        ASSERT_TRUE(booted) << booted.error();
    }
    ScriptResult play(const std::string& text) { return playScript(*session, text); }

    std::unique_ptr<GameSession> session;
};

}  // namespace aegis::app::testing
