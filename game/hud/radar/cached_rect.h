#pragma once
// The radar's parts each keep their own rectangle, fetched on first use.
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/ui/rect_transform.h"

namespace aegis::game {

inline RectTransform* cachedRect(Ref<RectTransform>& cache, const GameObject& owner) {
    if (!cache) cache = owner.getComponent<RectTransform>();
    return cache.get();
}

}  // namespace aegis::game
