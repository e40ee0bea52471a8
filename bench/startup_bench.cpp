// How long the game takes to show itself: from nothing to the first drawn frame of the main menu
// (the engine made, content registered, the start-up scene and then the menu loaded and drawn), and
// from the menu to the first drawn frame of mission 1 (the gameplay scene built, its navigation
// baked, its first frame drawn). Drawn offscreen at 1280x720 when a GL context can be had, else
// headless (and it says so). The first round in the process is the cold one (programs compiled,
// prefabs read for the first time); the rounds after it are warm. Prints each round and the median
// of the warm ones.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "game/state/stored_keys.h"

namespace {

using namespace aegis;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

struct Round {
    double firstMenuFrameMs = 0;
    double firstMissionFrameMs = 0;
    bool drawn = false;
};

bool measureRound(Round& out) {
    const auto start = Clock::now();
    std::string error;
    auto frame = app::OffscreenFrame::open({1280, 720}, error);
    app::SessionConfig config;
    config.contentRoot = app::defaultContentRoot();
    config.silent = true;
    app::GameSession session(config);
    if (const Status booted = session.boot(); !booted) {
        std::fprintf(stderr, "cannot boot: %s\n", booted.error().c_str());
        return false;
    }
    if (frame && !app::attachOffscreen(session, *frame, error)) frame.reset();
    out.drawn = frame != nullptr;
    // A returning player's start: the start-up scene hands over to the menu.
    session.runFrames(1);
    if (!session.engine().scenes().loadSceneNow("MainMenu")) return false;
    session.runFrames(1);
    out.firstMenuFrameMs = msSince(start);

    const auto toMission = Clock::now();
    session.store().setInt(game::StoredKeys::gameSelectedlevel, 0);
    if (!session.engine().scenes().loadSceneNow("GamePlay")) return false;
    session.runFrames(1);
    out.firstMissionFrameMs = msSince(toMission);
    return true;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(2, std::atoi(argv[1])) : 6;
    aegis::Log::setEcho(false);
    std::vector<double> menu, mission;
    bool drawn = false;
    for (int i = 0; i < rounds; ++i) {
        Round r;
        if (!measureRound(r)) return 1;
        drawn = r.drawn;
        std::printf("round %d (%s): first menu frame %7.1f ms, menu to first mission frame %7.1f ms\n", i,
                    i == 0 ? "cold" : "warm", r.firstMenuFrameMs, r.firstMissionFrameMs);
        if (i > 0) {
            menu.push_back(r.firstMenuFrameMs);
            mission.push_back(r.firstMissionFrameMs);
        }
    }
    std::printf("%s; warm medians: first menu frame %.1f ms, menu to first mission frame %.1f ms\n",
                drawn ? "drawn offscreen at 1280x720" : "headless (no GL context: nothing drawn)", median(menu),
                median(mission));
    return 0;
}
