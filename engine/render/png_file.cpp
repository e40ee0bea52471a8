/*
 * Checks that a captured frame's pixels match its dimensions, then writes them with
 * stb_image_write as a four-channel PNG.
 */
#include "engine/render/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace aegis {

bool writePng(const CapturedFrame& frame, const std::filesystem::path& file, std::string& error) {
    // The writer gets only a pointer and the dimensions, so a short buffer would be read past its
    // end. A 2 by 2 frame must hold 16 bytes.
    if (frame.empty() ||
        frame.rgba.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4u) {
        error = "there is no picture to save";
        return false;
    }
    // The last argument is the row stride: rows are packed with no padding.
    if (!stbi_write_png(file.string().c_str(), frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4)) {
        error = file.string() + ": could not be written";
        return false;
    }
    return true;
}

}  // namespace aegis
