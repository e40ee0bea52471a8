/*
 * Turns the command line into an Options value, or into an error that says what is wrong with it.
 * parseOptions walks the arguments once from left to right and stops at the first error; an option
 * with a value takes the next argument, and numbers go through parseNumber and a range check. When
 * an option is repeated, the later value replaces the earlier one. Combinations are judged after
 * the walk, so the order of the options does not matter to them. The usage text repeats limits and
 * defaults that live in the parser and in Options, so they have to change together.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "build_config.h"

namespace aegis::app {
namespace {
// The whole text must be the number: "12x" fails because one character is left over, and an empty
// text fails in both branches. When the result is false, out may already have been changed by the
// floating-point branch.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            // The check is on out, after the cast: 1e39 fits a double but not a float. It also
            // turns away "inf" and "nan", which stod reads as numbers.
            return used == text.size() && std::isfinite(out);
        } catch (...) {
            // stod throws when the text holds no number and when the number does not fit a double,
            // such as 1e999.
            return false;
        }
    } else {
        // from_chars takes no leading space or plus sign, takes a minus only for signed types, and
        // reports a number too large for T as an error instead of wrapping it.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3" for the height
// and fails. A missing side is an empty text, which parseNumber refuses.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    // Written only once both sides have passed, so a refused size leaves the caller's values as
    // they were.
    width = w;
    height = h;
    return true;
}
}  // namespace

std::string usage() {
    std::ostringstream out;
    out << "Usage: " << build::executableName << " [options]\n"
        << "  " << build::productName << ": counter-terrorist missions, first person.\n\n"
        << "  --headless         run without a window or sound device, at a fixed frame time\n"
        << "  --offscreen        draw every frame without a display, at a fixed frame time (screenshots)\n"
        << "  --script FILE      play a driver script (headless unless --offscreen or --window); exit 0\n"
        << "                     when every expectation holds\n"
        << "  --window           play the script in the window, as the player sees it\n"
        << "  --size WxH         size of the window or of the offscreen frame (default 1280x720)\n"
        << "  --no-vsync         do not wait for the display between frames\n"
        << "  --fps-cap N        draw at most N frames a second in a window\n"
        << "  --dev              the developer keys (A, C, D) reach the game\n"
        << "  --store PATH       the settings file (else $AEGIS_STORE, else the user's data folder)\n"
        << "  --seed N           seed of the random generator (default 1)\n"
        << "  --dt SECONDS       frame time of headless runs (default 1/60)\n"
        << "  --run-for SECONDS  stop after this much time\n"
        << "  --content DIR      the game's content folder (default: the one it was built with)\n"
        << "  --ads local|scripted  ads shown on screen, or held for a script (default: local in a window,\n"
        << "                     scripted headless)\n"
        << "  --autoplay N       the automatic player plays mission N (headless unless --offscreen or\n"
        << "                     --window), prints its figures and exits 0 when it was won\n"
        << "  --demo             the automatic player plays the campaign from the menu for anyone to\n"
        << "                     watch; any key, mouse button or pad button hands the controls over\n"
        << "  --version          print the version and exit\n"
        << "  --help             print this and exit\n";
    return out.str();
}

Result<Options> parseOptions(const std::vector<std::string>& arguments) {
    Options o;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // A reference into the constant argument list, so it still names the option after value()
        // has moved i on to the option's value.
        const std::string& arg = arguments[i];
        // The option's value, or why it has none.
        auto value = [&](std::string& out) -> Status {
            if (i + 1 >= arguments.size()) return Error{"option " + arg + " needs a value"};
            // Moving i here keeps the loop from reading the value as an option. The value is taken
            // as it stands, even if it begins with dashes: "--script --demo" asks for a script
            // file named --demo.
            out = arguments[++i];
            return {};
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--offscreen") {
            o.offscreen = true;
        } else if (arg == "--window") {
            o.window = true;
        } else if (arg == "--no-vsync") {
            o.vsync = false;
        } else if (arg == "--dev") {
            o.developerKeys = true;
        } else if (arg == "--fps-cap") {
            // value() returns a Status and this function a Result, so the error is wrapped again
            // to pass it on.
            if (auto given = value(v); !given) return Error{given.error()};
            int cap = 0;
            if (!parseNumber(v, cap) || cap < 1 || cap > 1000)
                return Error{"--fps-cap takes frames a second from 1 to 1000, got '" + v + "'"};
            o.fpsCap = cap;
        } else if (arg == "--size") {
            if (auto given = value(v); !given) return Error{given.error()};
            if (!parseSize(v, o.windowWidth, o.windowHeight))
                return Error{"--size takes WIDTHxHEIGHT, each from 1 to 16384, got '" + v + "'"};
        } else if (arg == "--help" || arg == "-h") {
            // The walk goes on after --help, so a wrong option later on the line is still reported
            // as an error.
            o.showHelp = true;
        } else if (arg == "--version") {
            o.showVersion = true;
        } else if (arg == "--store") {
            if (auto given = value(v); !given) return Error{given.error()};
            o.storePath = v;
        } else if (arg == "--script") {
            if (auto given = value(v); !given) return Error{given.error()};
            o.scriptPath = v;
        } else if (arg == "--content") {
            if (auto given = value(v); !given) return Error{given.error()};
            o.contentDir = v;
        } else if (arg == "--ads") {
            if (auto given = value(v); !given) return Error{given.error()};
            // Nothing but these two words gets through, so main need only compare with "local".
            if (v != "local" && v != "scripted") return Error{"--ads takes local or scripted, got '" + v + "'"};
            o.ads = v;
        } else if (arg == "--autoplay") {
            if (auto given = value(v); !given) return Error{given.error()};
            int level = 0;
            if (!parseNumber(v, level) || level < 1 || level > 100)
                return Error{"--autoplay takes a mission number from 1 to 100, got '" + v + "'"};
            // Kept as typed, counted from 1; main subtracts one when it stores the level.
            o.autoplayLevel = level;
        } else if (arg == "--demo") {
            o.demo = true;
        } else if (arg == "--seed") {
            if (auto given = value(v); !given) return Error{given.error()};
            // The unsigned 32-bit type of seed sets the range: parseNumber fails for -1 and for
            // 4294967296.
            if (!parseNumber(v, o.seed))
                return Error{"--seed takes a whole number from 0 to 4294967295, got '" + v + "'"};
        } else if (arg == "--dt") {
            if (auto given = value(v); !given) return Error{given.error()};
            // Zero must not pass, because frame counts are found by dividing seconds by the frame
            // time. The number is parsed straight into o, which is dropped if the range check
            // fails.
            if (!parseNumber(v, o.frameSeconds) || o.frameSeconds <= 0.0f || o.frameSeconds > 1.0f)
                return Error{"--dt takes seconds above 0 and at most 1, got '" + v + "'"};
        } else if (arg == "--run-for") {
            if (auto given = value(v); !given) return Error{given.error()};
            float seconds = 0;
            if (!parseNumber(v, seconds) || seconds < 0.0f) return Error{"--run-for takes seconds, got '" + v + "'"};
            o.runSeconds = seconds;
        } else {
            // There are no positional arguments, so a bare word ends up here as well.
            return Error{"unknown option '" + arg + "'"};
        }
    }
    // These checks come before headless is derived below, so they judge what was typed and not
    // what was implied.
    if (o.offscreen && o.headless) return Error{"--offscreen and --headless cannot go together"};
    if (o.window && (o.headless || o.offscreen)) return Error{"--window goes with neither --headless nor --offscreen"};
    // Each of the three plays the game by itself, so at most one may be given.
    const int drivers = (o.scriptPath ? 1 : 0) + (o.autoplayLevel ? 1 : 0) + (o.demo ? 1 : 0);
    if (drivers > 1) return Error{"--script, --autoplay and --demo cannot go together"};
    if (o.window && o.demo) return Error{"--demo plays in the window already; --window is for scripts and --autoplay"};
    // A script or one automatic mission drives the game by itself at a fixed frame time: headless,
    // unless it is to be drawn.
    if ((o.scriptPath || o.autoplayLevel) && !o.offscreen && !o.window) o.headless = true;
    // --demo is not part of the rule above: on its own it leaves headless false and main opens a
    // window.
    return o;
}

}  // namespace aegis::app
