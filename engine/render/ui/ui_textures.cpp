#include "engine/render/ui/ui_textures.h"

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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.x, size.y, 0, format, GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return texture;
}

}  // namespace

UiTextures::UiTextures(glm::ivec2 atlasSize, const std::vector<std::uint8_t>& atlasCoverage) {
    atlas_ = upload(atlasSize, GL_R8, GL_RED, atlasCoverage.data());
    // The atlas holds coverage only: sampled as white with the coverage as alpha.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = upload({1, 1}, GL_RGBA8, GL_RGBA, white);
}

GLuint UiTextures::spriteTexture(const std::shared_ptr<const Sprite>& sprite,
                                 const std::filesystem::path& contentRoot) {
    auto it = sprites_.find(sprite.get());
    if (sprite->hasPixels()) {
        // Painted in code: uploaded again whenever its pixels change.
        if (it == sprites_.end() || it->second.asset.lock() != sprite || it->second.revision != sprite->revision()) {
            Entry entry{sprite, upload(sprite->size(), GL_RGBA8, GL_RGBA, sprite->pixels().data()), sprite->revision()};
            it = sprites_.insert_or_assign(sprite.get(), std::move(entry)).first;
        }
        return it->second.texture.get();
    }
    if (it == sprites_.end() || it->second.asset.lock() != sprite) {
        Entry entry{sprite, {}, 0};
        std::string error;
        if (const auto picture = readSpritePicture(contentRoot, sprite->name(), error))
            entry.texture = upload(picture->size, GL_RGBA8, GL_RGBA, picture->rgba.data());
        else
            Log::line("UI renderer: ", error, "; drawn in its colour alone");
        it = sprites_.insert_or_assign(sprite.get(), std::move(entry)).first;
    }
    return it->second.texture ? it->second.texture.get() : white_.get();
}

std::vector<GLuint> UiTextures::everyKind() {
    if (kinds_.empty()) {
        const std::vector<std::uint8_t> pixels(3 * 3 * 4, 255);
        for (const glm::ivec2 size : {glm::ivec2(2, 3), glm::ivec2(3, 2), glm::ivec2(3, 3)})
            kinds_.push_back(upload(size, GL_RGBA8, GL_RGBA, pixels.data()));
    }
    std::vector<GLuint> names{atlas_.get(), white_.get()};
    for (const auto& texture : kinds_) names.push_back(texture.get());
    return names;
}

void UiTextures::sweep() {
    std::erase_if(sprites_, [](const auto& item) { return item.second.asset.expired(); });
}

}  // namespace aegis
