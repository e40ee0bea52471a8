#include "engine/core/log.h"

#include <cstdio>

namespace aegis {
namespace {
// The engine's one log; a run keeps its lines so "has this been said" can be answered.
struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
};
LogState& state() {
    static LogState s;
    return s;
}
// Enough for any script to ask about what it just did; small enough that a long run (the soak tool)
// shows a real leak rather than the log growing.
constexpr std::size_t maxKeptLines = 20000;
}  // namespace

void Log::write(std::string line) {
    LogState& s = state();
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.lines.size() >= maxKeptLines) s.lines.erase(s.lines.begin(), s.lines.begin() + maxKeptLines / 2);
    s.lines.push_back(std::move(line));
}

const std::vector<std::string>& Log::lines() { return state().lines; }

bool Log::contains(std::string_view text) {
    for (const auto& l : state().lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void Log::clear() { state().lines.clear(); }
void Log::setEcho(bool echo) { state().echo = echo; }

}  // namespace aegis
