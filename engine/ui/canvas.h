#pragma once
// The root of a screen-space user interface. Everything below it is laid out in canvas units: the
// screen scaled so the reference resolution fits, matching the width (matchWidthOrHeight 0), the
// height (1) or a blend between them. The canvas covers the whole screen, origin bottom-left; canvases
// of a higher sort order are drawn over lower ones.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace aegis {

class GameObject;
class World;

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.0f;
    int sortOrder = 0;

    // Screen pixels per canvas unit; 1 when the reference resolution is not a positive size.
    float scaleFactor(glm::vec2 screenSize) const;
    // The canvas's size in canvas units for that screen, or for the engine's screen.
    glm::vec2 size(glm::vec2 screenSize) const { return screenSize / scaleFactor(screenSize); }
    glm::vec2 size() const;

    void awake() override;
    // It joins the engine's list of enabled canvases, which the interface is drawn and pressed from.
    void onEnable() override;
    void onDisable() override;

private:
    bool hasValidReference() const;
};

// The first user-interface root of the loaded scenes: the object of the first enabled Canvas of the
// scene in the world's order, before canvases that outlive scene loads.
GameObject* findUiRoot(const World& world);

}  // namespace aegis
