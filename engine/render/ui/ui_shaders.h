#pragma once
// The user interface's one program: screen pixels in, a picture times the font atlas's coverage
// times the vertex colour out. The
// bodies keep to what OpenGL 3.3 core and OpenGL ES 3.0 both accept; shaderSourceFor adds the
// version line.
namespace aegis::ui_shaders {

extern const char* const vertex;
extern const char* const fragment;

}  // namespace aegis::ui_shaders
