// The pause menu's settings: the in-game sound toggle and the look-sensitivity slider.
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/hud/ui_controller.h"
#include "game/mission/game_controller.h"
#include "game/mission/moble_input_controller.h"
#include "game/player/player_movement.h"
#include "game/state/game_configuration.h"
#include "game/state/stored_number.h"

namespace aegis::game {

namespace {

constexpr std::string_view soundKey = StoredKeys::inGameSoundKey;
constexpr std::string_view sensitivityKey = StoredKeys::sensitivityKey;
constexpr std::string_view sliderKey = StoredKeys::sensitivitySliderKey;
constexpr float defaultSliderValue = 0.5f;

}  // namespace

void UIController::setUpSound() {
    const bool on = GameConfiguration::GetIntegerGameKeyValue(soundKey, 1) == 1;
    if (soundsImg) {
        soundsImg->sprite = on ? soundsOn : soundsOff;
        if (RectTransform* rect = soundsImg->gameObject().getComponent<RectTransform>()) rect->setNativeSize();
    }
    if (AudioSystem* audio = engine().service<AudioSystem>()) audio->setListenerVolume(on ? 1.0f : 0.0f);
}

void UIController::soundsBtnOnClick() {
    // Any value other than 1 counts as off, so a press from there turns the sound on.
    GameConfiguration::SetIntegerGameKeyValue(soundKey,
                                              GameConfiguration::GetIntegerGameKeyValue(soundKey, 1) == 1 ? 0 : 1);
    setUpSound();
}

void UIController::SetSliderValue() {
    if (sensitivityslider)
        sensitivityslider->setValueWithoutNotify(readStoredFloat(sliderKey, defaultSliderValue, 0.0f, 1.0f));
}

void UIController::sensitivitySliderOnClick() {
    if (!sensitivityslider) return;
    const float value = sensitivityslider->value();
    GameConfiguration::SetFloatGameKeyValue(sensitivityKey, value);
    GameConfiguration::SetFloatGameKeyValue(sliderKey, value);
    if (playerLook) playerLook->refreshSensitivity();
    // The touch look's own gain follows the slider too, not only from the next mission on.
    if (GameController* game = GameController::instance())
        if (game->input) game->input->updateSensitivity();
}

}  // namespace aegis::game
