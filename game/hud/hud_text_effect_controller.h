#pragma once
// A HUD text (the head-shot call-out) that, each time it is shown, plays its sound, floats up while
// it fades out, and hides itself so the next showing starts it again.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {
class AudioSource;
class Text;
}  // namespace aegis

namespace aegis::game {

class HUDTextEffectController : public Component {
public:
    Ref<Text> text;
    glm::vec4 col{1.0f};
    Ref<AudioSource> sound;

    void awake() override;
    void onEnable() override;

private:
    Routine floatUp();
    glm::vec2 position() const;
    void setPosition(glm::vec2 p);
    void applyColour();
};

}  // namespace aegis::game
