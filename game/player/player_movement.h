#pragma once
// The first-person body on the engine's CharacterController: walking and sprinting from the move
// axes, turning (yaw on this object) and tilting (pitch on the camera) from the look axes scaled by
// the look sensitivity, crouching, jumping and falling; and walking by itself along the navigation
// mesh to a point it is sent to, telling the mission when it arrives.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/character_controller.h"
#include "game/player/corner_walk.h"
#include "game/player/look_sensitivity.h"
#include "game/player/mission_reporter.h"
#include "game/player/player_camera.h"
#include "game/player/player_input.h"

namespace aegis::game {

class PlayerMovement : public Component {
public:
    // Set with the scene; found on this object (the camera below it) when left empty.
    Ref<PlayerInput> input;
    Ref<PlayerCamera> camera;

    float walkSpeed = 4.0f;  // metres per second at a full stick
    float sprintSpeed = 7.0f;
    float crouchSpeed = 2.0f;
    float jumpSpeed = 5.0f;  // upward metres per second at take-off (about 0.64 m high)
    float gravity = 19.6f;   // metres per second squared: twice the world's, for a snappy fall
    float standingHeight = 1.8f;
    float crouchingHeight = 1.1f;
    float eyeBelowTop = 0.1f;  // the camera sits this far below the top of the capsule
    float maxPitch = 80.0f;    // degrees up or down

    // Re-reads "Sensitivity" (the settings screen and the pause menu call it after a change).
    void refreshSensitivity();
    float lookSensitivity() const { return lookSensitivity_; }
    // Radar aiming: while allowed, aimDelta turns the view as the look axes do.
    void allowAim(bool allowed) { aimAllowed_ = allowed; }
    void aimDelta(const glm::vec2& delta);
    // Turns the view (yaw on this object, pitch on the camera, within the pitch limit) so the eyes
    // look straight at `point`, as a player's look settles on a mark.
    void aimToward(const glm::vec3& point);
    // aimToward the position of the object at `path` ("/Root/Child/..."); false (logged) when
    // there is no such object.
    bool aimAt(const std::string& path);

    // Walks along the navigation mesh to `target`, then reports the arrival; false (logged) when
    // there is no way there. Stick input takes over again on arrival.
    bool moveToPoint(const glm::vec3& target);
    bool isMovingToPoint() const { return autoWalk_.active(); }

    bool isCrouching() const { return crouching_; }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }

    void awake() override;
    void update() override;

private:
    void look(float deltaX, float deltaY);
    void applyView();
    void updateCrouch();
    glm::vec3 walkVelocity();
    void placeCamera();

    Ref<CharacterController> body_;  // may go before the player does (a level torn down)
    float lookSensitivity_ = 1.75f;
    StoredSensitivityReader sensitivityReader_;
    float yaw_ = 0.0f;
    float pitch_ = 0.0f;
    float verticalSpeed_ = 0.0f;
    bool crouching_ = false;
    bool aimAllowed_ = false;
    CornerWalk autoWalk_;
    MissionReporter reporter_;
};

}  // namespace aegis::game
