/*
 * Blurs an RGBA image by averaging along rows and then along columns, twice over. One routine
 * serves both directions because the caller passes the strides, and the image moves between the
 * result and a scratch buffer, ending in the result.
 */
#include "engine/render/frame_blur.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace aegis {
namespace {

// One pass of a box blur along rows (step 4, count width) or columns (step 4 * width), edges clamped.
void boxPass(const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out, int lines, int length,
             std::size_t lineStride, std::size_t step, int radius) {
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        const std::size_t base = static_cast<std::size_t>(line) * lineStride;
        auto at = [&](int i, int c) {
            return static_cast<int>(
                in[base + static_cast<std::size_t>(std::clamp(i, 0, length - 1)) * step + static_cast<std::size_t>(c)]);
        };
        for (int c = 0; c < 4; ++c) {
            int sum = 0;
            // The window for pixel 0; clamping makes the edge pixel stand in for those beyond it.
            for (int i = -radius; i <= radius; ++i) sum += at(i, c);
            for (int i = 0; i < length; ++i) {
                out[base + static_cast<std::size_t>(i) * step + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(sum / window);
                // Sliding adds the entering pixel and drops the leaving one, so the cost per pixel
                // does not grow with the radius. With radius 1 over 10, 20, 60 the first sum is
                // 40, written as 13; adding 60 and dropping 10 gives 90, written as 30.
                sum += at(i + radius + 1, c) - at(i - radius, c);
            }
        }
    }
}

}  // namespace

CapturedFrame blurredFrame(const CapturedFrame& frame, int radius) {
    // boxPass indexes by width and height alone, so the pixel data must match them exactly.
    if (radius <= 0 || frame.empty() ||
        frame.rgba.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4u)
        return frame;
    CapturedFrame result = frame;
    std::vector<std::uint8_t> scratch(frame.rgba.size());
    const std::size_t row = static_cast<std::size_t>(frame.width) * 4u;
    for (int pass = 0; pass < 2; ++pass) {
        boxPass(result.rgba, scratch, frame.height, frame.width, row, 4u, radius);
        boxPass(scratch, result.rgba, frame.width, frame.height, 4u, row, radius);
    }
    return result;
}

}  // namespace aegis
