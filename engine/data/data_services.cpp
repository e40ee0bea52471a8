#include <algorithm>

#include "engine/data/scene_loader.h"

namespace aegis {
namespace {

// Prefab names are paths below the prefabs folder ("weapons/Rifle"), never outside it.
std::string checkPrefabName(const std::string& name) {
    const std::filesystem::path path(name);
    const bool climbs = std::any_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
    if (name.empty() || path.is_absolute() || climbs)
        return "'" + name + "' is not a prefab name (a path below the prefabs folder)";
    return {};
}

std::shared_ptr<Prefab> loadPrefab(const std::string& name, AssetRegistry& assets, const TypeRegistry& types,
                                   std::string& error) {
    auto prefab = readPrefabFile(name, types, assets, JsonPrefab::Check::Now, error);
    if (!prefab) return nullptr;
    if (!prefab->loadError().empty()) {
        error = prefab->loadError();
        return nullptr;
    }
    return prefab;
}

}  // namespace

std::shared_ptr<JsonPrefab> readPrefabFile(const std::string& name, const TypeRegistry& types, AssetRegistry& assets,
                                           JsonPrefab::Check check, std::string& error) {
    error = checkPrefabName(name);
    if (!error.empty()) return nullptr;
    const auto file = assets.contentRoot() / "prefabs" / (name + ".json");
    auto document = readJsonFile(file, error);
    if (!document) return nullptr;
    return std::make_shared<JsonPrefab>(name, std::move(*document), file.string(), types, assets, check);
}

TypeRegistry& installDataServices(Engine& engine, const std::filesystem::path& contentRoot) {
    TypeRegistry& types = engine.install(std::make_unique<TypeRegistry>());
    AssetRegistry& assets = engine.install(std::make_unique<AssetRegistry>(contentRoot));
    assets.setLoader<Prefab>([&types](const std::string& name, AssetRegistry& registry, std::string& error) {
        return loadPrefab(name, registry, types, error);
    });
    engine.world().setCloner([&types, &assets](const GameObject& original) { return cloneObject(original, types, &assets); });
    return types;
}

}  // namespace aegis
