#pragma once
// A point of view the renderer draws from: the object's position and rotation (looking along -Z),
// a vertical field of view and clip distances. The first-person weapon lives on its own layers and
// draws in a second pass, after the depth buffer is cleared, with its own field of view, so it never
// pokes into walls and keeps its shape when the world view zooms.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/layers.h"

namespace aegis {

class World;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.05f;
    float farClip = 500.0f;
    glm::vec4 clearColor{0.18f, 0.2f, 0.24f, 1.0f};  // seen where no sky is drawn
    bool drawSky = true;                             // the sky of the scene's RenderSettings, when there is one
    bool clearDepthOnly = false;                     // draws over what cameras of lower depth drew
    int depth = 0;                                   // cameras draw in increasing depth
    int cullingMask = AllLayers;
    int weaponLayerMask = 0;  // layers drawn in the weapon pass (and left out of the world pass)
    float weaponFieldOfView = 50.0f;
    float weaponNearClip = 0.01f;
    // A backdrop (the menu's yard) may show its clear colour for the first frames, until the
    // renderer's pipelines are warm; any other camera draws at once, compiling what it must.
    bool backdrop = false;

    glm::mat4 viewMatrix() const;
    // Aspect is width / height; bad values (zero, negative, NaN) fall back to something drawable.
    glm::mat4 projectionMatrix(float aspect) const;
    glm::mat4 weaponProjectionMatrix(float aspect) const;
    // Where a world point shows on a screen of `screenSize` pixels: x and y in pixels from the
    // bottom-left corner, z its depth in metres in front of the camera. A point behind the camera
    // has z <= 0 (its x and y are then meaningless: they come out mirrored).
    glm::vec3 worldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;

    // It joins the engine's list of enabled ones, which the renderer draws from.
    void onEnable() override;
    void onDisable() override;
};

// The camera a world is seen through: the one on the object tagged "MainCamera", else the active
// camera of the lowest depth that draws the world (not one drawing over others); null without one.
Camera* findMainCamera(const World& world);

}  // namespace aegis
