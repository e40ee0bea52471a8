/*
 * Lets drawing code set uniforms by name on a linked program. Each set() overload finds its slot
 * through location() and then makes the glUniform call that fits the C++ type of the value. Those
 * calls write to whichever program is bound, so use() has to come before set(). The constructor is
 * private, so a new program comes only from a build() that linked.
 */
#pragma once
// A linked vertex + fragment program with its uniform locations looked up once.
#include <map>
#include <optional>
#include <span>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_handles.h"
#include "engine/render/shader_dialect.h"

namespace aegis::gl {

class ShaderProgram {
public:
    // Null with the compiler's or linker's message in `error`.
    static std::optional<ShaderProgram> build(ShaderDialect dialect, const char* vertexBody, const char* fragmentBody,
                                              const std::string& label, std::string& error);

    void use() const { glUseProgram(program_.get()); }
    // -1 (ignored by GL) for names the compiler dropped.
    GLint location(const char* name);

    // The argument's type alone picks the GL call: a plain 1 lands here, and GL rejects an integer
    // write to a float uniform, so pass 1.0f for those. Samplers take their texture unit number
    // through this one.
    void set(const char* name, int v) { glUniform1i(location(name), v); }
    void set(const char* name, float v) { glUniform1f(location(name), v); }
    void set(const char* name, const glm::vec2& v) { glUniform2fv(location(name), 1, &v[0]); }
    void set(const char* name, const glm::vec3& v) { glUniform3fv(location(name), 1, &v[0]); }
    void set(const char* name, const glm::vec4& v) { glUniform4fv(location(name), 1, &v[0]); }
    // glm keeps matrices column by column, as GL reads them, so no transpose is asked for.
    void set(const char* name, const glm::mat3& m) { glUniformMatrix3fv(location(name), 1, GL_FALSE, &m[0][0]); }
    void set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(location(name), 1, GL_FALSE, &m[0][0]); }
    // Arrays from their first element on; an empty one sets nothing.
    void set(const char* name, std::span<const glm::vec2> v) {
        // Indexing an empty span is undefined, hence the test. A bare array name such as uModel
        // locates element 0, and elements past the span's end keep their earlier values.
        if (!v.empty()) glUniform2fv(location(name), count(v), &v[0][0]);
    }
    void set(const char* name, std::span<const glm::vec3> v) {
        if (!v.empty()) glUniform3fv(location(name), count(v), &v[0][0]);
    }
    void set(const char* name, std::span<const glm::vec4> v) {
        if (!v.empty()) glUniform4fv(location(name), count(v), &v[0][0]);
    }
    void set(const char* name, std::span<const glm::mat3> m) {
        if (!m.empty()) glUniformMatrix3fv(location(name), count(m), GL_FALSE, &m[0][0][0]);
    }
    void set(const char* name, std::span<const glm::mat4> m) {
        if (!m.empty()) glUniformMatrix4fv(location(name), count(m), GL_FALSE, &m[0][0][0]);
    }

private:
    template <class T>
    static GLsizei count(std::span<const T> values) {
        // GL wants array elements, not floats: 16 mat4 values count as 16, though 256 floats are
        // read.
        return static_cast<GLsizei>(values.size());
    }
    explicit ShaderProgram(ProgramObject program) : program_(std::move(program)) {}
    ProgramObject program_;
    // The transparent comparator lets find() take a const char* directly; a std::string key is
    // built only when a name is first stored.
    std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace aegis::gl
