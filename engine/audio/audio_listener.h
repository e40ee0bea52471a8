#pragma once
// The ears of the player: put it on the camera. Each frame the audio system hears from this
// object's place and facing; with several, the one enabled last is heard.
#include "engine/core/component.h"

namespace aegis {

class AudioListener : public Component {
public:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace aegis
