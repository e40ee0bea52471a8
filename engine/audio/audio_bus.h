#pragma once
// Which of the player's two volume controls a sound answers to: music (the menu and mission beds)
// or effects (everything else: gunfire, clicks, voices, explosions). Both sit under the listener
// volume, the game's master on/off.
#include <array>
#include <string_view>

namespace aegis {

enum class AudioBus { Effects, Music };

inline constexpr std::array<std::string_view, 2> audioBusNames{"effects", "music"};

}  // namespace aegis
