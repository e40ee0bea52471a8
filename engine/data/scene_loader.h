#pragma once
// Scenes and prefabs from JSON (the format is described in docs/scene-format.md). Bad data is an
// error naming the file, the object path and the field, and nothing of that scene is loaded.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/result.h"
#include "engine/core/scene_manager.h"
#include "engine/data/asset_registry.h"
#include "engine/data/field_codec.h"
#include "engine/data/json_prefab.h"
#include "engine/data/piecewise.h"
#include "engine/data/type_registry.h"

namespace aegis {

class PrefabSource;

// Reading a scene or prefab document a piece (an object entry) at a time; `source` null takes
// prefabs straight from the assets. SceneLoader's calls run these to the end at once.
Piecewise<SceneBuild> buildScenePiecewise(const TypeRegistry& types, AssetRegistry& assets, const Json& document,
                                          std::string label, Pieces& pieces, PrefabSource* source);
Piecewise<PrefabTree> buildPrefabPiecewise(const TypeRegistry& types, AssetRegistry& assets, const Json& document,
                                           std::string label, Pieces& pieces, PrefabSource* source);

class SceneLoader {
public:
    SceneLoader(const TypeRegistry& types, AssetRegistry& assets) : types_(types), assets_(assets) {}

    // A scene file's root objects, or an error (and no objects).
    SceneBuild loadSceneFile(const std::filesystem::path& file) const;
    // The same from a parsed document; `label` names it in errors.
    SceneBuild loadScene(const Json& document, const std::string& label) const;
    // One object tree from a prefab document, or why the data is bad.
    PrefabTree buildPrefab(const Json& document, const std::string& label) const;

private:
    const TypeRegistry& types_;
    AssetRegistry& assets_;
};

}  // namespace aegis
