#pragma once
// How often figures are posed, by their distance from the viewer: near ones every frame, distant
// ones every second or fourth frame. Their states move on every frame all the same, so every event
// their clips pass is called on its own frame and each pose shows all the time played; only the
// bones move in coarser steps. Installed in the engine as a service; without one, or without a
// viewpoint, every figure is posed every frame.
#include <cstdint>
#include <functional>
#include <optional>

#include <glm/glm.hpp>

namespace aegis {

class Engine;

class AnimationDetail {
public:
    // Where the figures are seen from (the main camera), asked once a frame; nullopt: from nowhere.
    using Viewpoint = std::function<std::optional<glm::vec3>()>;

    float halfRateBeyond = 15.0f;     // metres from the viewpoint: every second frame
    float quarterRateBeyond = 35.0f;  // every fourth frame

    void setViewpoint(Viewpoint viewpoint) { viewpoint_ = std::move(viewpoint); }
    // Whether a figure at `position`, first animated `phase` frames into a cycle, is posed in
    // `frame`: figures sharing a rate take turns, so each frame carries its share of them.
    bool animatesNow(const glm::vec3& position, std::uint32_t phase, std::int64_t frame);
    // A figure's place among the ones taking turns, handed out in the order they first animate.
    std::uint32_t nextPhase() { return nextPhase_++; }

private:
    Viewpoint viewpoint_;
    std::optional<glm::vec3> seenFrom_;
    std::int64_t seenOnFrame_ = -1;
    std::uint32_t nextPhase_ = 0;
};

AnimationDetail& installAnimationDetail(Engine& engine);

}  // namespace aegis
