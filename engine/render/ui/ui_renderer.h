#pragma once
// Draws the user interface over the finished 3D frame: every running canvas by sort order, each
// element over its parent and later siblings over earlier ones, as quads in as few draw calls as
// the textures allow. Fonts are read from "<content>/fonts" (DejaVuSans, DejaVuSans-Bold); a
// label naming any other font is drawn in DejaVuSans.
#include <filesystem>
#include <memory>

#include <glm/glm.hpp>

namespace aegis {

class World;

// What the last draw cost.
struct UiDrawStats {
    int quads = 0;
    int drawCalls = 0;
};

class UiRenderer {
public:
    UiRenderer();
    // Another font folder (tests, tools); the default is the build's content folder.
    explicit UiRenderer(std::filesystem::path fontFolder);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs the GL context current: compiles the program, builds and uploads the font atlas. False,
    // with a log line, when any of it fails; draw then does nothing.
    bool init();
    // Into the bound framebuffer, over what it holds. Leaves depth testing, face culling and
    // blending as it found them.
    void draw(const World& world, glm::ivec2 framebufferSize);
    // One triangle into the bottom-left pixel of the bound framebuffer, so the first frame that
    // shows the interface finds its pipeline compiled (text and pictures are one pipeline).
    void warmUp();

    UiDrawStats lastStats() const { return stats_; }

    struct Gpu;  // what lives on the GPU (named here for the helpers of the source file)

private:
    std::filesystem::path fontFolder_;
    std::unique_ptr<Gpu> gpu_;
    UiDrawStats stats_;
};

}  // namespace aegis
