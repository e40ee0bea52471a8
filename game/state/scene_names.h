#pragma once
// The scenes the game loads by name or number. Scene lookup ignores letter case, so the restart
// button's "Gameplay" opens the same scene as the loading screen's "GamePlay".
#include <string_view>

namespace aegis::game::scenes {

inline constexpr std::string_view mainMenu = "MainMenu";
inline constexpr std::string_view gamePlay = "GamePlay";         // from the menu's loading screen
inline constexpr std::string_view gameplayRestart = "Gameplay";  // from the end screens' restart button
inline constexpr std::string_view agentIntro = "AgentIntro";     // the agent's briefing after the intro
inline constexpr std::string_view intro = "Intro";               // the intro cutscene, on the first start
inline constexpr int menuBuildIndex = 1;

}  // namespace aegis::game::scenes
