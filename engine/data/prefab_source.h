#pragma once
// The prefabs of one piecewise scene build. Those the assets hold already are built from there;
// one not loaded yet is read here and checked by its first build, a piece at a time like the rest,
// and only then added to the assets (so a bad prefab never gets in). It also counts the pieces a
// build will run through, for the build's progress.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/data/json_prefab.h"

namespace aegis {

class PrefabSource {
public:
    PrefabSource(const TypeRegistry& types, AssetRegistry& assets) : types_(types), assets_(assets) {}
    PrefabSource(const PrefabSource&) = delete;
    PrefabSource& operator=(const PrefabSource&) = delete;

    // The pieces reading this scene or prefab object entry takes, prefabs it instantiates included.
    std::size_t piecesOf(const Json& entry);
    // A new tree of the prefab of that name, or the error.
    Piecewise<PrefabTree> instantiate(std::string name, Pieces& pieces);

private:
    // The prefab's document holder: from the assets, or read for this build.
    Result<std::shared_ptr<const Prefab>> find(const std::string& name);
    std::size_t piecesOfPrefab(const std::string& name);

    const TypeRegistry& types_;
    AssetRegistry& assets_;
    std::map<std::string, std::shared_ptr<const JsonPrefab>> unchecked_;
    std::map<std::string, std::size_t> counted_;
    std::vector<std::string> counting_;  // a prefab that includes itself is counted once
};

}  // namespace aegis
