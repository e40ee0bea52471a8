#include "engine/ui/register_ui_components.h"

#include "engine/data/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace aegis {

void registerUiComponents(TypeRegistry& registry) {
    registry.add<Image>("Image").field("fillAmount", &Image::fillAmount_).field("color", &Image::color);
    registry.add<Text>("Text").field("text", &Text::text).field("fontSize", &Text::fontSize).field("color", &Text::color);
}

}  // namespace aegis
