#pragma once
// The user interface, drawn last over the 3D frame. The UI's own renderer may not be part of the
// build yet; without it this pass draws nothing.
#include <memory>

#include <glm/glm.hpp>

namespace aegis {
class World;
}

namespace aegis::gl {

class UiPass {
public:
    UiPass();  // needs the current GL context
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    void draw(const World& world, glm::ivec2 framebufferSize);
    // Draws each kind of interface picture once into the bottom-left pixel (see PipelineWarmup).
    void warmUp();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace aegis::gl
