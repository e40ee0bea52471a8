#pragma once
// Owning wrappers of GL object names: each frees its object when it goes, moves but never copies.
// Private to the renderer (it includes the GL header).
#include <utility>

#include <epoxy/gl.h>

namespace aegis::gl {

template <void (*Free)(GLuint)>
class Handle {
public:
    Handle() = default;
    explicit Handle(GLuint name) : name_(name) {}
    ~Handle() { reset(); }
    Handle(Handle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void reset() {
        if (name_ != 0) Free(name_);
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

inline void freeBuffer(GLuint n) { glDeleteBuffers(1, &n); }
inline void freeVertexArray(GLuint n) { glDeleteVertexArrays(1, &n); }
inline void freeTexture(GLuint n) { glDeleteTextures(1, &n); }
inline void freeFramebuffer(GLuint n) { glDeleteFramebuffers(1, &n); }
inline void freeRenderbuffer(GLuint n) { glDeleteRenderbuffers(1, &n); }
inline void freeProgram(GLuint n) { glDeleteProgram(n); }
inline void freeShader(GLuint n) { glDeleteShader(n); }

using Buffer = Handle<freeBuffer>;
using VertexArray = Handle<freeVertexArray>;
using TextureObject = Handle<freeTexture>;
using Framebuffer = Handle<freeFramebuffer>;
using Renderbuffer = Handle<freeRenderbuffer>;
using ProgramObject = Handle<freeProgram>;
using ShaderObject = Handle<freeShader>;

// Makes one GL object with its glGen* function and hands it to its owning handle.
template <class H, class Generate>
H generated(Generate generate) {
    GLuint n = 0;
    generate(1, &n);
    return H(n);
}
inline Buffer makeBuffer() { return generated<Buffer>(glGenBuffers); }
inline VertexArray makeVertexArray() { return generated<VertexArray>(glGenVertexArrays); }
inline TextureObject makeTexture() { return generated<TextureObject>(glGenTextures); }
inline Framebuffer makeFramebuffer() { return generated<Framebuffer>(glGenFramebuffers); }
inline Renderbuffer makeRenderbuffer() { return generated<Renderbuffer>(glGenRenderbuffers); }

}  // namespace aegis::gl
