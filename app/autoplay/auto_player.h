#pragma once
// The automatic player: plays the mission on screen (or, on a campaign, the menus and each mission
// in turn) through the player's own devices, knowing what a person at the screen would know. It runs
// between frames, after each frame is done, whatever loop runs the game; `stop` hands the controls
// back at once.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/explorer.h"
#include "app/autoplay/hands.h"
#include "app/autoplay/mission_figures.h"
#include "app/autoplay/route.h"
#include "app/autoplay/sight.h"

namespace aegis {
class Engine;
}

namespace aegis::autoplay {

struct AutoPlayerSettings {
    std::uint32_t seed = 1;
    // Fight: play to win. StandStill: start the mission and touch nothing after (a loss to watch).
    enum class Plan { Fight, StandStill } plan = Plan::Fight;
    // Also work the menus and go on to the next mission after each end screen.
    bool campaign = false;
};

class AutoPlayer {
public:
    AutoPlayer(Engine& engine, AutoPlayerSettings settings);
    ~AutoPlayer();
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    // Hands the controls back: everything held is let go now and nothing is fed any more.
    void stop();
    bool stopped() const { return stopped_; }
    // The campaign's last mission is done and the player is back at the menu.
    bool campaignDone() const { return campaignDone_; }

    // Every mission finished so far, in order.
    const std::vector<MissionFigures>& finished() const { return finished_; }

private:
    void betweenFrames();
    void playMenus(const Sight& sight);
    void playMission(const Sight& sight);
    void endOfMission(const Sight& sight);
    void fight(const Sight& sight, const Contact& target, bool isEnemy);
    void walk(const Sight& sight);
    void aimAt(const Sight& sight, const glm::vec3& point);
    void reloadIfDry(const Sight& sight, bool inCombat);
    bool tapAfterPause(const std::string& path);
    std::optional<glm::vec3> goal(const Sight& sight);
    float randomIn(float low, float high);
    float degreesPerPixel() const;

    Engine& engine_;
    AutoPlayerSettings settings_;
    Hands hands_;
    Route route_;
    Explorer explorer_;
    std::mt19937 random_;
    int handler_ = 0;
    bool stopped_ = false;
    bool campaignDone_ = false;
    std::vector<MissionFigures> finished_;

    float dt_ = 0.0f;
    // One mission visit.
    enum class Phase { Briefing, Playing, Ended } phase_ = Phase::Briefing;
    double missionSeconds_ = 0.0;
    glm::vec3 startPoint_{0.0f};
    bool bombPlanted_ = false;
    // Fighting.
    const GameObject* target_ = nullptr;
    glm::vec3 targetLast_{0.0f}, targetVelocity_{0.0f};
    float reaction_ = 0.0f;  // seconds before a newly seen target draws fire
    float trigger_ = 0.0f;   // the pull rhythm while on target
    float sinceCombat_ = 10.0f;
    float grenadeHold_ = -1.0f;  // seconds the grenade is still held before the throw, <0 none in hand
    float grenadeRest_ = 0.0f;
    const GameObject* grenadeCandidate_ = nullptr;
    float targetFor_ = 0.0f;  // seconds the same man has been fought
    bool reloadPressed_ = false;
    // Walking.
    glm::vec3 lastFeet_{0.0f};
    float stuckFor_ = 0.0f;
    float sidestep_ = 0.0f;
    // Taps: one at a time, with a person's pause between them.
    float tapRest_ = 1.0f;
    bool levelPicked_ = false;
    std::string lastScene_;
};

}  // namespace aegis::autoplay
