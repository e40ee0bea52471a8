#pragma once
// GL textures of the Texture assets meshes are painted with, made on first use and dropped once
// the asset itself is gone. A plain white texture stands in for meshes without one.
#include <map>
#include <memory>

#include "engine/render/gl/gl_handles.h"
#include "engine/render/texture.h"

namespace aegis::gl {

class GpuTextures {
public:
    GpuTextures();
    GLuint textureFor(const std::shared_ptr<const Texture>& texture);
    // Forgets textures whose assets were released (call once a frame).
    void sweep();

private:
    struct Entry {
        std::weak_ptr<const Texture> asset;
        TextureObject texture;
    };
    TextureObject white_;
    std::map<const Texture*, Entry> textures_;
};

}  // namespace aegis::gl
