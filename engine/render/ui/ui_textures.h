#pragma once
// The GL textures the user interface samples: the font atlas, and each sprite's picture made on
// first use and dropped once the sprite asset is gone. A sprite whose picture cannot be read is
// drawn as a plain quad in its colour, with one log line. Private to the renderer (GL inside).
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/gl/gl_handles.h"
#include "engine/render/ui/font_atlas.h"

namespace aegis {

class Sprite;

class UiTextures {
public:
    // The font atlas's coverage, `size` texels, rows from the top.
    UiTextures(glm::ivec2 atlasSize, const std::vector<std::uint8_t>& atlasCoverage);

    GLuint atlas() const { return atlas_.get(); }
    // A texture of each kind the interface samples (the atlas, and pictures whose sides are powers
    // of two or not: a software rasteriser compiles each kind apart), for warming the pipelines.
    std::vector<GLuint> everyKind();
    GLuint spriteTexture(const std::shared_ptr<const Sprite>& sprite, const std::filesystem::path& contentRoot);
    // Forgets pictures whose sprites were released (once a frame).
    void sweep();

private:
    struct Entry {
        std::weak_ptr<const Sprite> asset;
        gl::TextureObject texture;  // none: the picture could not be read
        int revision = 0;           // of a sprite painted in code
    };
    gl::TextureObject atlas_;
    gl::TextureObject white_;
    std::vector<gl::TextureObject> kinds_;  // made on the first warm-up
    std::map<const Sprite*, Entry> sprites_;
};

}  // namespace aegis
