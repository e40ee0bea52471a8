/*
 * Keeps an offscreen colour and depth target for drawing the world at a reduced size.
 * scaledWorldSize() picks the size, prepare() makes the buffers for it, and stretchOnto() copies
 * the finished colour to the frame, so it needs a prepare() that returned true.
 */
#include "engine/render/gl/world_target.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace aegis::gl {

glm::ivec2 scaledWorldSize(glm::ivec2 frameSize, float scale) {
    const auto scaled = [scale](int pixels) {
        // 1080 at 0.75 gives 810; 3 at 0.1 rounds to 0 and is raised to 1.
        return std::max(1, static_cast<int>(std::lround(static_cast<float>(pixels) * scale)));
    };
    return {scaled(frameSize.x), scaled(frameSize.y)};
}

bool WorldTarget::prepare(glm::ivec2 size) {
    // A size that failed is remembered as well, so asking for it again returns false without a new
    // attempt.
    if (size == size_ && framebuffer_) return complete_;
    size_ = size;
    framebuffer_ = makeFramebuffer();
    colour_ = makeRenderbuffer();
    depth_ = makeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, colour_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_.get());
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete_ && !warned_) {
        Log::line("Renderer: a ", size.x, "x", size.y,
                  " target for the scaled world could not be made; drawing at full resolution");
        warned_ = true;
    }
    return complete_;
}

void WorldTarget::stretchOnto(GLuint frame, glm::ivec2 frameSize) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
    // Only colour is copied, as GL allows linear filtering for no other buffer; the world's depth
    // stays behind.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, frameSize.x, frameSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // Leaves the frame bound for both reading and drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
}

}  // namespace aegis::gl
