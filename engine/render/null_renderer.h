#pragma once
// The renderer of headless runs (tests, the scripted driver, servers): draws nothing, captures nothing.
#include "engine/render/renderer.h"

namespace aegis {

class NullRenderer final : public Renderer {
public:
    void renderFrame(World&, glm::ivec2) override {}
    CapturedFrame captureFrame() override { return {}; }
    std::string_view name() const override { return "null"; }
};

}  // namespace aegis
