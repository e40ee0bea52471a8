#pragma once
// The smaller picture the 3-D world is drawn into when the resolution scale is below 1: a colour and
// a depth buffer of the scaled size, stretched (bilinear) over the frame before the user interface is
// drawn over it at full resolution.
#include <glm/glm.hpp>

#include "engine/render/gl/gl_handles.h"

namespace aegis::gl {

class WorldTarget {
public:
    // Makes (or remakes, when the size changed) buffers of `size`; false, logged once, when the
    // driver cannot, and the world is then drawn at full resolution.
    bool prepare(glm::ivec2 size);
    GLuint framebuffer() const { return framebuffer_.get(); }
    // Stretches the picture over the whole of `frame`, of `frameSize`.
    void stretchOnto(GLuint frame, glm::ivec2 frameSize) const;

private:
    glm::ivec2 size_{0};
    Framebuffer framebuffer_;
    Renderbuffer colour_;
    Renderbuffer depth_;
    bool complete_ = false;
    bool warned_ = false;
};

// The size the world is drawn at for a frame of `frameSize` at `scale`: at least one pixel across.
glm::ivec2 scaledWorldSize(glm::ivec2 frameSize, float scale);

}  // namespace aegis::gl
