#pragma once
// A GL context with no window, drawing into a framebuffer of its own: for screenshot tools, the
// render tests and the benchmark on machines without a display. The context is current on the
// calling thread once made.
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace aegis {

// Which GL to ask for: desktop OpenGL 3.3 core where there is one (else OpenGL ES 3.0), or ES only
// (to check that everything runs as it will on phones).
enum class OffscreenApi { Desktop, EsOnly };

class OffscreenGlContext {
public:
    // Null with the reason in `error` when no context can be made (no EGL, no GL driver).
    static std::unique_ptr<OffscreenGlContext> create(glm::ivec2 size, std::string& error,
                                                      OffscreenApi api = OffscreenApi::Desktop);
    ~OffscreenGlContext();
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    glm::ivec2 size() const { return size_; }
    // Makes its framebuffer the target of drawing (what renderFrame draws into).
    void bindFramebuffer() const;
    // Waits until everything drawn so far is finished (timing frames).
    void finish() const;
    // Ends a frame as a window's swap does: its drawing goes to the driver at once, and the call
    // waits until the frame before it is drawn. A software driver draws on threads of its own and
    // keeps every frame handed to it in memory until it is drawn; a run that never waited would
    // queue frames (tens of megabytes) for as long as it outpaces them.
    void endFrame();

    struct Impl;

private:
    OffscreenGlContext(std::unique_ptr<Impl> impl, glm::ivec2 size);
    std::unique_ptr<Impl> impl_;
    glm::ivec2 size_;
};

}  // namespace aegis
