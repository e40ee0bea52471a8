/*
 * Builds object trees from a stored prefab document, either in one go or a piece at a time. Both
 * ways share one coroutine, which the constructor's check and build() simply run to the end.
 */
#include "engine/data/json_prefab.h"

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"

namespace aegis {

JsonPrefab::JsonPrefab(std::string name, Json document, std::string label, const TypeRegistry& types,
                       AssetRegistry& assets, Check check)
    : document_(std::move(document)), label_(std::move(label)), types_(types), assets_(assets) {
    setAssetName(std::move(name));
    // Built once now so a bad prefab fails where it is loaded, not at its first instantiation.
    if (check == Check::Now) {
        Pieces pieces;
        // A failure is kept rather than thrown, so the object exists either way and loadStatus()
        // must be asked.
        loadStatus_ = buildPiecewise(pieces, nullptr).runToEnd(pieces).status();
    }
}

std::unique_ptr<GameObject> JsonPrefab::build() const {
    Pieces pieces;
    PrefabTree tree = buildPiecewise(pieces, nullptr).runToEnd(pieces);
    if (!tree) {
        Log::line("Prefab '", name(), "' was not built: ", tree.error());
        return nullptr;
    }
    return std::move(tree).value();
}

Piecewise<PrefabTree> JsonPrefab::buildPiecewise(Pieces& pieces, PrefabSource* source) const {
    if (building_) co_return Error{label_ + ": the prefab includes itself"};
    building_ = true;
    // Clears the flag however the coroutine ends, even if it is destroyed while suspended. It is
    // created after the test above, so a refused inner build leaves the outer one's flag set.
    struct Done {
        bool& building;
        ~Done() { building = false; }
    } done{building_};
    co_return co_await buildPrefabPiecewise(types_, assets_, document_, label_, pieces, source);
}

}  // namespace aegis
