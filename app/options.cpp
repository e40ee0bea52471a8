#include "app/options.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "build_config.h"

namespace aegis::app {
namespace {
template <class T>
bool parseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            std::size_t used = 0;
            out = static_cast<T>(std::stod(text, &used));
            return used == text.size() && std::isfinite(out);
        } catch (...) {
            return false;
        }
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    }
}
}  // namespace

std::string usage() {
    std::ostringstream out;
    out << "Usage: " << build::executableName << " [options]\n"
        << "  " << build::productName << ": counter-terrorist missions, first person.\n\n"
        << "  --headless         run without a window or sound device, at a fixed frame time\n"
        << "  --script FILE      play a driver script headless; exit 0 when every expectation holds\n"
        << "  --store PATH       the settings file (else $AEGIS_STORE, else the user's data folder)\n"
        << "  --seed N           seed of the random generator (default 1)\n"
        << "  --dt SECONDS       frame time of headless runs (default 1/60)\n"
        << "  --run-for SECONDS  stop after this much time\n"
        << "  --content DIR      the game's content folder (default: the one it was built with)\n"
        << "  --ads local|scripted  ads shown on screen, or held for a script (default: local in a window,\n"
        << "                     scripted headless)\n"
        << "  --version          print the version and exit\n"
        << "  --help             print this and exit\n";
    return out.str();
}

ParseResult parseOptions(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size()) {
                result.error = "option " + arg + " needs a value";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.showHelp = true;
        } else if (arg == "--version") {
            o.showVersion = true;
        } else if (arg == "--store") {
            if (!value(v)) return result;
            o.storePath = v;
        } else if (arg == "--script") {
            if (!value(v)) return result;
            o.scriptPath = v;
        } else if (arg == "--content") {
            if (!value(v)) return result;
            o.contentDir = v;
        } else if (arg == "--ads") {
            if (!value(v)) return result;
            if (v != "local" && v != "scripted") return result.error = "--ads takes local or scripted, got '" + v + "'", result;
            o.ads = v;
        } else if (arg == "--seed") {
            if (!value(v)) return result;
            if (!parseNumber(v, o.seed)) return result.error = "--seed takes a whole number from 0 to 4294967295, got '" + v + "'", result;
        } else if (arg == "--dt") {
            if (!value(v)) return result;
            if (!parseNumber(v, o.frameSeconds) || o.frameSeconds <= 0.0f || o.frameSeconds > 1.0f)
                return result.error = "--dt takes seconds above 0 and at most 1, got '" + v + "'", result;
        } else if (arg == "--run-for") {
            if (!value(v)) return result;
            float seconds = 0;
            if (!parseNumber(v, seconds) || seconds < 0.0f) return result.error = "--run-for takes seconds, got '" + v + "'", result;
            o.runSeconds = seconds;
        } else {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
    }
    // A script is played headless: it drives the game by itself at a fixed frame time.
    if (o.scriptPath) o.headless = true;
    return result;
}

}  // namespace aegis::app
