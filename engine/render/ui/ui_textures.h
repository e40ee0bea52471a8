#pragma once
// The GL textures the user interface samples: the font atlas, and each sprite's picture made on
// first use and dropped once the sprite asset is gone. A sprite whose picture cannot be read is
// drawn as a plain quad in its colour, with one log line. Private to the renderer (GL inside).
//
// Every picture is stored with sides that are not powers of two. A software rasteriser builds its
// drawing code for each kind of texture it meets (its format, and whether each side is a power of
// two), tens of milliseconds each the first time; with one kind of picture the whole interface is
// one pipeline. A side that is a power of two gets one more column or row (two for a side of one),
// copies of its last, and the picture is sampled over the part that is its own (`uvScale`), so it
// looks as it would unpadded: clamped at its edges, filtered the same between its texels.
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_handles.h"
#include "engine/render/ui/font_atlas.h"

namespace aegis {

class Sprite;

// A picture as the interface's program samples it.
struct UiPicture {
    GLuint texture = 0;
    glm::vec2 uvScale{1.0f};  // of the stored texture that is the picture itself
};

// `size` texels of RGBA rows from the top, stored as described above.
gl::TextureObject uploadUiPicture(glm::ivec2 size, const std::uint8_t* rgba, glm::vec2& uvScale);
// The stored size of a picture side of `side` texels: never a power of two.
int storedPictureSide(int side);

class UiTextures {
public:
    // The font atlas's coverage, `size` texels, rows from the top.
    UiTextures(glm::ivec2 atlasSize, const std::vector<std::uint8_t>& atlasCoverage);

    // The atlas: glyph coverage in its red channel.
    GLuint coverage() const { return atlas_.get(); }
    // The white picture text and solid quads are drawn with, and sprites whose picture is missing.
    UiPicture white() const { return {white_.get(), glm::vec2(1.0f)}; }
    UiPicture spriteTexture(const std::shared_ptr<const Sprite>& sprite, const std::filesystem::path& contentRoot);
    // Forgets pictures whose sprites were released (once a frame).
    void sweep();

private:
    struct Entry {
        std::weak_ptr<const Sprite> asset;
        gl::TextureObject texture;  // none: the picture could not be read
        glm::vec2 uvScale{1.0f};
        int revision = 0;  // of a sprite painted in code
    };
    gl::TextureObject atlas_;
    gl::TextureObject white_;
    std::map<const Sprite*, Entry> sprites_;
};

}  // namespace aegis
