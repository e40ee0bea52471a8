#include "engine/render/ui/ui_shaders.h"

namespace aegis::ui_shaders {

const char* const vertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Text and solid quads (u_text 1) take the font atlas's coverage, pictures their own texels: both
// textures are bound for every draw, so text and pictures are one kind of draw to the driver, and
// the branch on a uniform leaves each pixel one texture read.
const char* const fragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_picture;
uniform sampler2D u_coverage;
uniform vec2 u_pictureScale;
uniform float u_text;
out vec4 fragColor;
void main() {
    vec4 texel;
    if (u_text > 0.5)
        texel = vec4(1.0, 1.0, 1.0, texture(u_coverage, v_uv).r);
    else
        texel = texture(u_picture, v_uv * u_pictureScale);
    fragColor = texel * v_color;
}
)";

}  // namespace aegis::ui_shaders
