#pragma once
// A sound that follows the player's sound setting: each time its object is shown it plays
// `audioSource` while the stored "Sound" is 1 (on when never set), and stays silent otherwise.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis::game {

class playSounds : public Component {
public:
    Ref<AudioSource> audioSource;

    void onEnable() override;
};

}  // namespace aegis::game
