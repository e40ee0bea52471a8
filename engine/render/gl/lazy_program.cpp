/*
 * Builds the program on the first call and remembers the outcome, so a failure costs one build and
 * one log line however often it is asked for.
 */
#include "engine/render/gl/lazy_program.h"

#include "engine/core/log.h"

namespace aegis::gl {

ShaderProgram* LazyProgram::get() {
    if (program_) return &*program_;
    if (failed_) return nullptr;
    std::string error;
    program_ = ShaderProgram::build(dialect_, vertex_, fragment_, label_, error);
    if (!program_) {
        failed_ = true;
        Log::line("Renderer: ", error, "; what it draws is left out");
        return nullptr;
    }
    return &*program_;
}

}  // namespace aegis::gl
