#include "game/player/player_camera.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

namespace aegis::game {

glm::vec3 PlayerCamera::aimDirection() const {
    const GameObject& eye = gameObject();
    if (appliedKickDegrees == 0.0f) return eye.forward();
    // The kick tips the view up about the eyes' right axis; turning back by it gives the look.
    return glm::normalize(glm::angleAxis(-appliedKickDegrees * math::Deg2Rad, eye.right()) * eye.forward());
}

void PlayerCamera::lateUpdate() {
    if (Camera* view = gameObject().getComponent<Camera>()) view->fieldOfView = fieldOfView;
}

}  // namespace aegis::game
