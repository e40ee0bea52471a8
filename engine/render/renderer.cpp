/*
 * Reads single pixels out of a captured frame, answering transparent black for coordinates outside
 * it.
 */
#include "engine/render/renderer.h"

namespace aegis {

glm::u8vec4 CapturedFrame::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
    // The fields are set independently, so the buffer may hold fewer than width * height * 4
    // bytes.
    if (at + 3 >= rgba.size()) return {0, 0, 0, 0};
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

}  // namespace aegis
