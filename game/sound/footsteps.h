#pragma once
// Steps for anything that walks, the player and the enemies alike: it watches its object move over
// the ground and, at a walking or a running cadence, plays the next step of the surface underfoot
// on `source` (a spatial source on an enemy is heard from where the enemy walks). Standing still,
// creeping and flying through the air make no steps.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "game/sound/ground_surface.h"

namespace aegis {
class AudioSource;
}

namespace aegis::game {

using StepClips = std::vector<std::shared_ptr<const AudioClip>>;

// Seconds between steps at `speed` (metres a second along the ground); 0: no steps at that speed.
struct StepCadence {
    float walkInterval = 0.5f;
    float runInterval = 0.32f;
    float runSpeed = 4.0f;  // at or above: the running cadence
    float minSpeed = 0.6f;  // below: not walking

    float intervalAt(float speed) const;
};

class Footsteps : public Component {
public:
    Ref<AudioSource> source;                     // none: the AudioSource on this object
    StepClips concrete, metal, dirt, wood;       // played in turn; a surface without clips sounds as concrete
    Surface defaultSurface = Surface::Concrete;  // ground that carries no GroundSurface
    float walkInterval = 0.5f, runInterval = 0.32f, runSpeed = 4.0f, minSpeed = 0.6f;
    float volume = 1.0f;
    // How far below the object's origin (its feet) the ground may be and still be stood on.
    float groundDepth = 0.4f;

    void onEnable() override;
    void update() override;

    // The clips steps on `surface` play.
    const StepClips& clipsFor(Surface surface) const;

private:
    std::optional<Surface> groundUnderfoot() const;
    void step(Surface surface);

    glm::vec3 lastPosition_{0.0f};
    bool tracking_ = false;
    float sinceStep_ = 0.0f;
    std::size_t nextClip_ = 0;
};

}  // namespace aegis::game
