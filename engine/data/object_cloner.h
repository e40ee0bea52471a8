#pragma once
// Copies of object trees made through the registry.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/data/asset_registry.h"
#include "engine/data/type_registry.h"

namespace aegis {

// A copy of an object tree: registered fields are copied, references into the copied tree point into
// the copy, other references stay as they are.
std::unique_ptr<GameObject> cloneObject(const GameObject& original, const TypeRegistry& types, AssetRegistry* assets);

}  // namespace aegis
