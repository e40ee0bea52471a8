/*
 * Registers the map and map item types with the fields and operations that scene data reaches by
 * name. The strings are the contract with that data, so the unusual spelling of "creaateIconOnMap"
 * must stay the same here as in the scenes that call it.
 */
#include "engine/packages/minimap/register_minimap_components.h"

#include "engine/data/type_registry.h"
#include "engine/packages/minimap/map_canvas.h"
#include "engine/packages/minimap/map_item.h"

namespace aegis {

void registerMinimapComponents(TypeRegistry& registry) {
    registry.add<MapCanvas>("MapCanvas")
        .field("areaMin", &MapCanvas::areaMin)
        .field("areaMax", &MapCanvas::areaMax)
        .operation("show", &MapCanvas::show)
        .operation("hide", &MapCanvas::hide);
    registry.add<MapItem>("MapItem")
        .field("iconSprite", &MapItem::iconSprite)
        .field("iconColor", &MapItem::iconColor)
        .field("iconSize", &MapItem::iconSize)
        .field("rotateIcon", &MapItem::rotateIcon)
        .operation("creaateIconOnMap", &MapItem::creaateIconOnMap);
}

}  // namespace aegis
