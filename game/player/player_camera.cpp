#include "game/player/player_camera.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace aegis::game {

void PlayerCamera::lateUpdate() {
    if (Camera* view = gameObject().getComponent<Camera>()) view->fieldOfView = fieldOfView;
}

}  // namespace aegis::game
