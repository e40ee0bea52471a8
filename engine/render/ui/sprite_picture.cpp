/*
 * Loads a sprite's PNG into an RGBA8 picture, with a failure to read or decode described in
 * `error`. The file is read whole first and then decoded from memory, as stb_image is built here
 * for PNG only and without its own file access.
 */
#include "engine/render/ui/sprite_picture.h"

#include <memory>

// A private copy of the decoder: other parts of the engine keep their own.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>

#include "engine/core/file_read.h"
#pragma GCC diagnostic pop

namespace aegis {

std::optional<RgbaPicture> readSpritePicture(const std::filesystem::path& contentRoot, const std::string& name,
                                             std::string& error) {
    const auto file = contentRoot / "ui" / (name + ".png");
    FileReadError readError;
    const std::optional<std::string> bytes = readWholeFile(file, readError);
    if (!bytes) {
        error = readError.kind == FileReadError::Kind::Missing
                    ? file.string() + ": the picture of sprite '" + name + "' was not found"
                    : readError.message;
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    // The deleter releases stb_image's buffer on every way out. An empty file skips the decoder
    // and ends in the same error as data that cannot be decoded.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        bytes->empty() ? nullptr
                       : stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                               static_cast<int>(bytes->size()), &width, &height, &channels, 4),
        stbi_image_free);
    if (!pixels) {
        error = file.string() + ": not a PNG picture";
        return std::nullopt;
    }
    RgbaPicture picture{{width, height}, {}};
    // There are four bytes a pixel whatever `channels` reports, since the last argument above asks
    // for RGBA: 16x16 gives 1024 bytes.
    picture.rgba.assign(pixels.get(),
                        pixels.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return picture;
}

}  // namespace aegis
