// The game's executable: parses the command line, starts the game and runs it, headless or (once the
// renderer is in) in a window.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/game_session.h"
#include "app/options.h"
#include "app/script_driver.h"
#include "build_config.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/store/store_location.h"

namespace {

// Set by the interrupt and terminate signals; the loop ends at the next frame.
volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

// Runs the game at its fixed frame time, paced to the real clock, until stopped.
void runPaced(aegis::app::GameSession& session, std::optional<float> runSeconds) {
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(session.frameSeconds()));
    const auto start = clock::now();
    auto next = start;
    const aegis::Application* application = session.engine().service<aegis::Application>();
    while (!stopRequested && !(application && application->quitRequested())) {
        if (runSeconds && clock::now() - start >= std::chrono::duration<double>(*runSeconds)) break;
        session.runFrames(1);
        next += frame;
        std::this_thread::sleep_until(next);
    }
}

}  // namespace

int main(int argc, char** argv) {
    using namespace aegis;
    const auto parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << build::executableName << ": " << parsed.error << "\n\n" << app::usage();
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.showHelp) {
        std::cout << app::usage();
        return 0;
    }
    if (options.showVersion) {
        std::cout << build::productName << " (" << build::packageIdentifier << ")\n";
        return 0;
    }
    if (options.scriptPath && !std::filesystem::is_regular_file(*options.scriptPath)) {
        std::cerr << build::executableName << ": cannot read the script '" << *options.scriptPath << "'\n";
        return 2;
    }

    app::SessionConfig config;
    config.contentRoot = options.contentDir ? std::filesystem::path(*options.contentDir) : app::defaultContentRoot();
    config.storeFile = resolveStorePath(options.storePath);
    config.seed = options.seed;
    config.frameSeconds = options.frameSeconds;
    config.headless = options.headless;
    const bool localAds = options.ads ? *options.ads == "local" : !options.headless;
    config.ads = localAds ? app::SessionConfig::Ads::Local : app::SessionConfig::Ads::Scripted;

    app::GameSession session(config);
    std::string error;
    if (!session.boot(error)) {
        std::cerr << build::executableName << ": the game cannot start: " << error << "\n";
        return 1;
    }

    if (options.scriptPath) {
        const auto result = app::runScriptFile(session, *options.scriptPath);
        (result.exitStatus == 0 ? std::cout : std::cerr) << result.message << "\n";
        return result.exitStatus;
    }

    if (!options.headless) Log::write("This build has no window yet; the game runs headless");
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    runPaced(session, options.runSeconds);
    return 0;
}
