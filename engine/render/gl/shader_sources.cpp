/*
 * Holds the GLSL text for four kinds of drawing: lit meshes, depth only, the sky and billboards.
 * Each vertex body hands its outputs to the fragment body of the same kind, so their names, types
 * and flat qualifiers must agree or the program will not link. The lit and sky fragment bodies are
 * joined at start-up from the shared air colour text and their own, so a change to that text
 * alters both fog and horizon. The exported pointers look into those joined strings.
 */
#include "engine/render/gl/shader_sources.h"

#include <string>

namespace aegis::gl {

// The colour of the air along a view direction, shared by the world's fog and the sky's horizon
// haze so far walls melt into the sky behind them: the fog colour, warmed toward the sun.
const char* const airColourGlsl = R"(
uniform vec3 uFogColor;
uniform vec3 uSunDirection;   // toward the sun
uniform vec3 uSunRadiance;
// Whole powers of two by squaring: pow() is an exp2 and a log2 per pixel on a software rasteriser.
float pow8(float x) { x *= x; x *= x; return x * x; }
vec3 airColour(vec3 viewDirection) {
    float toSun = max(dot(viewDirection, uSunDirection), 0.0);
    return uFogColor + uSunRadiance * (0.22 * pow8(toSun));
}
)";

// MaxPointLights is spelt out as 8 and MaxInstances as 16 in the array sizes below. Each copy of an
// instanced draw takes its transform, colour and surface from the arrays at its instance number.
const char* const litVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel[16];
uniform mat3 uNormalMatrix[16];
uniform vec4 uColor[16];
uniform vec3 uEmissive[16];
uniform vec2 uSurface[16];   // texture repeats, world height of the object's lowest point
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowBias;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPosition;
out float vAboveBase;
flat out vec4 vColor;
flat out vec3 vEmissive;
void main() {
    int i = gl_InstanceID;
    vec4 world = uModel[i] * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = normalize(uNormalMatrix[i] * aNormal);
    vUv = aUv * uSurface[i].x;
    vAboveBase = world.y - uSurface[i].y;
    vColor = uColor[i];
    vEmissive = uEmissive[i];
    // Looked up a little off the surface, so a face does not shadow itself.
    vShadowPosition = uShadowMatrix * vec4(world.xyz + vNormal * uShadowBias, 1.0);
    gl_Position = uViewProjection * world;
}
)";

// The air colour text goes first because main() calls airColour() and uses the sun uniforms it
// declares. Outside the shadow map a fragment counts as lit. On an upright wall the ground shade
// is 0.55 at the base, 0.775 at height 0.55 and 1 from 1.1 up; at the base direct sun is scaled by
// 0.6 + 0.4 * 0.55 = 0.82. A point light at half its range has fade 0.5, squared to 0.25. Fog a
// quarter of the way from start to end mixes in 0.25 * 0.25 * 2.5, about 0.16, and half way
// exactly 0.5.
const std::string litFragmentSource = std::string(airColourGlsl) + R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPosition;
in float vAboveBase;
flat in vec4 vColor;
flat in vec3 vEmissive;
uniform int uTextured;
uniform sampler2D uTexture;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uGroundShade;
uniform int uShadowsOn;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointRadiance[8];
uniform float uPointRange[8];
uniform vec3 uCameraPosition;
uniform int uFogOn;
uniform float uFogStart;
uniform float uFogEnd;
layout(location = 0) out vec4 fragColor;

// Four hardware-compared taps half a texel apart: each is itself a 2x2 filtered comparison, so the
// edge fades over about three texels. On a software rasteriser one such tap (a 2x2 filter in one
// fetch) is all the frame affords.
float sunVisibility() {
    if (uShadowsOn == 0) return 1.0;
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef ONE_SHADOW_TAP
    return texture(uShadowMap, p);
#else
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2( 0.5, -0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5,  0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2( 0.5,  0.5) * uShadowTexel, p.z));
    return lit * 0.25;
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 albedo = uTextured != 0 ? vColor * texture(uTexture, vUv) : vColor;
    // Walls and crates darken toward where they stand: the ground and the object hide each
    // other's sky. Only on upright faces; a roof seen from above stays open.
    float occlusion = 1.0;
    if (uGroundShade != 0) occlusion = mix(1.0, mix(0.55, 1.0, smoothstep(0.0, 1.1, vAboveBase)), 1.0 - abs(n.y));
    // Sky above, ground below: the ambient term keeps faces out of the sun readable.
    vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) * occlusion;
    float facing = dot(n, uSunDirection);
    if (facing > 0.0) light += uSunRadiance * facing * sunVisibility() * (0.6 + 0.4 * occlusion);
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPosition[i] - vWorldPosition;
        float d = length(toLight);
        float fade = clamp(1.0 - d / max(uPointRange[i], 0.001), 0.0, 1.0);
        light += uPointRadiance[i] * max(dot(n, toLight / max(d, 0.0001)), 0.0) * fade * fade;
    }
    vec3 color = albedo.rgb * light + vEmissive;
    if (uFogOn != 0) {
        vec3 toFragment = vWorldPosition - uCameraPosition;
        float d = length(toFragment);
        float f = clamp((d - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
        color = mix(color, airColour(toFragment / max(d, 0.0001)), f * f * (3.0 - 2.0 * f));
    }
    fragColor = vec4(color, albedo.a);
}
)";
// Points into the string above, which must stay defined first: objects in one file are initialised
// from top to bottom. The string is const, so the pointer holds until the program exits.
const char* const litFragmentShader = litFragmentSource.c_str();
// The define has to stand ahead of the body, since the #ifdef in sunVisibility() sees only what
// came before it. Everything else in the two variants is the same text, so both take the same
// uniforms.
const std::string oneTapLitFragmentSource = "#define ONE_SHADOW_TAP 1\n" + litFragmentSource;
const char* const oneShadowTapLitFragmentShader = oneTapLitFragmentSource.c_str();

// Uses the same position slot and instance-indexed uModel array as the lit vertex shader, so a
// batch of transforms can be laid out alike for both. A draw of more than 16 instances would index
// past the array.
const char* const depthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel[16];
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * uModel[gl_InstanceID] * vec4(aPosition, 1.0);
}
)";

// Depth comes from the rasteriser, not from this body. In a target with no colour buffer, such as
// ShadowMap's, the white is dropped.
const char* const depthFragmentShader = R"(
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

// Vertex numbers 0, 1 and 2 give (-1, -1), (3, -1) and (-1, 3), a triangle whose inside holds the
// whole -1 to 1 square, so a draw of three vertices needs no attributes. With z equal to w the
// depth is exactly 1, so over a depth buffer cleared to 1 the test must accept equal values;
// GL_LESS would hide the sky.
const char* const skyVertexShader = R"(
out vec2 vNdc;
void main() {
    // One triangle covering the screen, made from the vertex number alone, on the far plane: drawn
    // after the world, the depth test leaves it only the pixels nothing else covered.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const std::string skyFragmentSource = std::string(airColourGlsl) + R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uHaze;      // 0 without fog
uniform float uSunDisc;   // 0 without a sun
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float h = dir.y;
    vec3 color = h >= 0.0 ? mix(uHorizon, uTop, sqrt(h)) : mix(uHorizon, uBottom, pow(-h, 0.4));
    // The low sky thickens into the air the fog is made of.
    color = mix(color, airColour(dir), uHaze * exp(-abs(h) * 7.0));
    float toSun = max(dot(dir, uSunDirection), 0.0);
    float glow = pow8(pow8(toSun));
    color += uSunRadiance * uSunDisc * (smoothstep(0.99935, 0.9997, toSun) * 3.0 + glow * 0.35);
    fragColor = vec4(color, 1.0);
}
)";
const char* const skyFragmentShader = skyFragmentSource.c_str();

// There is no model matrix, so corners must arrive in world space. The fragment side maps uv from
// 0..1 to -1..1 around the sprite's middle: with a core of 0.5, a point 0.75 out has half its
// alpha, and the corners of a round sprite, 1.41 out, are discarded.
const char* const billboardVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aShape;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// aShape.x: how much of the sprite is solid core before it fades (0 = soft all the way);
// aShape.y: 1 for streaks, which fade across their width only.
const char* const billboardFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vShape;
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float d = vShape.y > 0.5 ? abs(p.x) : length(p);
    float a = 1.0 - smoothstep(vShape.x, 1.0, d);
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace aegis::gl
