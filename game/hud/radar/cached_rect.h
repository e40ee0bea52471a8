#pragma once
// The radar's parts each keep their own rectangle, fetched on first use.
#include "engine/core/cached_component.h"
#include "engine/ui/rect_transform.h"

namespace aegis::game {

inline RectTransform* cachedRect(Ref<RectTransform>& cache, const GameObject& owner) {
    return cachedComponent(cache, owner);
}

}  // namespace aegis::game
