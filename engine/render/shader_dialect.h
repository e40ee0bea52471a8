#pragma once
// One shader source for desktop OpenGL 3.3 core and OpenGL ES 3.0: the body keeps to what both
// accept, and only the first lines differ (the version, and ES's default precisions).
#include <string>
#include <string_view>

namespace aegis {

enum class ShaderDialect { Desktop33, Es30 };

// The source handed to the compiler: the dialect's preamble, then the body. A body that carries its
// own #version line has it replaced.
std::string shaderSourceFor(ShaderDialect dialect, std::string_view body);

}  // namespace aegis
