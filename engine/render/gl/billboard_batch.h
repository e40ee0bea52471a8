#pragma once
// Every billboard effect of a frame in one vertex buffer: see-through smoke sorted far to near and
// drawn first, then the glowing ones (flashes, tracers, fire) added on top in any order.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_handles.h"
#include "engine/render/gl/shader_program.h"

namespace aegis {
class BillboardEffect;
}

namespace aegis::gl {

struct BillboardView {
    glm::mat4 viewProjection;
    glm::vec3 eye;
    glm::vec3 right;
    glm::vec3 up;
    glm::vec3 forward;
};

class BillboardBatch {
public:
    BillboardBatch();
    // Draws them with depth testing against the scene but without writing depth; returns how many.
    int draw(const std::vector<const BillboardEffect*>& effects, const BillboardView& view, ShaderProgram& program);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 shape;
    };
    void append(const BillboardEffect& effect, const BillboardView& view, std::vector<Vertex>& out) const;

    VertexArray vao_;
    Buffer buffer_;
    std::vector<Vertex> alpha_;
    std::vector<Vertex> additive_;
};

}  // namespace aegis::gl
