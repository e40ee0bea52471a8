#pragma once
// The HUD and the touch controls read several keys with defaults other than the store's zero
// ("Sound" is on when absent, sensitivity 0.5), so they go to the running engine's store directly.
// Without an engine or a store, reads give the default and writes do nothing.
#include <string>
#include <string_view>

namespace aegis::game::stored {

int getInt(std::string_view key, int defaultValue);
float getFloat(std::string_view key, float defaultValue);
std::string getString(std::string_view key, std::string_view defaultValue);
void setInt(std::string_view key, int value);
void setFloat(std::string_view key, float value);
void setString(std::string_view key, std::string_view value);

}  // namespace aegis::game::stored
