#pragma once
// The player's eyes: the object the view, the aim and the bullets start from (its forward is the
// look direction) and the field of view the renderer draws with.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis::game {

class PlayerCamera : public Component {
public:
    float normalFieldOfView = 60.0f;  // degrees, unzoomed
    float fieldOfView = 60.0f;        // degrees, as drawn this frame
    float kickDegrees = 0.0f;         // recoil tipping the view up, on top of the look (the view model sets it)
    float appliedKickDegrees = 0.0f;  // the part of it the eyes are tipped by now (the look writes it)

    void awake() override { fieldOfView = normalFieldOfView; }
    // Where the player aims: the eyes' forward without the recoil's kick, which only shakes the view
    // (the bullets keep to the look, so the aim stays where the player put it).
    glm::vec3 aimDirection() const;
    // Hands the field of view (zoomed or not) to the render camera on the same object.
    void lateUpdate() override;
};

}  // namespace aegis::game
