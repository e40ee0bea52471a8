#pragma once
// The one reader of stored numbers. A settings file can hold anything (an old version's value, a
// hand edit, a damaged page): a float that is NaN or infinite, or any number outside what its user
// can work with, is logged and read as the nearest value in range, so no stored value can turn
// aiming into NaN or a counter past the largest int.
#include <string_view>

namespace aegis::game {

// The stored int clamped to [min, max]; `fallback` when the key is absent (or there is no store).
int readStoredInt(std::string_view key, int fallback, int min, int max);
// The stored float clamped to [min, max]; `fallback` when absent or NaN, and ±infinity clamps.
float readStoredFloat(std::string_view key, float fallback, float min, float max);

// "Sensitivity", the look sensitivity in 0..1 as the settings slider writes it; `whenAbsent`
// when it was never stored. Every look path (touch, mouse, pad, the sliders) reads it here.
inline constexpr float minStoredSensitivity = 0.0f;
inline constexpr float maxStoredSensitivity = 1.0f;
float readStoredSensitivity(float whenAbsent);

}  // namespace aegis::game
