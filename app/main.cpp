// The game's executable: parses the command line, opens the window (or an offscreen frame, or none
// when headless), starts the game and runs it.
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/autoplay/auto_player.h"
#include "app/autoplay/play_mission.h"
#include "app/game_loop.h"
#include "app/game_session.h"
#include "app/options.h"
#include "app/script_driver.h"
#include "build_config.h"
#include "engine/core/log.h"
#include "engine/platform/window/window.h"
#include "engine/platform/window/window_input.h"
#include "engine/store/settings_store.h"
#include "engine/store/store_location.h"
#include "game/state/stored_keys.h"

namespace {

// Set by the interrupt and terminate signals; the loop ends at the next frame.
volatile std::sig_atomic_t stopRequested = 0;
// A signal handler may do very little, so it just sets a flag of a type the language lets a
// handler write; the stop test given to the run loop reads it.
void requestStop(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    using namespace aegis;
    // argv[0] is the program's name, so the options start one further on.
    const auto parsed = app::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::cerr << build::executableName << ": " << parsed.error() << "\n\n" << app::usage();
        // Status 2 marks a command line or script that cannot be run; 1 marks a failed start, a
        // failed expectation or a mission not won.
        return 2;
    }
    const app::Options& options = *parsed;
    if (options.showHelp) {
        std::cout << app::usage();
        return 0;
    }
    if (options.showVersion) {
        std::cout << build::productName << " (" << build::packageIdentifier << ")\n";
        return 0;
    }
    // Checked before a window opens or the game boots, so a wrong path ends the run at once. A
    // directory fails too, since it is not a regular file.
    if (options.scriptPath && !std::filesystem::is_regular_file(*options.scriptPath)) {
        std::cerr << build::executableName << ": cannot read the script '" << *options.scriptPath << "'\n";
        return 2;
    }

    // The window (or offscreen frame) comes before the game, so the game's renderer is gone before
    // the GL context it draws with.
    std::unique_ptr<Window> window;
    std::unique_ptr<app::OffscreenFrame> offscreen;
    // parseOptions refuses --offscreen together with --headless, and at most one of window and
    // offscreen is set here; with neither option a window opens.
    if (options.offscreen) {
        std::string error;
        offscreen = app::OffscreenFrame::open({options.windowWidth, options.windowHeight}, error);
        if (!offscreen) {
            std::cerr << build::executableName << ": no offscreen frame can be made: " << error
                      << " (--headless runs without one)\n";
            return 1;
        }
        Log::write("Offscreen frame: " + std::to_string(offscreen->size().x) + "x" +
                   std::to_string(offscreen->size().y) + " pixels through " + offscreen->method());
    } else if (!options.headless) {
        WindowSettings settings;
        settings.title = build::productName;
        settings.size = {options.windowWidth, options.windowHeight};
        settings.vsync = options.vsync;
        std::string error;
        window = Window::open(settings, error);
        if (!window) {
            std::cerr << build::executableName << ": no window can be opened: " << error
                      << " (--headless runs without one)\n";
            return 1;
        }
        Log::write("Window: " + std::to_string(window->drawableSize().x) + "x" +
                   std::to_string(window->drawableSize().y) + " pixels on the " + window->videoDriver() +
                   " video driver");
    }

    app::SessionConfig config;
    config.contentRoot = options.contentDir ? std::filesystem::path(*options.contentDir) : app::defaultContentRoot();
    config.storeFile = resolveStorePath(options.storePath);
    config.seed = options.seed;
    config.frameSeconds = options.frameSeconds;
    // Offscreen runs behave as headless ones (no web pages, scripted ads) but they do make sound.
    config.headless = options.headless || options.offscreen;
    config.silent = options.headless;
    // An explicit --ads wins. Without it the choice follows config.headless, so --offscreen alone
    // gets scripted ads and a windowed run gets local ones.
    const bool localAds = options.ads ? *options.ads == "local" : !config.headless;
    config.ads = localAds ? app::SessionConfig::Ads::Local : app::SessionConfig::Ads::Scripted;

    app::GameSession session(config);
    if (window || offscreen) {
        std::string error;
        // Exactly one of the two exists here, so testing window picks the right attach call. A
        // headless run skips this block and attaches no renderer.
        if (!(window ? app::attachWindow(session, *window, error, options.vsync)
                     : app::attachOffscreen(session, *offscreen, error))) {
            std::cerr << build::executableName << ": the renderer cannot start: " << error << "\n";
            return 1;
        }
    }
    if (const Status booted = session.boot(); !booted) {
        std::cerr << build::executableName << ": the game cannot start: " << booted.error() << "\n";
        return 1;
    }

    // The script starts in a booted game and its result ends the run. The signal handlers are not
    // installed yet, so an interrupt during a script keeps its default effect.
    if (options.scriptPath) {
        const auto result = app::runScriptFile(session, *options.scriptPath);
        (result.exitStatus == 0 ? std::cout : std::cerr) << result.message << "\n";
        return result.exitStatus;
    }

    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    std::unique_ptr<WindowInput> input;
    // input exists just when there is a window, and the code below tests it to tell a windowed run
    // from the others.
    if (window)
        input = std::make_unique<WindowInput>(session.engine(), *window,
                                              KeyMappingOptions{.developerKeys = options.developerKeys});
    app::LoopSettings loop;
    loop.fpsCap = options.fpsCap;
    if (window) loop.refreshHz = window->refreshRate();
    loop.runSeconds = options.runSeconds;

    // Missions count from 1 on the command line and from 0 in the store, so --autoplay 3 stores 2.
    // loadSceneNow takes a scene name alone, so the level has to be stored first.
    if (options.autoplayLevel) {
        // One mission from its briefing to its end screen: exit 0 when it was won.
        session.store().setInt(game::StoredKeys::gameSelectedlevel, *options.autoplayLevel - 1);
        if (!session.engine().scenes().loadSceneNow("GamePlay")) {
            std::cerr << build::executableName << ": the mission scene does not load (see the log)\n";
            return 1;
        }
        autoplay::AutoPlayerSettings settings;
        settings.seed = options.seed;
        // Each call advances the game by one frame, with or without a window. In the window the
        // events are polled first, so that the frame sees them.
        const auto runFrame = [&] {
            if (input) {
                input->pollEvents();
                session.engine().frame(session.frameSeconds());
            } else {
                session.runFrames(1);
            }
        };
        // The limit is in game time, not on the clock: 600 s at 1/60 s a frame is 36000 frames. It
        // keeps a mission that never ends from running for ever.
        const long frames = std::lround(600.0 / session.frameSeconds());
        const auto figures = autoplay::playMissionToEnd(session.engine(), settings, runFrame, frames);
        if (!figures) {
            std::cerr << "Mission " << *options.autoplayLevel << " did not end within 600 s of play\n";
            return 1;
        }
        std::cout << figures->summary() << "\n";
        // A lost mission prints its figures like a won one but exits 1.
        return figures->won ? 0 : 1;
    }

    // Declared outside the block because stop and loop.afterEvents hold references to it. It comes
    // after session, so it is destroyed while the engine it was given still exists.
    std::unique_ptr<autoplay::AutoPlayer> demo;
    if (options.demo) {
        autoplay::AutoPlayerSettings settings;
        settings.seed = options.seed;
        settings.campaign = true;
        demo = std::make_unique<autoplay::AutoPlayer>(session.engine(), settings);
        Log::write(
            "Demo: the automatic player plays the campaign; press any key, mouse button or pad button to take over");
    }
    // In the window the person plays on after the campaign; without one the run ends with it.
    const bool endsWithCampaign = !input;
    // The end of the campaign counts only without a window; a signal ends the run either way.
    const auto stop = [&demo, endsWithCampaign] {
        return stopRequested != 0 || (demo && endsWithCampaign && demo->campaignDone());
    };
    if (demo && input) {
        // presses keeps the count from the moment the callback is made, so a later press makes the
        // counts differ and stops the player. The stopped() test makes the handover happen once.
        loop.afterEvents = [&demo, &input, presses = input->personPresses()] {
            if (demo->stopped() || input->personPresses() == presses) return;
            demo->stop();
            Log::write("Demo: you have the controls");
        };
    }
    // The windowed loop finds the run length in loop.runSeconds; the paced one is given it
    // directly and takes none of the loop settings.
    if (input)
        app::runWindowed(session, *input, loop, stop);
    else
        app::runPaced(session, options.runSeconds, stop);
    return 0;
}
