/*
 * Keeps fill amounts within 0..1.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

namespace aegis {

float Image::clampFill(float amount) {
    // std::clamp would let NaN through, since its comparisons are false.
    if (std::isnan(amount)) return 0.0f;
    return std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace aegis
