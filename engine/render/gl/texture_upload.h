#pragma once
// A 2D texture from pixels in memory (rows from the first given), filtered linearly.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_handles.h"

namespace aegis::gl {

enum class TextureWrap { Repeat, Clamp };

// `format` is how the pixels are laid out (GL_RGBA, GL_RED), `internalFormat` how GL keeps them.
TextureObject uploadTexture(glm::ivec2 size, GLint internalFormat, GLenum format, const std::uint8_t* pixels,
                            TextureWrap wrap, bool mipmaps);

}  // namespace aegis::gl
