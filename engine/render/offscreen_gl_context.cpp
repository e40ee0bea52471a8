/*
 * Sets up an EGL context without a window surface and gives it a framebuffer with colour and
 * depth-stencil storage to draw into. create() runs in a fixed order: display, extension check,
 * context, make current, then GL objects, as each step relies on the one before. The EGL and GL
 * state lives in Impl, whose destructor also cleans up after a create() that stops halfway.
 * endFrame() paces the caller with one fence per frame.
 */
#include "engine/render/offscreen_gl_context.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <utility>

#include "engine/render/gl/gl_handles.h"

namespace aegis {

struct OffscreenGlContext::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    gl::Framebuffer framebuffer;
    gl::Renderbuffer color;
    gl::Renderbuffer depth;
    GLsync lastFrame = nullptr;  // signalled once the last frame ended is drawn

    // The context has to be current on the destroying thread. The handles are reset by hand
    // because members are destroyed only after this body, when the context is already gone.
    ~Impl() {
        // create() can fail before a context exists; there is then nothing to release.
        if (context == EGL_NO_CONTEXT) return;
        if (lastFrame) glDeleteSync(lastFrame);
        // GL objects go while their context is still current.
        framebuffer.reset();
        color.reset();
        depth.reset();
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        // The display is left initialised: other contexts of the process may share it.
    }
};

namespace {

// Returns an initialised display or EGL_NO_DISPLAY. The default display is also tried when the
// surfaceless one exists but does not initialise.
EGLDisplay openDisplay() {
    // A display that needs no window system first; a plain default display otherwise.
    if (epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        EGLDisplay d = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

// eglCreateContext makes a context for the API last bound on the thread, so each attempt binds its
// API first. A desktop request falls through to ES when either the bind or the creation fails.
EGLContext makeContext(EGLDisplay display, OffscreenApi api) {
    if (api == OffscreenApi::Desktop && eglBindAPI(EGL_OPENGL_API)) {
        const EGLint core[] = {
            EGL_CONTEXT_MAJOR_VERSION,           3,       EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
            EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        EGLContext c = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, core);
        if (c != EGL_NO_CONTEXT) return c;
    }
    if (eglBindAPI(EGL_OPENGL_ES_API)) {
        const EGLint es[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        return eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, es);
    }
    return EGL_NO_CONTEXT;
}

}  // namespace

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::create(glm::ivec2 size, std::string& error, OffscreenApi api) {
    if (size.x <= 0 || size.y <= 0) {
        error = "an offscreen frame needs a positive size";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->display = openDisplay();
    if (impl->display == EGL_NO_DISPLAY) {
        error = "no EGL display could be opened";
        return nullptr;
    }
    // makeContext passes no config and eglMakeCurrent below passes no surfaces; these two
    // extensions are what permit that.
    if (!epoxy_has_egl_extension(impl->display, "EGL_KHR_surfaceless_context") ||
        !epoxy_has_egl_extension(impl->display, "EGL_KHR_no_config_context")) {
        error = "the EGL display cannot make a context without a window";
        return nullptr;
    }
    impl->context = makeContext(impl->display, api);
    if (impl->context == EGL_NO_CONTEXT) {
        error = api == OffscreenApi::Desktop ? "no OpenGL 3.3 or OpenGL ES 3.0 context could be made"
                                             : "no OpenGL ES 3.0 context could be made";
        return nullptr;
    }
    // The GL calls from here on need a current context, so this comes before any object is made.
    if (!eglMakeCurrent(impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl->context)) {
        error = "the offscreen context could not be made current";
        return nullptr;
    }
    impl->framebuffer = gl::makeFramebuffer();
    impl->color = gl::makeRenderbuffer();
    impl->depth = gl::makeRenderbuffer();
    glBindRenderbuffer(GL_RENDERBUFFER, impl->color.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, impl->depth.get());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    // Stays bound on return, so a caller can draw at once without calling bindFramebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, impl->framebuffer.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, impl->color.get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, impl->depth.get());
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        return nullptr;
    }
    // Plain new because the constructor is private and std::make_unique could not reach it.
    return std::unique_ptr<OffscreenGlContext>(new OffscreenGlContext(std::move(impl), size));
}

OffscreenGlContext::OffscreenGlContext(std::unique_ptr<Impl> impl, glm::ivec2 size)
    : impl_(std::move(impl)), size_(size) {}

// Defaulted here, where Impl is a complete type, as the unique_ptr needs it to be to delete it.
OffscreenGlContext::~OffscreenGlContext() = default;

void OffscreenGlContext::bindFramebuffer() const { glBindFramebuffer(GL_FRAMEBUFFER, impl_->framebuffer.get()); }

void OffscreenGlContext::finish() const { glFinish(); }

void OffscreenGlContext::endFrame() {
    // The new fence takes the place of the old one. The first call finds no previous fence and
    // returns after the flush; the second waits for frame one, the third for frame two, so only
    // the frame just ended may still be pending on return.
    GLsync previous = std::exchange(impl_->lastFrame, glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    glFlush();
    if (!previous) return;
    // Waits without a time limit; the fence is deleted only once the wait is over.
    glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    glDeleteSync(previous);
}

}  // namespace aegis
