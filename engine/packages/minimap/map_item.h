#pragma once
// Something the level maps show (an enemy, an objective): once asked with creaateIconOnMap, it
// keeps an icon on the active map, an Image element under the map placed where the item is, every
// frame, and turned with the item's heading when rotateIcon is set. Hiding or destroying the item
// removes the icon; an item shown again after it was asked gets its icon back, and so does one that
// asked while no map was shown once a map is. The icon stays on the map it was put on; asking again
// moves it to the map active then.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"
#include "engine/ui/sprite.h"

namespace aegis {

class MapCanvas;
class RectTransform;

class MapItem : public Component {
public:
    std::shared_ptr<const Sprite> iconSprite;
    glm::vec4 iconColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Canvas units.
    glm::vec2 iconSize{24.0f, 24.0f};
    bool rotateIcon = false;

    // Puts the icon on the active map (spelled as the mission code and scene data call it). With no
    // map shown it logs and waits to be asked again; a hidden item gets its icon when it is shown.
    void creaateIconOnMap();

    GameObject* icon() const { return icon_.get(); }
    // A map has just been shown: an item that asked while no map was shown puts its icon there.
    void mapShown();

    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void placeIcon();
    void createIcon(MapCanvas& map);
    void refreshIcon();
    void removeIcon();

    bool wanted_ = false;
    Ref<GameObject> icon_;
    Ref<RectTransform> iconRect_;  // found once: icons move every frame
    Ref<MapCanvas> map_;
};

}  // namespace aegis
