/*
 * Decodes PNG files into RGBA8 pixels and keeps the rule that a texture's size and byte count
 * agree. The loader has stb_image expand a file to four channels, copies the buffer into a vector
 * and passes it to the constructor, which checks the count and falls back to one white pixel.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace aegis {

Texture::Texture(std::string name, glm::ivec2 size, std::vector<std::uint8_t> rgba)
    : size_(size), rgba_(std::move(rgba)) {
    setAssetName(std::move(name));
    // Each side is widened before multiplying, so a large picture cannot overflow int; 2x2 needs
    // 16 bytes.
    const bool fits = size.x > 0 && size.y > 0 &&
                      rgba_.size() == static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4u;
    if (!fits) {
        Log::line("Texture '", assetName(), "': pixels do not match ", size.x, "x", size.y, "; drawn plain white");
        size_ = {1, 1};
        rgba_ = {255, 255, 255, 255};
    }
}

Result<std::shared_ptr<Texture>> loadTexture(const std::filesystem::path& contentRoot, const std::string& name) {
    const std::filesystem::path file = contentRoot / "textures" / (name + ".png");
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!pixels)
        return Error{file.string() + ": " + (std::filesystem::exists(file) ? stbi_failure_reason() : "no such file")};
    // The factor is 4 whatever `channels` says, since that holds the file's own count.
    std::vector<std::uint8_t> rgba(pixels,
                                   pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    stbi_image_free(pixels);
    return std::make_shared<Texture>(name, glm::ivec2(width, height), std::move(rgba));
}

}  // namespace aegis
