#pragma once
// The vertices of a frame's user interface: two triangles a quad, in draw order, split into runs
// that sample one texture each. Glyphs and solid colours share the font atlas (it keeps a white
// block), so only a sprite's picture starts a new run.
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace aegis {

class Sprite;

struct UiVertex {
    glm::vec2 position;  // screen pixels, origin bottom-left
    glm::vec2 uv;
    glm::vec4 color;  // straight (not premultiplied) alpha
};

// Texture coordinates of a quad: `min` at its top-left corner. Pictures are stored top row first,
// so v grows downwards while screen y grows upwards.
struct UvRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{1.0f};
};

// A run of vertices drawn with one texture: the sprite's picture, or the font atlas when null.
struct UiBatch {
    std::shared_ptr<const Sprite> sprite;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
};

class UiMesh {
public:
    // `corners` bottom-left, top-left, top-right, bottom-right, as the layout gives them.
    void addQuad(const std::shared_ptr<const Sprite>& sprite, const std::array<glm::vec2, 4>& corners, const UvRect& uv,
                 glm::vec4 color);
    // With a texture coordinate at each corner, for shapes cut from a rectangle (radial fills).
    void addQuad(const std::shared_ptr<const Sprite>& sprite, const std::array<glm::vec2, 4>& corners,
                 const std::array<glm::vec2, 4>& uvs, glm::vec4 color);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    // The vertices from `first` on, for changing their colours in place (mesh effects).
    std::span<UiVertex> verticesFrom(std::size_t first) {
        return first < vertices_.size() ? std::span<UiVertex>(vertices_).subspan(first) : std::span<UiVertex>{};
    }
    const std::vector<UiBatch>& batches() const { return batches_; }
    bool empty() const { return vertices_.empty(); }
    void clear();

private:
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
};

}  // namespace aegis
