#pragma once
// A component of another object that a component reads every frame, fetched on first use and kept
// while it lives on that object: a frame does not search the object's components again.
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"

namespace aegis {

template <class T>
T* cachedComponent(Ref<T>& cache, const GameObject& owner) {
    const T* kept = cache.get();
    if (!kept || &kept->gameObject() != &owner) cache = owner.getComponent<T>();
    return cache.get();
}

}  // namespace aegis
