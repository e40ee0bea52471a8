#pragma once
// Makes the level maps available to scene data: "MapCanvas" (fields "areaMin", "areaMax";
// operations "show", "hide") and "MapItem" (fields "iconSprite", "iconColor", "iconSize",
// "rotateIcon"; operation "creaateIconOnMap"). See docs/joystick-and-minimap.md.
namespace aegis {

class TypeRegistry;

void registerMinimapComponents(TypeRegistry& registry);

}  // namespace aegis
