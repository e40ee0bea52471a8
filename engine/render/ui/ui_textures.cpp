/*
 * Uploads the atlas and the sprite pictures, and caches one entry per sprite under its address. A
 * lookup also compares the entry's weak pointer with the sprite asked for, so a new sprite at a
 * reused address does not get the old picture. Sprites with pixels of their own follow their
 * revision; the others are read from the content folder once.
 */
#include "engine/render/ui/ui_textures.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/render/ui/sprite_picture.h"
#include "engine/ui/sprite.h"

namespace aegis {
namespace {

// Sprites and glyphs are drawn near their own size: linear filtering without mipmaps, clamped so
// edges do not pick up the opposite side.
gl::TextureObject upload(glm::ivec2 size, GLint internalFormat, GLenum format, const std::uint8_t* pixels) {
    gl::TextureObject texture = gl::makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte atlas 5 texels wide
    // would be read as if its rows were 8 bytes apart.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.x, size.y, 0, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL's default minifying filter needs mipmaps; with level 0 alone the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

}  // namespace

int storedPictureSide(int side) {
    if (side <= 1) return 3;
    // A power of two has a single bit set: 64 & 63 is 0, so 64 becomes 65, while 100 & 99 is 96
    // and 100 stays. A side of 1 is handled above because 1 + 1 is again a power of two.
    return (side & (side - 1)) == 0 ? side + 1 : side;
}

gl::TextureObject uploadUiPicture(glm::ivec2 size, const std::uint8_t* rgba, glm::vec2& uvScale) {
    const glm::ivec2 stored{storedPictureSide(size.x), storedPictureSide(size.y)};
    // A 64 x 100 picture is stored as 65 x 100, which gives a scale of (64/65, 1).
    uvScale = glm::vec2(size) / glm::vec2(stored);
    if (stored == size) return upload(size, GL_RGBA8, GL_RGBA, rgba);
    // The padding repeats the last column and row: the picture is still clamped at its own edges.
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(stored.x) * static_cast<std::size_t>(stored.y) * 4u);
    for (int y = 0; y < stored.y; ++y) {
        // Rows past the end reuse row size.y - 1, so both sides must be at least 1.
        const std::uint8_t* from = rgba + static_cast<std::size_t>(std::min(y, size.y - 1)) * size.x * 4u;
        std::uint8_t* to = padded.data() + static_cast<std::size_t>(y) * stored.x * 4u;
        std::copy_n(from, static_cast<std::size_t>(size.x) * 4u, to);
        for (int x = size.x; x < stored.x; ++x) std::copy_n(from + (size.x - 1) * 4, 4, to + x * 4);
    }
    return upload(stored, GL_RGBA8, GL_RGBA, padded.data());
}

UiTextures::UiTextures(glm::ivec2 atlasSize, const std::vector<std::uint8_t>& atlasCoverage) {
    atlas_ = upload(atlasSize, GL_R8, GL_RED, atlasCoverage.data());
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glm::vec2 scale;
    // The scale can be ignored: the stored 3 x 3 texture is white all over.
    white_ = uploadUiPicture({1, 1}, white, scale);
}

UiPicture UiTextures::spriteTexture(const std::shared_ptr<const Sprite>& sprite,
                                    const std::filesystem::path& contentRoot) {
    auto it = sprites_.find(sprite.get());
    if (sprite->hasPixels()) {
        // Painted in code: uploaded again whenever its pixels change.
        if (it == sprites_.end() || it->second.asset.lock() != sprite || it->second.revision != sprite->revision()) {
            Entry entry{sprite, {}, glm::vec2(1.0f), sprite->revision()};
            entry.texture = uploadUiPicture(sprite->size(), sprite->pixels().data(), entry.uvScale);
            // Replaces a stale entry under the same address, which a plain insert would keep.
            it = sprites_.insert_or_assign(sprite.get(), std::move(entry)).first;
        }
        return {it->second.texture.get(), it->second.uvScale};
    }
    if (it == sprites_.end() || it->second.asset.lock() != sprite) {
        Entry entry{sprite, {}, glm::vec2(1.0f), 0};
        std::string error;
        if (const auto picture = readSpritePicture(contentRoot, sprite->name(), error))
            entry.texture = uploadUiPicture(picture->size, picture->rgba.data(), entry.uvScale);
        else
            Log::line("UI renderer: ", error, "; drawn in its colour alone");
        // A failed read is stored too, without a texture, so the file is not tried and logged
        // again every frame.
        it = sprites_.insert_or_assign(sprite.get(), std::move(entry)).first;
    }
    return it->second.texture ? UiPicture{it->second.texture.get(), it->second.uvScale} : white();
}

void UiTextures::sweep() {
    std::erase_if(sprites_, [](const auto& item) { return item.second.asset.expired(); });
}

}  // namespace aegis
