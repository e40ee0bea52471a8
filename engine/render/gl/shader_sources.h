#pragma once
// The bodies of the renderer's shaders, without their version lines (see shader_dialect.h).
namespace aegis::gl {

extern const char* const litVertexShader;
extern const char* const litFragmentShader;
extern const char* const oneShadowTapLitFragmentShader;  // the same, for software rasterisers
extern const char* const depthVertexShader;
extern const char* const depthFragmentShader;
extern const char* const skyVertexShader;
extern const char* const skyFragmentShader;
extern const char* const billboardVertexShader;
extern const char* const billboardFragmentShader;

constexpr int MaxPointLights = 8;
// Copies of a mesh one instanced draw of the lit or the shadow program takes (their arrays' size).
constexpr int MaxInstances = 16;

}  // namespace aegis::gl
