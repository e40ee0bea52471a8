/*
 * Maps a Texture asset to its GL texture, uploading on first request and falling back to one white
 * texel when there is no asset.
 */
#include "engine/render/gl/gpu_textures.h"

#include <cstdint>

#include "engine/render/gl/texture_upload.h"

namespace aegis::gl {

GpuTextures::GpuTextures() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = uploadTexture({1, 1}, GL_RGBA8, GL_RGBA, white, TextureWrap::Repeat, false);
}

GLuint GpuTextures::textureFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return white_.get();
    auto it = textures_.find(texture.get());
    // The address alone proves nothing: a new asset may sit where a freed one was, so the weak
    // pointer must still lock to this very asset.
    if (it != textures_.end() && it->second.asset.lock() == texture) return it->second.texture.get();
    Entry entry{texture,
                uploadTexture(texture->size(), GL_RGBA8, GL_RGBA, texture->rgba().data(), TextureWrap::Repeat, true)};
    const GLuint name = entry.texture.get();
    textures_.insert_or_assign(texture.get(), std::move(entry));
    return name;
}

void GpuTextures::sweep() {
    std::erase_if(textures_, [](const auto& item) { return item.second.asset.expired(); });
}

}  // namespace aegis::gl
