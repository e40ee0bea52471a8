#include "game/intro/anim_changer.h"

#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/data/type_registry.h"
#include "game/intro/fade_in_controller.h"
#include "game/state/scene_names.h"

namespace aegis::game {
namespace {

// The fade from black is the HUD's FadeOutController, found by its registered name so the intro does
// not reach into the HUD's code.
constexpr std::string_view fadeFromBlackType = "FadeOutController";

Component* fadeFromBlackOn(const GameObject& fader, const Engine& engine) {
    const auto* types = engine.service<TypeRegistry>();
    return types ? types->componentOn(fader, fadeFromBlackType) : nullptr;
}

}  // namespace

void Anim_Changer::Fade_In() {
    if (!Fader) {
        Log::line("Anim_Changer ", gameObject().path(), ": no Fader is set");
        return;
    }
    // Switched off, a component's routines would go on: its fade is stopped too, so the two fades
    // never work on the picture at once.
    if (Component* fadeFromBlack = fadeFromBlackOn(*Fader, engine())) {
        fadeFromBlack->setEnabled(false);
        fadeFromBlack->stopAllRoutines();
    }
    Fade_InController* fadeToBlack = Fader->getComponent<Fade_InController>();
    if (!fadeToBlack) return;
    // Enabled again from enabled, it still starts over from transparent.
    fadeToBlack->setEnabled(false);
    fadeToBlack->setEnabled(true);
}

void Anim_Changer::Fade_Out() {
    if (!Fader) {
        Log::line("Anim_Changer ", gameObject().path(), ": no Fader is set");
        return;
    }
    Fade_InController* fadeToBlack = Fader->getComponent<Fade_InController>();
    if (fadeToBlack) fadeToBlack->setEnabled(false);
    if (Component* fadeFromBlack = fadeFromBlackOn(*Fader, engine())) {
        fadeFromBlack->setEnabled(false);
        fadeFromBlack->stopAllRoutines();
        fadeFromBlack->setEnabled(true);
    } else {
        Log::line("Anim_Changer ", gameObject().path(), ": the Fader has no FadeOutController");
    }
}

void Anim_Changer::Play_Sound(int S_Num) {
    if (S_Num < 0 || static_cast<std::size_t>(S_Num) >= Sounds.size() || !Sounds[static_cast<std::size_t>(S_Num)]) {
        Log::line("Anim_Changer ", gameObject().path(), ": no sound at index ", S_Num, " of ", Sounds.size());
        return;
    }
    AudioSource* source = gameObject().getComponent<AudioSource>();
    if (!source) {
        Log::line("Anim_Changer ", gameObject().path(), ": no AudioSource to play sound ", S_Num, " on");
        return;
    }
    source->playOneShot(Sounds[static_cast<std::size_t>(S_Num)]);
}

void Anim_Changer::Change_Anim() {
    if (Next) {
        Next->setActive(true);
        if (Parent)
            Parent->setActive(false);
        else
            Log::line("Anim_Changer ", gameObject().path(), ": no Parent is set; the shot stays shown");
        return;
    }
    if (loadingScreen) loadingScreen->setActive(true);
    engine().scenes().loadScene(scenes::agentIntro);
}

}  // namespace aegis::game
