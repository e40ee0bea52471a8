#pragma once
// What the automatic player knows at a moment, and nothing more than a person at the screen would:
// its own place and view, the HUD's figures and buttons, the radar's dots (enemies, objectives,
// hostages), the objects in plain line of sight, and what the briefing says the job is.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/autoplay/aim.h"

namespace aegis {
class Engine;
class GameObject;
}  // namespace aegis

namespace aegis::autoplay {

// A dot on the radar and, when it can be seen, the point to shoot at.
struct Contact {
    GameObject* object = nullptr;
    glm::vec3 position{0.0f};  // where the radar puts it (its feet)
    glm::vec3 aimPoint{0.0f};  // the chest, or the head when `headPoint` is chosen
    glm::vec3 headPoint{0.0f};
    bool visible = false;   // nothing solid between the eyes and its body
    float distance = 0.0f;  // from the eyes
};

struct Sight {
    std::string scene;
    bool hasPlayer = false;
    ViewPose view;
    glm::vec3 feet{0.0f};
    bool autoWalking = false;  // the mission walks the player to its next point

    // The HUD.
    bool briefingShown = false;
    bool hudShown = false;
    std::optional<int> health;         // HP text
    std::optional<int> magazine;       // rounds in the gun (the ammo text's first figure)
    std::optional<int> reserve;        // the figure after the slash
    std::optional<int> enemiesLeft;    // the enemy counter
    int grenades = 0;                  // the grenade button's count, 0 while it is hidden
    bool bombButtonShown = false;      // the bomb was picked up and is carried
    bool bombButtonPressable = false;  // inside the plant zone
    bool timerShown = false;
    bool missionComplete = false;  // the complete screen's buttons are up
    bool endScreenShown = false;   // the complete screen (counting up) or the failure screen
    bool gameOver = false;

    // The radar.
    std::vector<Contact> enemies;
    std::vector<glm::vec3> objectives;  // bomb, plant zone
    std::vector<glm::vec3> hostages;
    // Things the briefing names as targets besides the enemies (the hostage cell's water pipes),
    // when they can be seen.
    std::vector<Contact> pipes;
};

// Reads the world of `engine` as the player sees it.
Sight look(Engine& engine);

// The HUD widget at `path` if a finger could press it now.
GameObject* pressableWidget(Engine& engine, const std::string& path);

// A whole number at the start of a label ("12/90" gives 12), none for a label without one.
std::optional<int> leadingNumber(const std::string& text);
// The whole number after the first '/' ("12/90" gives 90).
std::optional<int> numberAfterSlash(const std::string& text);

}  // namespace aegis::autoplay
