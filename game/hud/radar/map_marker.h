#pragma once
// Puts its object on the HUD radar: when it starts it makes its icon, an Image named "Marker" under
// the radar's MarkerGroup, hidden until the radar finds it in range, and every frame the radar places
// it. Without a radar in the world the marker removes itself (only itself: the object it tracks,
// an enemy or an objective, stays). Hiding the object hides the icon; clearing isActive does too.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace aegis {
class RectTransform;
}  // namespace aegis

namespace aegis::game {

class MapCanvasController;

class MapMarker : public Component {
public:
    std::shared_ptr<const Sprite> markerSprite;
    float markerSize = 6.5f;  // canvas units
    bool isActive = true;
    Ref<Image> markerImage;

    void show();
    void hide();
    bool isVisible() const;
    glm::vec3 getPosition() const;
    void setLocalPos(const glm::vec2& pos);
    void setOpacity(float opacity);
    Image* MarkerImage() const { return markerImage.get(); }

    void start() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    Ref<MapCanvasController> radar_;
    Ref<RectTransform> markerRect_;  // the icon's, found once: the radar places it every frame
};

// Takes an object off the radar and the level maps for good, as when an enemy dies or an objective
// is done: its MapMarker and MapItem go, with their icons.
void removeFromMaps(const GameObject& tracked);

}  // namespace aegis::game
