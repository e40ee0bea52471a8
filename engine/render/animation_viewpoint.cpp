/*
 * Gives the animation detail service a callback that returns the main camera's position, or
 * nothing when there is no camera. The camera found is kept between calls.
 */
#include "engine/render/animation_viewpoint.h"

#include <cstdint>
#include <memory>

#include "engine/core/engine.h"
#include "engine/render/camera.h"

namespace aegis {
namespace {

constexpr std::int64_t lookAgainFrames = 60;

}  // namespace

AnimationDetail& installAnimationViewpoint(Engine& engine) {
    AnimationDetail& detail = installAnimationDetail(engine);
    struct Watch {
        Ref<Camera> camera;
        bool hadCamera = false;
        // Starting 60 frames in the past makes the first call search at once: on frame 0 the
        // difference is 0 - (-60) = 60, which meets the limit.
        std::int64_t lookedOnFrame = -lookAgainFrames;
    };
    detail.setViewpoint([&engine, watch = std::make_shared<Watch>()]() -> std::optional<glm::vec3> {
        const std::int64_t frame = engine.clock().frameCount();
        // Without `hadCamera` a scene that has no camera would count as lost on every call and be
        // searched each time.
        const bool lost = watch->hadCamera && (!watch->camera || !watch->camera->isActiveAndEnabled());
        if (lost || frame - watch->lookedOnFrame >= lookAgainFrames) {
            // Finding the main camera walks the scene: not every frame.
            watch->camera = findMainCamera(engine.world());
            watch->hadCamera = static_cast<bool>(watch->camera);
            watch->lookedOnFrame = frame;
        }
        if (!watch->camera) return std::nullopt;
        return watch->camera->gameObject().position();
    });
    return detail;
}

}  // namespace aegis
