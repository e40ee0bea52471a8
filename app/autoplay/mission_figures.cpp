/*
 * Reads a mission's results from the text labels of its end screen and formats them as one line
 * for the log. The outcome chooses the source: a win has one label for each figure, a loss has a
 * cause and a single line holding two figures. The mission number, outcome and time come from the
 * caller.
 */
#include "app/autoplay/mission_figures.h"

#include <cstdio>

#include "app/autoplay/sight.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace aegis::autoplay {
namespace {

// A missing object, an object without a Text and a blank label all give an empty string, so
// callers need no null checks.
std::string labelAt(Engine& engine, const std::string& path) {
    const GameObject* object = engine.world().findByPath(path);
    const Text* text = object ? object->getComponent<Text>() : nullptr;
    return text ? text->text : std::string();
}

std::string shownFigure(const std::optional<int>& value) { return value ? std::to_string(*value) : "?"; }

}  // namespace

std::string MissionFigures::summary() const {
    char time[32];
    // One decimal place, where std::to_string would print six: 41.53 becomes 41.5.
    std::snprintf(time, sizeof time, "%.1f", seconds);
    std::string line = "Mission " + std::to_string(mission) + (won ? " won" : " lost") + " in " + time +
                       " s: " + shownFigure(kills) + " kills, " + shownFigure(headShots) + " head shots";
    // Health and reward are read only after a win, so a loss leaves them out instead of printing
    // question marks.
    if (won) line += ", " + shownFigure(healthLeft) + " health left, reward " + shownFigure(reward);
    if (!failure.empty()) line += " (" + failure + ")";
    return line;
}

MissionFigures readEndScreen(Engine& engine, int mission, bool won, double seconds) {
    MissionFigures figures;
    figures.mission = mission;
    figures.won = won;
    figures.seconds = seconds;
    const std::string screen = "/Mission/HUD/MissionComplete";
    if (won) {
        figures.kills = leadingNumber(labelAt(engine, screen + "/EnemiesKilledRow/EnemiesKilledVal"));
        figures.headShots = leadingNumber(labelAt(engine, screen + "/HeadShotsRow/HeadShotsVal"));
        figures.healthLeft = leadingNumber(labelAt(engine, screen + "/HealthBonusRow/HealthRemainingVal"));
        figures.reward = leadingNumber(labelAt(engine, screen + "/TotalReward/TotalRewardText"));
    } else {
        figures.failure = labelAt(engine, "/Mission/HUD/GameOver/CauseText");
        // "Enemies killed: 2   Head shots: 1": the figures after each colon.
        const std::string line = labelAt(engine, "/Mission/HUD/GameOver/FiguresText");
        // In the example the first colon is at index 14 and the kills start at 16; the second
        // colon is at 30 and the head shots start at 32.
        const auto first = line.find(':');
        if (first != std::string::npos) {
            figures.kills = leadingNumber(line.substr(line.find_first_not_of(' ', first + 1)));
            const auto second = line.find(':', first + 1);
            // With only spaces after the second colon, headShots stays empty and is shown as a
            // question mark.
            if (second != std::string::npos && line.find_first_not_of(' ', second + 1) != std::string::npos)
                figures.headShots = leadingNumber(line.substr(line.find_first_not_of(' ', second + 1)));
        }
    }
    return figures;
}

}  // namespace aegis::autoplay
