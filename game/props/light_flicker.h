#pragma once
// A failing lamp: every frame the light on its object takes an intensity between the minimum and the
// maximum, chosen by smooth noise over game time, so it wavers rather than blinks. Each lamp draws its
// own seed (from its place in the scene), so two lamps side by side do not flicker in step.
#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/render/light.h"

namespace aegis::game {

class Lightflicker : public Component {
public:
    float minFlickerIntensity = 0.5f;
    float maxFlickerIntensity = 2.5f;

    void awake() override;
    void update() override;

    float seed() const { return seed_; }

private:
    Ref<Light> light_;
    float seed_ = 0.0f;
};

}  // namespace aegis::game
