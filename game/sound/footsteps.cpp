#include "game/sound/footsteps.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/physics_world.h"

namespace aegis::game {

namespace {

// Faster than this along the ground is a jump of the transform (a respawn, a cut), not a stride.
constexpr float teleportSpeed = 30.0f;
// The ray starts this far above the feet, so a foot sunk a little into the floor still finds it.
constexpr float probeLift = 0.5f;

}  // namespace

float StepCadence::intervalAt(float speed) const {
    if (!(speed >= minSpeed)) return 0.0f;
    return speed >= runSpeed ? runInterval : walkInterval;
}

void Footsteps::onEnable() { tracking_ = false; }

void Footsteps::update() {
    const glm::vec3 position = gameObject().position();
    const float dt = engine().clock().deltaTime();
    if (!tracking_ || dt <= 0.0f) {
        lastPosition_ = position;
        tracking_ = true;
        return;
    }
    const glm::vec3 moved = position - lastPosition_;
    lastPosition_ = position;
    const float speed = glm::length(glm::vec2(moved.x, moved.z)) / dt;
    const StepCadence cadence{walkInterval, runInterval, runSpeed, minSpeed};
    const float interval = speed < teleportSpeed ? cadence.intervalAt(speed) : 0.0f;
    const std::optional<Surface> surface = interval > 0.0f ? groundUnderfoot() : std::nullopt;
    if (!surface) {
        // The first step after setting off comes soon, not a whole stride later.
        sinceStep_ = 0.7f * walkInterval;
        return;
    }
    sinceStep_ += dt;
    if (sinceStep_ < interval) return;
    sinceStep_ = 0.0f;
    step(*surface);
}

std::optional<Surface> Footsteps::groundUnderfoot() const {
    const PhysicsWorld* physics = physicsOf(*this);
    if (!physics) return defaultSurface;  // no physics to ask: walking on the level's default ground
    const glm::vec3 origin = gameObject().position() + glm::vec3(0.0f, probeLift, 0.0f);
    // The walker's own colliders are in the way of the ray; the first hit outside it is the ground.
    for (const RaycastHit& hit : physics->raycastAll(origin, glm::vec3(0.0f, -1.0f, 0.0f), probeLift + groundDepth)) {
        if (!hit.gameObject || hit.gameObject == &gameObject() || hit.gameObject->isChildOf(gameObject())) continue;
        return surfaceUnderfoot(hit.gameObject, defaultSurface);
    }
    return std::nullopt;
}

const StepClips& Footsteps::clipsFor(Surface surface) const {
    const StepClips* clips = &concrete;
    switch (surface) {
    case Surface::Concrete: clips = &concrete; break;
    case Surface::Metal: clips = &metal; break;
    case Surface::Dirt: clips = &dirt; break;
    case Surface::Wood: clips = &wood; break;
    }
    return clips->empty() ? concrete : *clips;
}

void Footsteps::step(Surface surface) {
    AudioSource* out = source ? source.get() : gameObject().getComponent<AudioSource>();
    const StepClips& clips = clipsFor(surface);
    if (!out || clips.empty()) return;
    // In turn rather than at random: two feet, never the same sample twice running.
    const auto& clip = clips[nextClip_++ % clips.size()];
    if (clip) out->playOneShot(clip, volume);
}

}  // namespace aegis::game
