#pragma once
// The arc that points where the last shot came from: a piece of a ring round the middle of the screen,
// centred on the shooter's bearing from the way the player looks now (ahead: at the top, behind: at
// the bottom), so turning toward the shooter swings it up. It shows when the player's health falls
// and fades out over `fadeSeconds` (real time, so it fades while paused too). The ring is an Image
// filled radially from twelve o'clock; the arc turns its object.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {
class Image;
}

namespace aegis::game {

class PlayerHealth;

class DamageArc : public Component {
public:
    Ref<PlayerHealth> health;  // none: the player tagged "Player"
    Ref<Image> arc;            // none: the Image on this object
    float arcDegrees = 70.0f;
    float fadeSeconds = 1.2f;
    float alpha = 0.85f;

    // The bearing the arc shows (degrees clockwise from ahead) and its opacity now.
    float bearing() const { return bearing_; }
    float opacity() const { return opacity_; }

    void awake() override;
    void update() override;

private:
    float lastHealth_ = -1.0f;
    float left_ = 0.0f;
    bool hasSource_ = false;
    glm::vec3 source_{0.0f};
    float bearing_ = 0.0f;
    float opacity_ = 0.0f;
};

}  // namespace aegis::game
