/*
 * Connects the engine to the JSON prefabs of the content folder. Installation registers two
 * services and sets up two callbacks that capture them by reference: one loads a prefab by name,
 * the other copies objects. A prefab load checks the name, reads and parses the file, then builds
 * the prefab once, and the first step to fail supplies the error.
 */
#include "engine/data/data_services.h"

#include <algorithm>

#include "engine/data/json_file.h"
#include "engine/data/object_cloner.h"

namespace aegis {
namespace {

// Prefab names are paths below the prefabs folder ("weapons/Rifle"), never outside it.
Status checkPrefabName(const std::string& name) {
    const std::filesystem::path path(name);
    // Whole path parts are compared, so "weapons/../../x" is refused while "a..b" passes.
    const bool climbs = std::any_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
    if (name.empty() || path.is_absolute() || climbs)
        return Error{"'" + name + "' is not a prefab name (a path below the prefabs folder)"};
    return {};
}

Result<std::shared_ptr<Prefab>> loadPrefab(const std::string& name, AssetRegistry& assets, const TypeRegistry& types) {
    auto prefab = readPrefabFile(name, types, assets, JsonPrefab::Check::Now);
    if (!prefab) return Error{prefab.error()};
    // The constructor cannot return an error, so the outcome of its trial build is picked up here.
    if (const Status& built = (*prefab)->loadStatus(); !built) return Error{built.error()};
    return prefab;
}

}  // namespace

Result<std::shared_ptr<JsonPrefab>> readPrefabFile(const std::string& name, const TypeRegistry& types,
                                                   AssetRegistry& assets, JsonPrefab::Check check) {
    // Must come before the join below: appending an absolute path with / would discard the content
    // root.
    if (auto named = checkPrefabName(name); !named) return Error{named.error()};
    const auto file = assets.contentRoot() / "prefabs" / (name + ".json");
    auto document = readJsonFile(file);
    if (!document) return Error{document.error()};
    return std::make_shared<JsonPrefab>(name, std::move(document).value(), file.string(), types, assets, check);
}

TypeRegistry& installDataServices(Engine& engine, const std::filesystem::path& contentRoot) {
    TypeRegistry& types = engine.install(std::make_unique<TypeRegistry>());
    AssetRegistry& assets = engine.install(std::make_unique<AssetRegistry>(contentRoot));
    assets.setLoader<Prefab>(
        [&types](const std::string& name, AssetRegistry& registry) { return loadPrefab(name, registry, types); });
    engine.world().setCloner(
        [&types, &assets](const GameObject& original) { return cloneObject(original, types, &assets); });
    return types;
}

}  // namespace aegis
