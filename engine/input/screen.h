#pragma once
// The size of the screen the game draws on and reports input in, in pixels. The window sets it
// (and changes it when the device turns); headless runs keep the default.
#include <glm/glm.hpp>

namespace aegis {

class Screen {
public:
    static constexpr int defaultWidth = 1280;
    static constexpr int defaultHeight = 720;

    int width() const { return width_; }
    int height() const { return height_; }
    glm::vec2 size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // False, changing nothing, unless both sides are at least one pixel.
    bool setSize(int width, int height) {
        if (width < 1 || height < 1) return false;
        width_ = width;
        height_ = height;
        return true;
    }

private:
    int width_ = defaultWidth;
    int height_ = defaultHeight;
};

}  // namespace aegis
