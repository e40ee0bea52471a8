/*
 * Connects the settings controls to the stored settings. In awake each control that exists gets
 * its handler, and Init sets the controls from the store without setting those handlers off. A
 * handler writes its key first and then, where the setting acts at once, calls a function that
 * applies the stored value, so that order must stay. The menu sound works the same way through
 * UpdateSprite, which sets both the button's picture and the camera's sound from the stored flag.
 */
#include "game/menu/ui_setting.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/world.h"
#include "engine/render/resolution_scale.h"
#include "engine/ui/image.h"
#include "game/menu/ui_manager.h"
#include "game/player/look_sensitivity.h"
#include "game/props/fps_display.h"
#include "game/state/game_configuration.h"
#include "game/state/player_settings.h"
#include "game/state/stored_number.h"

namespace aegis::game {
namespace {

// The listener keeps a reference to the screen, so the screen has to outlive the control's
// listeners. Value is deduced from the handler's parameter. A control missing from the scene is
// skipped.
template <class Value>
void listen(const Ref<Slider>& slider, UISetting& screen, void (UISetting::*handler)(Value)) {
    if (slider) slider->onValueChanged.addListener([&screen, handler](float v) { (screen.*handler)(v); });
}

void listen(const Ref<Toggle>& toggle, UISetting& screen, void (UISetting::*handler)(bool)) {
    if (toggle) toggle->onValueChanged.addListener([&screen, handler](bool on) { (screen.*handler)(on); });
}

void show(const Ref<Slider>& slider, float value) {
    if (slider) slider->setValueWithoutNotify(value);
}

void show(const Ref<Toggle>& toggle, bool on) {
    if (toggle) toggle->setIsOnWithoutNotify(on);
}

// The stored flag is inverted: 0 means the sound is on, and the toggle stores 1 to turn it off.
bool menuSoundOn() { return GameConfiguration::GetIntegerGameKeyValue(GameConfiguration::gameSoundKey) == 0; }

}  // namespace

void UISetting::awake() {
    if (btn_Sound) btn_Sound->onClick.addListener([this] { OnSoundToggle(); });
    listen(slider_Sensitivity, *this, &UISetting::OnSensitivity);
    listen(slider_MusicVolume, *this, &UISetting::OnMusicVolume);
    listen(slider_EffectsVolume, *this, &UISetting::OnEffectsVolume);
    listen(slider_MouseSensitivity, *this, &UISetting::OnMouseSensitivity);
    listen(toggle_InvertY, *this, &UISetting::OnInvertY);
    listen(toggle_Fullscreen, *this, &UISetting::OnFullscreen);
    listen(toggle_VSync, *this, &UISetting::OnVSync);
    listen(toggle_ShowFPS, *this, &UISetting::OnShowFPS);
    listen(toggle_AutoReload, *this, &UISetting::OnAutoReload);
    listen(toggle_AutoResolution, *this, &UISetting::OnAutoResolution);
    listen(slider_RenderScale, *this, &UISetting::OnRenderScale);
}

void UISetting::Init() {
    // Shown without notifying: opening the screen must not write the slider's own value (or a
    // default) over what the player set, here or in the pause menu.
    show(slider_Sensitivity, readStoredSensitivity(DefaultStoredSensitivity));
    const PlayerSettings settings = readPlayerSettings();
    show(slider_MusicVolume, settings.musicVolume);
    show(slider_EffectsVolume, settings.effectsVolume);
    show(slider_MouseSensitivity, settings.mouseSensitivity);
    show(toggle_InvertY, settings.invertY);
    show(toggle_Fullscreen, settings.fullscreen);
    show(toggle_VSync, settings.vsync);
    show(toggle_ShowFPS, settings.showFps);
    show(toggle_AutoReload, settings.autoReload);
    // A stored scale of 0 or less stands for automatic, so one key holds both the mode and the
    // fixed scale.
    show(toggle_AutoResolution, settings.renderScale <= 0.0f);
    // Automatic: the slider shows where the scale stands now.
    const ResolutionScale* resolution = Engine::hasCurrent() ? Engine::current().service<ResolutionScale>() : nullptr;
    // A stored 0.75 shows 0.75 with the toggle off. A stored 0 with the live scale at 0.8 shows
    // 0.8 with the toggle on, or 1.0 when there is no resolution service.
    show(slider_RenderScale, settings.renderScale > 0.0f ? settings.renderScale
                             : resolution                ? resolution->scale()
                                                         : 1.0f);
    UpdateSprite("");
}

// Reads the stored flag itself, so a change has to be stored before this is called.
void UISetting::UpdateSprite(std::string) {
    const bool on = menuSoundOn();
    if (btn_Sound)
        if (Image* picture = btn_Sound->gameObject().getComponent<Image>()) picture->sprite = on ? spr_On : spr_Off;
    // The menu's own sound (its music) plays from the camera.
    if (const GameObject* camera = world().findWithTag("MainCamera"))
        if (AudioSource* audio = camera->getComponent<AudioSource>()) audio->mute = !on;
}

void UISetting::OnSoundToggle() {
    // Sound on means 0 is stored, so 1 is written; otherwise 0 is written.
    GameConfiguration::SetIntegerGameKeyValue(GameConfiguration::gameSoundKey, menuSoundOn() ? 1 : 0);
    UpdateSprite("");
    GameConfiguration::PlayButtonSound();  // heard only when the sound has just come on
}

// Only stored, with nothing applied here; Init reads it back through readStoredSensitivity when it
// fills the slider.
void UISetting::OnSensitivity(float value) {
    GameConfiguration::SetFloatGameKeyValue(GameConfiguration::sensitivityKey, value);
}

void UISetting::OnDone() {
    if (UIManager* ui = UIManager::Instance()) ui->GoBack();
    GameConfiguration::PlayButtonSound();
}

void UISetting::OnMusicVolume(float value) {
    GameConfiguration::SetFloatGameKeyValue(StoredKeys::musicVolumeKey, value);
    // Takes no value, so the new volume has to be in the store already; called before the write,
    // it would apply the previous one.
    applyStoredVolumes();
}

void UISetting::OnEffectsVolume(float value) {
    GameConfiguration::SetFloatGameKeyValue(StoredKeys::effectsVolumeKey, value);
    applyStoredVolumes();
}

void UISetting::OnMouseSensitivity(float value) {
    GameConfiguration::SetFloatGameKeyValue(StoredKeys::mouseSensitivityKey, value);
}

void UISetting::OnInvertY(bool on) { storeSwitch(StoredKeys::invertYKey, on); }

// The switch is stored first because the display modes are applied from the stored settings, not
// from this argument.
void UISetting::OnFullscreen(bool on) {
    storeSwitch(StoredKeys::fullscreenKey, on);
    applyStoredDisplayModes();
}

void UISetting::OnVSync(bool on) {
    storeSwitch(StoredKeys::vsyncKey, on);
    applyStoredDisplayModes();
}

void UISetting::OnShowFPS(bool on) {
    storeSwitch(StoredKeys::showFpsKey, on);
    // Readouts already in the world are told to look again, so the change shows without reloading
    // the scene.
    for (FPSDisplay* readout : world().findObjectsOfType<FPSDisplay>()) readout->refreshSetting();
}

void UISetting::OnAutoReload(bool on) { storeSwitch(StoredKeys::autoReloadKey, on); }

void UISetting::OnAutoResolution(bool on) {
    // Turning automatic off fixes the scale where the slider stands: if Init showed a live scale
    // of 0.8 and the slider was not moved, 0.8 is stored. Without a slider the fixed scale is 1.0.
    const float fixed = slider_RenderScale ? slider_RenderScale->value() : 1.0f;
    // Zero is stored only for automatic. A slider standing at 0 stores Smallest instead, since a
    // plain 0 would read back as automatic.
    GameConfiguration::SetFloatGameKeyValue(StoredKeys::renderScaleKey,
                                            on ? 0.0f : std::max(fixed, ResolutionScale::Smallest));
    applyStoredRenderScale();
}

// Choosing a scale fixes it: automatic goes off.
void UISetting::OnRenderScale(float value) {
    GameConfiguration::SetFloatGameKeyValue(StoredKeys::renderScaleKey, std::max(value, ResolutionScale::Smallest));
    // Set without notifying; otherwise OnAutoResolution would run and write the same key a second
    // time.
    show(toggle_AutoResolution, false);
    applyStoredRenderScale();
}

}  // namespace aegis::game
