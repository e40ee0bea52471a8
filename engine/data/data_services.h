#pragma once
// The data services of the engine: the type registry, the assets, prefabs loaded by name.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/result.h"
#include "engine/data/json_prefab.h"

namespace aegis {

// A prefab's file below "<contentRoot>/prefabs", read but not built.
Result<std::shared_ptr<JsonPrefab>> readPrefabFile(const std::string& name, const TypeRegistry& types,
                                                   AssetRegistry& assets, JsonPrefab::Check check);

// Puts the registry and the assets of `contentRoot` into the engine as services, with prefabs
// loadable by name from "<contentRoot>/prefabs/<name>.json" and object copies made by cloneObject.
// Returns the registry so component types can be added.
TypeRegistry& installDataServices(Engine& engine, const std::filesystem::path& contentRoot);

}  // namespace aegis
