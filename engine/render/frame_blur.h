#pragma once
// Softening a captured frame for the frozen-frame overlay: a box blur, run twice across and down,
// which reads as a light gaussian. Cheap enough to run once per capture on the main thread.
#include "engine/render/renderer.h"

namespace aegis {

// `frame` blurred over `radius` pixels each way (0 or less leaves it as it is).
CapturedFrame blurredFrame(const CapturedFrame& frame, int radius);

}  // namespace aegis
