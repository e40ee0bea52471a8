#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace aegis::app {

struct Options {
    bool headless = false;
    bool offscreen = false;      // --offscreen: render without a display
    bool window = false;         // --window: a script is played in the window too
    bool vsync = true;           // --no-vsync turns it off
    std::optional<int> fpsCap;   // --fps-cap N: at most N frames a second in a window
    bool developerKeys = false;  // --dev: the game's developer keys reach it
    int windowWidth = 1280;      // --size WIDTHxHEIGHT, of the window or offscreen frame
    int windowHeight = 720;
    std::optional<std::string> storePath;   // --store PATH
    std::optional<std::string> scriptPath;  // --script FILE
    std::optional<std::string> contentDir;  // --content DIR
    std::uint32_t seed = 1;
    float frameSeconds = 1.0f / 60.0f;  // --dt, the fixed frame time of headless runs
    std::optional<float> runSeconds;    // --run-for: stop after this much real time
    std::optional<std::string> ads;     // --ads local|scripted
    std::optional<int> autoplayLevel;   // --autoplay N: the automatic player plays mission N
    bool demo = false;                  // --demo: the automatic player plays the campaign
    bool showHelp = false;
    bool showVersion = false;
};

// The options of a command line, or what is wrong with it (to print with the usage, exiting 2).
Result<Options> parseOptions(const std::vector<std::string>& arguments);
std::string usage();

}  // namespace aegis::app
