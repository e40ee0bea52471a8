#pragma once
// Makes the user-interface components available to scene data under their names: Canvas,
// RectTransform, CanvasGroup, Image, Text, Button, Slider, Toggle, ToggleGroup (fields in
// docs/ui.md). Sprites load once installUi has put their loader on the assets.
namespace aegis {

class TypeRegistry;

void registerUiComponents(TypeRegistry& registry);

}  // namespace aegis
