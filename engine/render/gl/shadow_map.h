#pragma once
// The depth-only target the directional light's shadows are drawn into.
#include "engine/render/gl/gl_handles.h"

namespace aegis::gl {

class ShadowMap {
public:
    explicit ShadowMap(int size);
    int size() const { return size_; }
    bool complete() const { return complete_; }
    // Binds it as the draw target, clears it and sets the viewport.
    void begin() const;
    GLuint depthTexture() const { return depth_.get(); }

private:
    int size_;
    TextureObject depth_;
    Framebuffer framebuffer_;
    bool complete_ = false;
};

}  // namespace aegis::gl
