#include "engine/render/gl/shader_sources.h"

namespace aegis::gl {

// MaxPointLights is spelt out as 8 in the array sizes below.
const char* const litVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowBias;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadowPosition;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vUv = aUv;
    // Looked up a little off the surface, so a face does not shadow itself.
    vShadowPosition = uShadowMatrix * vec4(world.xyz + vNormal * uShadowBias, 1.0);
    gl_Position = uViewProjection * world;
}
)";

const char* const litFragmentShader = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadowPosition;
uniform vec4 uColor;
uniform vec3 uEmissive;
uniform sampler2D uTexture;
uniform float uTextureScale;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;   // toward the sun
uniform vec3 uSunRadiance;
uniform int uShadowsOn;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform int uPointCount;
uniform vec3 uPointPosition[8];
uniform vec3 uPointRadiance[8];
uniform float uPointRange[8];
uniform vec3 uCameraPosition;
uniform int uFogOn;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
layout(location = 0) out vec4 fragColor;

float sunVisibility() {
    if (uShadowsOn == 0) return 1.0;
    vec3 p = vShadowPosition.xyz / vShadowPosition.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2( 0.5, -0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5,  0.5) * uShadowTexel, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2( 0.5,  0.5) * uShadowTexel, p.z));
    return lit * 0.25;
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 albedo = uColor * texture(uTexture, vUv * uTextureScale);
    // Sky above, ground below: the ambient term keeps faces out of the sun readable.
    vec3 light = uAmbient * (0.7 + 0.3 * n.y);
    light += uSunRadiance * max(dot(n, uSunDirection), 0.0) * sunVisibility();
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPosition[i] - vWorldPosition;
        float d = length(toLight);
        float fade = clamp(1.0 - d / max(uPointRange[i], 0.001), 0.0, 1.0);
        light += uPointRadiance[i] * max(dot(n, toLight / max(d, 0.0001)), 0.0) * fade * fade;
    }
    vec3 color = albedo.rgb * light + uEmissive;
    if (uFogOn != 0) {
        float d = length(vWorldPosition - uCameraPosition);
        float f = clamp((d - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, albedo.a);
}
)";

const char* const depthVertexShader = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() {
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

const char* const depthFragmentShader = R"(
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

const char* const skyVertexShader = R"(
out vec2 vNdc;
void main() {
    // One triangle covering the screen, made from the vertex number alone.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const skyFragmentShader = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float h = dir.y;
    vec3 color = h >= 0.0 ? mix(uHorizon, uTop, pow(h, 0.6)) : mix(uHorizon, uBottom, pow(-h, 0.4));
    fragColor = vec4(color, 1.0);
}
)";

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
