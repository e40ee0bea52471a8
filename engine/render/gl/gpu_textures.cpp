#include "engine/render/gl/gpu_textures.h"

#include <cstdint>

namespace aegis::gl {
namespace {

TextureObject upload(glm::ivec2 size, const std::uint8_t* rgba, bool mipmaps) {
    TextureObject texture = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return texture;
}

}  // namespace

GpuTextures::GpuTextures() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = upload({1, 1}, white, false);
}

GLuint GpuTextures::textureFor(const std::shared_ptr<const Texture>& texture) {
    if (!texture) return white_.get();
    auto it = textures_.find(texture.get());
    if (it != textures_.end() && it->second.asset.lock() == texture) return it->second.texture.get();
    Entry entry{texture, upload(texture->size(), texture->rgba().data(), true)};
    const GLuint name = entry.texture.get();
    textures_.insert_or_assign(texture.get(), std::move(entry));
    return name;
}

void GpuTextures::sweep() {
    std::erase_if(textures_, [](const auto& item) { return item.second.asset.expired(); });
}

}  // namespace aegis::gl
