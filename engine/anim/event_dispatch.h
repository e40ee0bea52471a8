#pragma once
// Calling the operations animation events name, on the components of the animated object.
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/once_log.h"
#include "engine/core/component.h"
#include "engine/data/type_registry.h"

namespace aegis {

// Runs each event's operation through the registry on the component of its type on `source`'s
// object, in order, stopping if a call destroys `source`. What cannot be called is logged once per
// component and operation.
void dispatchAnimationEvents(const Component& source, const TypeRegistry* types,
                             const std::vector<const AnimationEvent*>& events, OnceLog& problems);

}  // namespace aegis
