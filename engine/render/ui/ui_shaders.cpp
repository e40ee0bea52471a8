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

// Every draw samples a picture and the font atlas's coverage: a sprite's picture with the coverage
// of the atlas's white block (1), or a white picture with the coverage of the glyphs at v_uv. So
// text, solid quads and pictures are all one kind of draw to the driver.
const char* const fragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_picture;
uniform sampler2D u_coverage;
uniform vec2 u_pictureScale;
uniform float u_text;
uniform vec2 u_whiteUv;
out vec4 fragColor;
void main() {
    vec4 picture = texture(u_picture, v_uv * u_pictureScale);
    float coverage = texture(u_coverage, u_text > 0.5 ? v_uv : u_whiteUv).r;
    fragColor = vec4(picture.rgb, picture.a * coverage) * v_color;
}
)";

}  // namespace aegis::ui_shaders
