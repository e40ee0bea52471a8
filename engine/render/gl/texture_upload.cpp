#include "engine/render/gl/texture_upload.h"

namespace aegis::gl {

TextureObject uploadTexture(glm::ivec2 size, GLint internalFormat, GLenum format, const std::uint8_t* pixels,
                            TextureWrap wrap, bool mipmaps) {
    TextureObject texture = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, size.x, size.y, 0, format, GL_UNSIGNED_BYTE, pixels);
    const GLint wrapMode = wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // Bilinear within the nearest mipmap level: half the texel reads of trilinear filtering, which
    // the software rasteriser pays for on every textured pixel, for a seam between levels that the
    // noisy surface textures hide.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    return texture;
}

}  // namespace aegis::gl
