#pragma once
// One camera shot of the intro. Its animation clip calls these operations through events: fade the
// picture to black or back, play one of its sounds, and hand over to the next shot, or after the last
// shot open the agent's briefing ("AgentIntro") behind the loading screen.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class Anim_Changer : public Component {
public:
    Ref<GameObject> Fader;          // full-screen image with Fade_InController and FadeOutController
    Ref<GameObject> Next;           // the next shot; none on the last
    Ref<GameObject> Parent;         // this shot's root, hidden when the next one starts
    Ref<GameObject> loadingScreen;  // shown while the briefing loads
    std::vector<std::shared_ptr<const AudioClip>> Sounds;

    void Fade_In();
    void Fade_Out();
    void Play_Sound(int S_Num);
    void Change_Anim();
};

}  // namespace aegis::game
