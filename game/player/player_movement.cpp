#include "game/player/player_movement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/nav/navigation_service.h"
#include "game/player/look_sensitivity.h"

namespace aegis::game {

void PlayerMovement::awake() {
    if (!input) input = gameObject().getComponentInChildren<PlayerInput>(true);
    if (!camera) camera = gameObject().getComponentInChildren<PlayerCamera>(true);
    body_ = gameObject().getComponent<CharacterController>();
    if (!body_)
        Log::line("PlayerMovement '", gameObject().name(), "': no CharacterController on the object; it stays put");
    if (!input) Log::line("PlayerMovement '", gameObject().name(), "': no PlayerInput; it only falls");
    yaw_ = gameObject().eulerAngles().y;
    refreshSensitivity();
}

void PlayerMovement::refreshSensitivity() {
    lookSensitivity_ = lookSensitivityFor(sensitivityReader_.read("PlayerMovement"));
}

void PlayerMovement::aimDelta(const glm::vec2& delta) {
    if (aimAllowed_) look(delta.x, delta.y);
}

void PlayerMovement::look(float deltaX, float deltaY) {
    // Looking right turns clockwise seen from above: negative yaw in the world's convention.
    yaw_ = math::repeat(yaw_ - deltaX * lookSensitivity_, 360.0f);
    pitch_ = std::clamp(pitch_ + deltaY * lookSensitivity_, -maxPitch, maxPitch);
    applyView();
}

void PlayerMovement::applyView() {
    gameObject().setRotation(math::fromEulerDegrees({0.0f, yaw_, 0.0f}));
    // The recoil's kick tips the view on top of the look, springing back without moving the look itself.
    const float kick = camera ? camera->kickDegrees : 0.0f;
    const float viewPitch = std::clamp(pitch_ + kick, -maxPitch, maxPitch);
    if (!camera) return;
    camera->gameObject().setLocalRotation(math::fromEulerDegrees({viewPitch, 0.0f, 0.0f}));
    camera->appliedKickDegrees = viewPitch - pitch_;
}

void PlayerMovement::aimToward(const glm::vec3& point) {
    const glm::vec3 eye = camera ? camera->gameObject().position() : gameObject().position();
    const glm::vec3 toward = point - eye;
    const float level = std::hypot(toward.x, toward.z);
    if (level < 1e-4f && std::fabs(toward.y) < 1e-4f) return;  // already there: no way to face
    // Forward is -Z; positive yaw turns it toward -X, positive pitch tips it up.
    if (level >= 1e-4f) yaw_ = math::repeat(std::atan2(-toward.x, -toward.z) * math::Rad2Deg, 360.0f);
    pitch_ = std::clamp(std::atan2(toward.y, level) * math::Rad2Deg, -maxPitch, maxPitch);
    applyView();
}

bool PlayerMovement::aimAt(const std::string& path) {
    const GameObject* mark = world().findByPath(path);
    if (!mark) {
        Log::line("PlayerMovement: nothing at ", path, " to aim at");
        return false;
    }
    aimToward(mark->position());
    return true;
}

bool PlayerMovement::moveToPoint(const glm::vec3& target) {
    const NavigationService* navigation = engine().service<NavigationService>();
    if (!navigation || !navigation->hasMesh()) {
        Log::line("PlayerMovement: no navigation mesh to walk to the point on");
        return false;
    }
    NavPath path = navigation->calculatePath(gameObject().position(), target);
    if (path.status == NavPathStatus::Invalid || path.corners.empty()) {
        Log::line("PlayerMovement: no way to the point (", target.x, ", ", target.y, ", ", target.z, ")");
        return false;
    }
    autoWalk_ = CornerWalk(std::move(path.corners));
    return true;
}

void PlayerMovement::updateCrouch() {
    const bool wantsCrouch = input && input->crouch;
    if (wantsCrouch == crouching_) return;
    // Standing up is refused under a low ceiling; the player stays down until there is room.
    if (body_->setHeight(wantsCrouch ? crouchingHeight : standingHeight)) crouching_ = wantsCrouch;
}

glm::vec3 PlayerMovement::walkVelocity() {
    if (autoWalk_.active()) {
        if (auto heading = autoWalk_.heading(gameObject().position())) return *heading * walkSpeed;
        if (MissionLink* link = reporter_.link(engine(), "arrival at the point")) link->arrivedAtPoint();
        return glm::vec3(0.0f);
    }
    if (!input) return glm::vec3(0.0f);
    glm::vec2 stick(input->moveX, input->moveY);
    // The touch stick reaches 2 at full tilt; any stick beyond a full tilt walks at full speed.
    if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
    const float speed = crouching_ ? crouchSpeed : input->sprint ? sprintSpeed : walkSpeed;
    const glm::vec3 forward = math::forward(math::fromEulerDegrees({0.0f, yaw_, 0.0f}));
    const glm::vec3 right = math::right(math::fromEulerDegrees({0.0f, yaw_, 0.0f}));
    return (forward * stick.y + right * stick.x) * speed;
}

void PlayerMovement::placeCamera() {
    if (!body_ || !camera || camera->gameObject().parent() != &gameObject()) return;
    const float eye = body_->center.y + body_->height * 0.5f - eyeBelowTop;
    glm::vec3 local = camera->gameObject().localPosition();
    local.y = eye;
    camera->gameObject().setLocalPosition(local);
}

void PlayerMovement::update() {
    const float dt = world().clock().deltaTime();
    if (!body_ || dt <= 0.0f) return;  // paused: the body and the view hold still
    if (input) {
        look(input->lookX, input->lookY);
        // A look delta is this frame's: turned by once, then spent, whoever wrote it.
        input->lookX = input->lookY = 0.0f;
    }
    updateCrouch();

    if (body_->isGrounded()) {
        verticalSpeed_ = -1.0f;  // a light press keeps the body on the ground going down slopes
        if (input && input->jump && !crouching_ && !autoWalk_.active()) verticalSpeed_ = jumpSpeed;
    } else {
        verticalSpeed_ -= gravity * dt;
    }
    glm::vec3 motion = walkVelocity() * dt;
    motion.y = verticalSpeed_ * dt;
    const int flags = body_->move(motion);
    if ((flags & CollisionAbove) && verticalSpeed_ > 0.0f) verticalSpeed_ = 0.0f;
    placeCamera();
}

}  // namespace aegis::game
