// How long the game takes to show itself, as a player starting it sees it. Each round is a new
// process (this one started again), so dynamic linking, the GL driver's start and the shader cache
// count as they do for a player:
//   - process start to the first drawn frame of the main menu (a returning player: the start-up
//     scene hands over to the menu, the intro is not shown);
//   - the menu shown for a second, then Play pressed: the loading screen builds the mission at the
//     game's own pace; the first gameplay frame of mission 1 (the frame that swaps the mission in and
//     the first one it plays, both drawn to the last pixel) is timed on its own and from the press;
//   - the peak memory of the process once the mission has been drawn for a few seconds.
// "cold" rounds start with an empty shader cache of their own (as on a new machine, or after a driver
// update); "warm" rounds share one cache filled by an unmeasured round first. Drawn offscreen at
// 1280x720 when a GL context can be had, else headless (and it says so).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_loop.h"
#include "app/game_session.h"
#include "engine/core/log.h"
#include "engine/core/processor_time.h"
#include "engine/store/settings_store.h"

extern char** environ;

namespace {

using namespace aegis;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr double menuSeconds = 1.0;     // how long the player looks at the menu before pressing Play
constexpr double missionSeconds = 3.0;  // of drawn mission frames before the peak memory is read

double msBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Processor time of the calling thread so far, in ms: on a shared machine the wall clock also counts
// other processes' turns on the core, this does not.
double threadCpuMs() { return aegis::threadProcessorSeconds() * 1000.0; }

long long ticks(Clock::time_point t) { return static_cast<long long>(t.time_since_epoch().count()); }

// The largest resident size of this process so far, in MB.
double peakResidentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

// One start of the game, in this (child) process. Prints one line of figures.
int playRound(long long spawnedAt, const fs::path& storeFile) {
    const Clock::time_point start{Clock::duration(spawnedAt)};
    Log::setEcho(false);
    std::string error;
    auto frame = app::OffscreenFrame::open({1280, 720}, error);
    app::SessionConfig config;
    config.contentRoot = app::defaultContentRoot();
    config.storeFile = storeFile;
    config.silent = true;
    app::GameSession session(config);
    if (frame && !app::attachOffscreen(session, *frame, error)) frame.reset();
    if (const Status booted = session.boot(); !booted) {
        std::fprintf(stderr, "cannot boot: %s\n", booted.error().c_str());
        return 1;
    }
    auto& scenes = session.engine().scenes();
    for (int i = 0; i < 20 && scenes.activeSceneName() != "MainMenu"; ++i) session.runFrames(1);
    if (scenes.activeSceneName() != "MainMenu") return 1;
    // The frame that swapped the menu in drew it; it is shown once the rasteriser is done with it.
    if (frame) frame->finish();
    const auto menuShown = Clock::now();
    const double menuCpuMs = threadCpuMs();

    while (msBetween(menuShown, Clock::now()) < menuSeconds * 1000.0) session.runFrames(1);

    session.store().setInt("SelectedLevel", 0);
    const auto pressed = Clock::now();
    if (!scenes.loadSceneAsync("GamePlay")) return 1;
    Clock::time_point frameStart = pressed;
    int loadingFrames = 0;
    // Each frame waits for the one before to be drawn, so a frame's time is its own.
    while (scenes.activeSceneName() != "GamePlay" && loadingFrames < 2000) {
        if (frame) frame->finish();
        frameStart = Clock::now();
        session.runFrames(1);
        ++loadingFrames;
    }
    // The frame that swapped the mission in drew it before its objects started; the next is the
    // first with the mission as it plays.
    session.runFrames(1);
    if (frame) frame->finish();
    const auto missionShown = Clock::now();
    if (scenes.activeSceneName() != "GamePlay") return 1;
    while (msBetween(missionShown, Clock::now()) < missionSeconds * 1000.0) session.runFrames(1);

    std::printf("%d %.1f %.1f %.1f %.1f %d %.1f\n", frame ? 1 : 0, msBetween(start, menuShown),
                msBetween(frameStart, missionShown), msBetween(pressed, missionShown), peakResidentMb(), loadingFrames,
                menuCpuMs);
    return 0;
}

struct Figures {
    bool drawn = false;
    double firstMenuFrameMs = 0;
    double firstMenuFrameCpuMs = 0;  // the main thread's processor time until then
    double firstGameplayFrameMs = 0;
    double pressToGameplayMs = 0;
    double peakMb = 0;
    int loadingFrames = 0;
};

// Starts this program again for one round, with the shader cache in `cacheDir`.
bool spawnRound(const fs::path& self, const fs::path& cacheDir, const fs::path& storeFile, Figures& out) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "MESA_SHADER_CACHE", 17) != 0) env.emplace_back(*e);
    env.push_back("MESA_SHADER_CACHE_DIR=" + cacheDir.string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const auto spawnedAt = Clock::now();
    std::string selfText = self.string(), flag = "--round", when = std::to_string(ticks(spawnedAt)),
                store = storeFile.string();
    char* argv[] = {selfText.data(), flag.data(), when.data(), store.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, selfText.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return false;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    int drawn = 0;
    const bool read =
        std::sscanf(text.c_str(), "%d %lf %lf %lf %lf %d %lf", &drawn, &out.firstMenuFrameMs, &out.firstGameplayFrameMs,
                    &out.pressToGameplayMs, &out.peakMb, &out.loadingFrames, &out.firstMenuFrameCpuMs) == 7;
    out.drawn = drawn != 0;
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A returning player's settings: the intro has been seen.
void prepareStore(const fs::path& file) {
    fs::remove(file);
    fs::remove(fs::path(file.string() + "-wal"));
    fs::remove(fs::path(file.string() + "-shm"));
    app::SessionConfig config;
    config.contentRoot = app::defaultContentRoot();
    config.storeFile = file;
    app::GameSession session(config);
    session.store().setString("Animation", "Played");
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void printSummary(const char* kind, const std::vector<Figures>& rounds) {
    std::vector<double> menu, menuCpu, frame, press, peak;
    for (const Figures& f : rounds) {
        menu.push_back(f.firstMenuFrameMs);
        menuCpu.push_back(f.firstMenuFrameCpuMs);
        frame.push_back(f.firstGameplayFrameMs);
        press.push_back(f.pressToGameplayMs);
        peak.push_back(f.peakMb);
    }
    std::printf(
        "%s medians: process start to first menu frame %.1f ms (main thread's processor time %.1f ms); first gameplay "
        "frame %.1f ms (%.1f ms from Play); peak memory %.0f MB\n",
        kind, median(menu), median(menuCpu), median(frame), median(press), median(peak));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--round") == 0) return playRound(std::atoll(argv[2]), argv[3]);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 6;
    aegis::Log::setEcho(false);
    const fs::path self = fs::read_symlink("/proc/self/exe");
    const fs::path work = fs::temp_directory_path() / ("aegis_startup_bench_" + std::to_string(getpid()));
    fs::create_directories(work);
    const fs::path store = work / "settings.db";
    const fs::path warmCache = work / "warm_cache";

    std::vector<Figures> cold, warm;
    bool drawn = false;
    Figures primer;
    prepareStore(store);
    if (!spawnRound(self, warmCache, store, primer)) {
        std::fprintf(stderr, "the priming round failed\n");
        return 1;
    }
    for (int i = 0; i < rounds; ++i) {
        for (const bool isCold : {true, false}) {
            const fs::path cache = isCold ? work / ("cold_cache_" + std::to_string(i)) : warmCache;
            prepareStore(store);
            Figures f;
            if (!spawnRound(self, cache, store, f)) {
                std::fprintf(stderr, "round %d failed\n", i);
                return 1;
            }
            if (isCold) fs::remove_all(cache);
            drawn = f.drawn;
            std::printf(
                "round %d %s: first menu frame %7.1f ms after start (main thread %6.1f ms of processor time); first "
                "gameplay frame %6.1f ms, %7.1f ms from Play (%d loading frames); peak memory %5.0f MB\n",
                i, isCold ? "cold" : "warm", f.firstMenuFrameMs, f.firstMenuFrameCpuMs, f.firstGameplayFrameMs,
                f.pressToGameplayMs, f.loadingFrames, f.peakMb);
            (isCold ? cold : warm).push_back(f);
        }
    }
    fs::remove_all(work);
    std::printf("%s\n", drawn ? "drawn offscreen at 1280x720" : "headless (no GL context: nothing drawn)");
    printSummary("cold shader cache", cold);
    printSummary("warm shader cache", warm);
    return 0;
}
