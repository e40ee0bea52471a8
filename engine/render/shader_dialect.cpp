/*
 * Puts the dialect's preamble in front of a shared shader body.
 */
#include "engine/render/shader_dialect.h"

namespace aegis {

std::string shaderSourceFor(ShaderDialect dialect, std::string_view body) {
    // GLSL allows one #version, ahead of all other code. It is replaced only when the body starts
    // with it; a version line without a newline leaves an empty body.
    if (body.starts_with("#version")) {
        const auto end = body.find('\n');
        body = end == std::string_view::npos ? std::string_view{} : body.substr(end + 1);
    }
    std::string source = dialect == ShaderDialect::Es30
                             ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                               "precision highp sampler2D;\nprecision highp sampler2DShadow;\n"
                             : "#version 330 core\n";
    source += body;
    return source;
}

}  // namespace aegis
