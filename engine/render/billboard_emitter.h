#pragma once
// A source of billboard particles: the flames of a fire, a burst pipe's water and steam, an explosion's
// fireball and smoke. Its particles are a pool of child objects made once, when it is first enabled
// (`capacity` of them, never more alive at a time): playing it allocates nothing frame by frame. Each
// new particle starts in the `area` box about the emitter with `velocity` give or take `velocitySpread`,
// speeds up by `acceleration` (gravity, or buoyancy for smoke) and lives `lifetime` seconds (three
// quarters to all of it, so a stream does not pulse), sized and coloured as a BillboardEffect is.
// Enabling it starts it over: `burst` particles at once, then `rate` a second for `duration` seconds
// (0 or less: until disabled); with `destroyWhenDone` its object goes once it stopped and its last
// particle died. Disabled or hidden, it stops and its particles go with it.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/render/billboard_effect.h"

namespace aegis {

class BillboardEmitter : public Component {
public:
    BillboardKind kind = BillboardKind::Smoke;
    BillboardBlend blend = BillboardBlend::Alpha;
    int capacity = 16;
    float rate = 0.0f;
    int burst = 0;
    float duration = 0.0f;
    float lifetime = 1.0f;
    float startSize = 0.5f;
    float endSize = 1.0f;
    glm::vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float spin = 0.0f;
    glm::vec3 area{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 velocitySpread{0.0f};
    glm::vec3 acceleration{0.0f};
    bool destroyWhenDone = false;

    // Lets out up to `count` particles now, as many as the pool has free.
    void emit(int count);
    int aliveCount() const;
    int poolSize() const { return static_cast<int>(pool_.size()); }
    bool emitting() const;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    struct Particle {
        // Held as a Component: the effect's own `lifetime` field hides the reference's hook.
        Ref<Component> ref;
        glm::vec3 velocity{0.0f};
        bool alive = false;
        BillboardEffect* effect() const { return static_cast<BillboardEffect*>(ref.get()); }
    };
    void makePool();
    bool spawn();

    std::vector<Particle> pool_;
    float elapsed_ = 0.0f;
    float owed_ = 0.0f;  // particles of the rate not yet let out
};

}  // namespace aegis
