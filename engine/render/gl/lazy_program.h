#pragma once
// A program built the first time it is asked for, so start-up compiles only what its first frames
// draw. One that does not build is logged once and stays missing; the pass that needs it draws
// nothing.
#include <optional>
#include <string>

#include "engine/render/gl/shader_program.h"

namespace aegis::gl {

class LazyProgram {
public:
    LazyProgram(ShaderDialect dialect, const char* vertexBody, const char* fragmentBody, std::string label)
        : dialect_(dialect), vertex_(vertexBody), fragment_(fragmentBody), label_(std::move(label)) {}

    // Needs the GL context current. Null when the program does not build.
    ShaderProgram* get();
    bool built() const { return program_.has_value(); }

private:
    ShaderDialect dialect_;
    const char* vertex_;
    const char* fragment_;
    std::string label_;
    std::optional<ShaderProgram> program_;
    bool failed_ = false;
};

}  // namespace aegis::gl
