#pragma once
// How strongly the look axes turn the view: stored "Sensitivity" (0..1 from the settings slider,
// 0.5 when never set) × 2.5 + 0.5, so the slider spans 0.5 to 3 degrees per unit of look delta.
namespace aegis::game {

constexpr float DefaultStoredSensitivity = 0.5f;

constexpr float lookSensitivityFor(float storedSensitivity) { return storedSensitivity * 2.5f + 0.5f; }

// The rule applied to the running game's stored "Sensitivity".
float storedLookSensitivity();

}  // namespace aegis::game
