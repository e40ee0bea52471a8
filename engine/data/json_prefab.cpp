#include "engine/core/log.h"
#include "engine/data/scene_loader.h"

namespace aegis {

JsonPrefab::JsonPrefab(std::string name, Json document, std::string label, const TypeRegistry& types,
                       AssetRegistry& assets)
    : document_(std::move(document)), label_(std::move(label)), types_(types), assets_(assets) {
    setAssetName(std::move(name));
    // Built once now so a bad prefab fails where it is loaded, not at its first instantiation.
    buildTree(loadError_);
}

std::unique_ptr<GameObject> JsonPrefab::build() const {
    std::string error;
    auto tree = buildTree(error);
    if (!tree) Log::line("Prefab '", name(), "' was not built: ", error);
    return tree;
}

std::unique_ptr<GameObject> JsonPrefab::buildTree(std::string& error) const {
    if (building_) {
        error = label_ + ": the prefab includes itself";
        return nullptr;
    }
    building_ = true;
    struct Done {
        bool& building;
        ~Done() { building = false; }
    } done{building_};
    return SceneLoader(types_, assets_).buildPrefab(document_, label_, error);
}

}  // namespace aegis
