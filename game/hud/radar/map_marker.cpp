/*
 * Creates a tracked object's radar icon, keeps it up to date and removes it again. The start
 * method needs a radar with a marker group and otherwise destroys the marker, so the later methods
 * all allow for an empty markerImage. Each frame the marker hands itself to the radar's checkIn,
 * which calls back into show, hide, setLocalPos and setOpacity. Visibility is not stored apart: it
 * is the active flag of the icon's object.
 */
#include "game/hud/radar/map_marker.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/packages/minimap/map_item.h"
#include "engine/ui/rect_transform.h"
#include "game/hud/radar/cached_rect.h"
#include "game/hud/radar/map_canvas_controller.h"

namespace aegis::game {

void MapMarker::start() {
    if (!markerSprite) Log::line(" Please, specify the marker sprite.");
    MapCanvasController* radar = MapCanvasController::Instance(world());
    game::MarkerGroup* group = radar ? radar->MarkerGroup() : nullptr;
    if (!group) {
        world().destroy(*this);
        return;
    }
    // Kept only once the group is known, so a marker about to be destroyed never reaches checkIn.
    radar_ = radar;
    GameObject& icon = world().createObject("Marker", &group->gameObject());
    auto& rect = icon.addComponent<RectTransform>();
    // Both anchors sit at the parent's centre, so the offsets that setLocalPos writes are measured
    // from the middle of the marker group.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.anchoredPosition = {0.0f, 0.0f};
    // The size is read once here, while checkIn reads markerSize every frame for the inset at the
    // rim.
    rect.sizeDelta = {markerSize, markerSize};
    icon.setLocalScale(glm::vec3(1.0f));
    auto& image = icon.addComponent<Image>();
    image.sprite = markerSprite;
    image.raycastTarget = false;  // a press on the radar is a look drag, not a press on an icon
    markerImage = &image;
    // Starts hidden, so the icon does not show in the middle before checkIn has placed it.
    hide();
}

void MapMarker::lateUpdate() {
    // Runs before the turn below, because checkIn may show the icon in this very frame.
    if (MapCanvasController* radar = radar_.get()) radar->checkIn(*this);
    // Upright whatever the map's turn; a hidden icon is turned the frame it shows.
    if (Image* image = markerImage.get(); image && image->gameObject().activeSelf())
        image->gameObject().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void MapMarker::onDisable() {
    // A hidden object is not on the radar; the radar shows the icon again once the object is back.
    hide();
}

void MapMarker::onDestroy() {
    // The whole icon object goes, not just its Image, since start created it for this marker
    // alone. A marker that found no radar has no icon and skips this.
    if (Image* image = markerImage.get()) world().destroy(image->gameObject());
    markerImage.reset();
}

void MapMarker::show() {
    if (Image* image = markerImage.get()) image->gameObject().setActive(true);
}

void MapMarker::hide() {
    if (Image* image = markerImage.get()) image->gameObject().setActive(false);
}

bool MapMarker::isVisible() const {
    const Image* image = markerImage.get();
    return image && image->gameObject().activeSelf();
}

glm::vec3 MapMarker::getPosition() const { return gameObject().position(); }

void MapMarker::setLocalPos(const glm::vec2& pos) {
    if (Image* image = markerImage.get())
        if (RectTransform* rect = cachedRect(markerRect_, image->gameObject())) rect->anchoredPosition = pos;
}

void MapMarker::setOpacity(float opacity) {
    // The colour is replaced as a whole: the sprite is drawn untinted and only its alpha varies.
    if (Image* image = markerImage.get()) image->color = glm::vec4(1.0f, 1.0f, 1.0f, opacity);
}

void removeFromMaps(const GameObject& tracked) {
    World* world = tracked.world();
    // An object that belongs to no world has nothing to destroy its components with, so it is left
    // as it is.
    if (!world) return;
    if (auto* marker = tracked.getComponent<MapMarker>()) world->destroy(*marker);
    if (auto* item = tracked.getComponent<MapItem>()) world->destroy(*item);
}

}  // namespace aegis::game
