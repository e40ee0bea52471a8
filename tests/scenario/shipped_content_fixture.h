#pragma once
// The game as it starts for real (every service and component it registers, its content's scenes),
// on a settings store kept in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_session.h"
#include "tests/scenario/driver_fixture.h"
#include "engine/core/log.h"
#include "engine/data/content_scenes.h"

namespace aegis::testing {

class ShippedContent : public ::testing::Test {
protected:
    ShippedContent() : session(config()), engine(session.engine()) {
        Log::setEcho(false);
        registered = registerContentScenes(engine, config().contentRoot);
        error = registered.error();
    }
    static app::SessionConfig config() { return app::testing::shippedContentConfig(); }

    app::GameSession session;
    Engine& engine;
    std::string error;
    Status registered;
};

}  // namespace aegis::testing
