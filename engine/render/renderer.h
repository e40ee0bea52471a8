#pragma once
// What the game draws with. The window makes a GL context and calls renderFrame at the Render
// stage; screenshots and the frozen-frame overlay read the finished frame back with captureFrame
// (before the window swaps buffers). Headless runs use the NullRenderer.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace aegis {

class CameraFrameReadback;
class ResolutionScale;
class World;

// RGBA8 pixels, rows from the top of the picture down.
struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at column x, row y from the top; black outside the picture.
    glm::u8vec4 pixel(int x, int y) const;
};

// What the last frame cost, for the benchmark and the debug overlay.
struct RenderStats {
    int drawCalls = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int shadowCasters = 0;
    int billboards = 0;
    float resolutionScale = 1.0f;  // of the 3-D world; the interface is always at full resolution
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void renderFrame(World& world, glm::ivec2 framebufferSize) = 0;
    virtual CapturedFrame captureFrame() = 0;
    virtual std::string_view name() const = 0;
    virtual RenderStats lastStats() const { return {}; }
    // Renderers that prepare their pipelines between frames finish that now (before a screenshot, so
    // it shows everything); the target drawn into must be bound. Nothing to do for the others.
    virtual void finishWarmup() {}
    virtual bool warmedUp() const { return true; }
    // Where requests for the cameras' picture (before the interface) are answered; none by default.
    void setCameraReadback(CameraFrameReadback* readback) { cameraReadback_ = readback; }
    // At what share of the frame's pixels the world is drawn; none draws it at full resolution.
    void setResolutionScale(const ResolutionScale* scale) { resolutionScale_ = scale; }

protected:
    CameraFrameReadback* cameraReadback_ = nullptr;
    const ResolutionScale* resolutionScale_ = nullptr;
};

}  // namespace aegis
