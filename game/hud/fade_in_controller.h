#pragma once
// A picture or label that fades in each time it is shown: from transparent up to the opacity it was
// authored with, at 0.9 a second (about 1.1 s for a fully opaque one).
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/graphic.h"

namespace aegis::game {

class FadeInController : public Component {
public:
    static constexpr float fadeRate = 0.9f;  // opacity a second

    Ref<Graphic> image;  // the Image on its object, else its Text
    glm::vec4 col{1.0f};
    float targetAlpha = 1.0f;

    void onEnable() override;

private:
    Routine fade();
};

// A full-screen black picture that fades to transparent each time it is shown, at 0.5 a second
// (2 s), and stays shown, transparent, afterwards.
class FadeOutController : public Component {
public:
    static constexpr float fadeRate = 0.5f;

    void onEnable() override;

private:
    Routine fade();
};

}  // namespace aegis::game
