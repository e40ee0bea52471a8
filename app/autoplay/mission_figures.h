#pragma once
// The figures of one mission the automatic player finished, as its end screen showed them.
#include <optional>
#include <string>

namespace aegis {
class Engine;
}

namespace aegis::autoplay {

struct MissionFigures {
    int mission = 0;  // 1 for the first
    bool won = false;
    double seconds = 0.0;  // from the start press to the end screen
    std::optional<int> kills, headShots, healthLeft, reward;
    std::string failure;  // the failure screen's cause line

    // "Mission 3 won in 41.5 s: 5 kills, 1 head shots, 64 health left, reward 310".
    std::string summary() const;
};

// Reads the complete screen's figures (won) or the failure screen's lines (lost).
MissionFigures readEndScreen(Engine& engine, int mission, bool won, double seconds);

}  // namespace aegis::autoplay
