/*
 * Keeps one icon in step with its item. A request is remembered in wanted_, and placeIcon runs at
 * once or later, when the item is enabled or a map appears. Placing creates the icon or moves it
 * to the active map, and each late update then refreshes its anchor and turn.
 */
#include "engine/packages/minimap/map_item.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/packages/minimap/map_canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace aegis {

void MapItem::creaateIconOnMap() {
    wanted_ = true;
    if (isActiveAndEnabled()) placeIcon();
}

void MapItem::mapShown() {
    // An item that already has an icon keeps it on its present map.
    if (wanted_ && !icon_ && isActiveAndEnabled()) placeIcon();
}

void MapItem::onEnable() {
    if (wanted_) placeIcon();
}

void MapItem::lateUpdate() { refreshIcon(); }

void MapItem::onDisable() { removeIcon(); }

void MapItem::onDestroy() { removeIcon(); }

void MapItem::placeIcon() {
    MapCanvas* map = findActiveMap(world());
    if (!map) {
        Log::line("No map is shown to put the icon of '", gameObject().name(), "' on");
        return;
    }
    // Three cases: no icon yet, so one is created; an icon on another map, which is moved; or one
    // already here, which is only refreshed.
    if (GameObject* icon = icon_.get(); !icon)
        createIcon(*map);
    else if (map_.get() != map)
        icon->setParent(&map->gameObject(), false);
    // Set before refreshIcon, which does nothing without a map.
    map_ = map;
    refreshIcon();
}

void MapItem::createIcon(MapCanvas& map) {
    GameObject& icon = world().createObject(gameObject().name() + " icon", &map.gameObject());
    auto& rect = icon.addComponent<RectTransform>();
    rect.sizeDelta = iconSize;
    iconRect_ = &rect;
    auto& image = icon.addComponent<Image>();
    image.sprite = iconSprite;
    image.color = iconColor;
    image.raycastTarget = false;  // presses on the map go to the map, not to what it shows
    icon_ = &icon;
}

void MapItem::refreshIcon() {
    GameObject* icon = icon_.get();
    const MapCanvas* map = map_.get();
    if (!icon || !map) return;
    // Equal anchors pin the icon to one point of the map, given as fractions, so it stays right at
    // any map size.
    if (RectTransform* rect = iconRect_.get())
        rect->anchorMin = rect->anchorMax = map->toMapPoint(gameObject().position());
    if (rotateIcon)
        icon->setLocalRotation(
            glm::angleAxis(map->toMapAngle(gameObject().forward()) * math::Deg2Rad, glm::vec3(0.0f, 0.0f, 1.0f)));
}

// Leaves wanted_ set, so onEnable can put the icon back. A second call finds the references empty
// and does nothing.
void MapItem::removeIcon() {
    if (GameObject* icon = icon_.get()) world().destroy(*icon);
    icon_.reset();
    iconRect_.reset();
    map_.reset();
}

}  // namespace aegis
