/*
 * Decides frame by frame whether a figure is posed, measuring every figure asked about in one
 * frame from the same stored viewpoint.
 */
#include "engine/anim/animation_detail.h"

#include <memory>

#include "engine/core/engine.h"

namespace aegis {

bool AnimationDetail::animatesNow(const glm::vec3& position, std::uint32_t phase, std::int64_t frame) {
    if (frame != seenOnFrame_) {
        seenOnFrame_ = frame;
        seenFrom_ = viewpoint_ ? viewpoint_() : std::nullopt;
    }
    if (!seenFrom_) return true;
    const glm::vec3 offset = position - *seenFrom_;
    const float distanceSquared = glm::dot(offset, offset);
    std::int64_t stride = 1;
    if (distanceSquared > quarterRateBeyond * quarterRateBeyond)
        stride = 4;
    else if (distanceSquared > halfRateBeyond * halfRateBeyond)
        stride = 2;
    // At stride 4, phase 1 is posed in frames 3, 7 and 11, phase 2 in 2, 6 and 10.
    return (frame + phase) % stride == 0;
}

AnimationDetail& installAnimationDetail(Engine& engine) { return engine.install(std::make_unique<AnimationDetail>()); }

}  // namespace aegis
