#pragma once
// Distant figures animate at a lower rate, judged from the main camera (animation_detail.h).
#include "engine/anim/animation_detail.h"

namespace aegis {

class Engine;

// Installs the animation detail service with the main camera's position as its viewpoint. The
// camera is looked up again when it is gone or switched off, and once a second in case another
// became the main one; without a camera every figure animates every frame.
AnimationDetail& installAnimationViewpoint(Engine& engine);

}  // namespace aegis
