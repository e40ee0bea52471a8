/*
 * Turns two GLSL bodies into a linked GL program and remembers where its uniforms live. build()
 * passes each body through shaderSourceFor for the dialect, compiles vertex then fragment, and
 * links; the first step that fails ends the build and leaves its GL log in the error string. A
 * program that links starts with an empty location cache, which location() fills name by name.
 */
#include "engine/render/gl/shader_program.h"

#include <vector>

namespace aegis::gl {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's reported length counts the terminating null, and is 0 when there is no log. At least
    // one zeroed char is kept, so the text still ends properly and comes back as an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

ShaderObject compile(GLenum stage, const std::string& source, std::string& error) {
    ShaderObject shader(glCreateShader(stage));
    const char* text = source.c_str();
    glShaderSource(shader.get(), 1, &text, nullptr);
    glCompileShader(shader.get());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + infoLog(shader.get(), false);
        return {};
    }
    return shader;
}

}  // namespace

std::optional<ShaderProgram> ShaderProgram::build(ShaderDialect dialect, const char* vertexBody,
                                                  const char* fragmentBody, const std::string& label,
                                                  std::string& error) {
    ShaderObject vertex = compile(GL_VERTEX_SHADER, shaderSourceFor(dialect, vertexBody), error);
    if (!vertex) {
        // compile() has already named the stage, so a label of "sky" gives "sky vertex shader: "
        // followed by the log.
        error = label + " " + error;
        return std::nullopt;
    }
    ShaderObject fragment = compile(GL_FRAGMENT_SHADER, shaderSourceFor(dialect, fragmentBody), error);
    if (!fragment) {
        error = label + " " + error;
        return std::nullopt;
    }
    ProgramObject program(glCreateProgram());
    glAttachShader(program.get(), vertex.get());
    glAttachShader(program.get(), fragment.get());
    glLinkProgram(program.get());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = label + " program: " + infoLog(program.get(), true);
        return std::nullopt;
    }
    // GL only flags an attached shader when it is deleted and keeps it until it is detached; the
    // linked program no longer needs either one.
    glDetachShader(program.get(), vertex.get());
    glDetachShader(program.get(), fragment.get());
    return ShaderProgram(std::move(program));
}

GLint ShaderProgram::location(const char* name) {
    if (auto it = locations_.find(name); it != locations_.end()) return it->second;
    const GLint at = glGetUniformLocation(program_.get(), name);
    // A -1 is cached too, so a name the program lacks costs one query, not one per frame.
    locations_.emplace(name, at);
    return at;
}

}  // namespace aegis::gl
