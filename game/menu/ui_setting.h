#pragma once
// The settings screen: the menu sound and the look sensitivity, and what a desktop player looks for
// besides: music and effects volumes, the mouse's sensitivity and invert-Y, fullscreen, vsync, the
// frame-time read-out, automatic reloading and the 3-D resolution (automatic, or a fixed share). Every control writes its own key at once and applies
// it at once; opening the screen only shows what is stored and writes nothing.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"

namespace aegis::game {

class UISetting : public Component {
public:
    Ref<Button> btn_Sound, btn_Done;
    Ref<Slider> slider_Sensitivity;
    std::shared_ptr<const Sprite> spr_On, spr_Off;

    Ref<Slider> slider_MusicVolume, slider_EffectsVolume, slider_MouseSensitivity;
    Ref<Toggle> toggle_InvertY, toggle_Fullscreen, toggle_VSync, toggle_ShowFPS, toggle_AutoReload;
    Ref<Toggle> toggle_AutoResolution;
    Ref<Slider> slider_RenderScale;  // its range is the scene's: 0.5..1

    void Init();
    void OnSoundToggle();
    void OnSensitivity(float value);
    void UpdateSprite(std::string value);
    void OnDone();

    void OnMusicVolume(float value);
    void OnEffectsVolume(float value);
    void OnMouseSensitivity(float value);
    void OnInvertY(bool on);
    void OnFullscreen(bool on);
    void OnVSync(bool on);
    void OnShowFPS(bool on);
    void OnAutoReload(bool on);
    void OnAutoResolution(bool on);
    void OnRenderScale(float value);

    void awake() override;
    void start() override { Init(); }
};

}  // namespace aegis::game
