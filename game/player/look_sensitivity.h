#pragma once
// How strongly the look axes turn the view: stored "Sensitivity" (0..1 from the settings slider,
// 0.5 when never set) × 2.5 + 0.5, so the slider spans 0.5 to 3 degrees per unit of look delta.
namespace aegis::game {

constexpr float DefaultStoredSensitivity = 0.5f;

constexpr float lookSensitivityFor(float storedSensitivity) { return storedSensitivity * 2.5f + 0.5f; }

// The stored "Sensitivity" brought back into the slider's 0..1: a value the slider cannot leave (not
// a number, an infinity, below 0, above 1) would turn the view wildly or not at all, so it is clamped
// (not a number: the default 0.5). `repaired` says whether it had to be.
struct UsableSensitivity {
    float value = DefaultStoredSensitivity;
    bool repaired = false;
};
UsableSensitivity usableSensitivity(float stored);

// The look sensitivity of the running game's stored "Sensitivity" (repaired, without a log line).
float storedLookSensitivity();

// Reads the running game's stored "Sensitivity" as usableSensitivity does, writing one log line the
// first time this reader meets a value it had to repair.
class StoredSensitivityReader {
public:
    float read(const char* reader);

private:
    bool reported_ = false;
};

}  // namespace aegis::game
