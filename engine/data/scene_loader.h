#pragma once
// Scenes and prefabs from JSON (the format is described in docs/scene-format.md). Bad data is an
// error naming the file, the object path and the field, and nothing of that scene is loaded.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"
#include "engine/data/asset_registry.h"
#include "engine/data/field_codec.h"
#include "engine/data/piecewise.h"
#include "engine/data/type_registry.h"

namespace aegis {

// A JSON file's document, or nothing with `error` filled: "FILE: reason", with the line and column
// of malformed JSON.
std::optional<Json> readJsonFile(const std::filesystem::path& file, std::string& error);
std::optional<Json> parseJson(const std::string& text, const std::string& label, std::string& error);
// The first key of the JSON object `entry` that is none of `allowed`, as an error naming the allowed
// ones; "" when every key is known (files reject unknown keys: they are typos).
std::string unknownKey(const Json& entry, std::span<const std::string_view> allowed);

// Reference paths: absolute ("/Root/Child") or relative to an object (".", "./Child", "../Sibling",
// "Child/Grandchild").
bool isAbsolutePath(std::string_view path);
// The object a relative path names seen from `from`; null when there is none.
GameObject* findRelative(const GameObject& from, std::string_view path);

// Reads component fields of one tree of objects: relative paths start at the object being read,
// absolute ones go to `findAbsolute`; references are resolved by finish(), once every object exists.
// Errors read "/Object/Path: Type.field: reason".
class FieldReader : public ReadContext {
public:
    using AbsoluteLookup = std::function<GameObject*(std::string_view path)>;
    FieldReader(AssetRegistry* assets, AbsoluteLookup findAbsolute)
        : assets_(assets), findAbsolute_(std::move(findAbsolute)) {}

    // Reads one field of a component attached to its object; "" or the error.
    std::string read(Component& component, const ComponentTypeInfo& type, const FieldInfo& field, const Json& value);
    // Runs `type`'s check of `component` with the fixups, once every object exists.
    void deferCheck(Component& component, const ComponentTypeInfo& type);
    // Runs every deferred fixup; "" or the first error.
    std::string finish();

    GameObject* resolveObject(const std::string& path) override;
    GameObject* currentObject() override { return site_.object; }
    AssetRegistry* assets() override { return assets_; }
    void defer(std::function<std::string()> fixup) override;

private:
    struct Site {
        GameObject* object = nullptr;
        const ComponentTypeInfo* type = nullptr;
        const FieldInfo* field = nullptr;
    };
    struct Fixup {
        std::function<std::string()> run;
        Site site;
    };
    std::string failure(const std::string& reason) const;
    template <class Step>
    std::string guarded(const Step& step) const;

    AssetRegistry* assets_;
    AbsoluteLookup findAbsolute_;
    Site site_;
    std::vector<Fixup> fixups_;
};

// A prefab's built tree, or why there is none.
struct PrefabTree {
    std::unique_ptr<GameObject> root;
    std::string error;
};

class JsonPrefab;

// The prefabs of one piecewise scene build. Those the assets hold already are built from there;
// one not loaded yet is read here and checked by its first build, a piece at a time like the rest,
// and only then added to the assets (so a bad prefab never gets in). It also counts the pieces a
// build will run through, for the build's progress.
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
    // The prefab's document holder: from the assets, or read for this build; null with `error`.
    std::shared_ptr<const Prefab> find(const std::string& name, std::string& error);
    std::size_t piecesOfPrefab(const std::string& name);

    const TypeRegistry& types_;
    AssetRegistry& assets_;
    std::map<std::string, std::shared_ptr<const JsonPrefab>> unchecked_;
    std::map<std::string, std::size_t> counted_;
    std::vector<std::string> counting_;  // a prefab that includes itself is counted once
};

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
    // One object tree from a prefab document; null with `error` filled on bad data.
    std::unique_ptr<GameObject> buildPrefab(const Json& document, const std::string& label, std::string& error) const;

private:
    const TypeRegistry& types_;
    AssetRegistry& assets_;
};

// A prefab asset: its document is read once and checked by building it; each instantiation builds anew.
class JsonPrefab : public Prefab, public Asset {
public:
    // Checked: built once now. Unchecked: the first build is the check (a piecewise scene build).
    enum class Check { Now, ByFirstBuild };
    JsonPrefab(std::string name, Json document, std::string label, const TypeRegistry& types, AssetRegistry& assets,
               Check check = Check::Now);
    const std::string& name() const override { return assetName(); }
    std::unique_ptr<GameObject> build() const override;
    // The same a piece at a time; what went wrong is in the tree's error rather than the log.
    Piecewise<PrefabTree> buildPiecewise(Pieces& pieces, PrefabSource* source) const;
    // Why the document did not build when it was loaded; empty for a good prefab.
    const std::string& loadError() const { return loadError_; }
    const Json& document() const { return document_; }

private:

    Json document_;
    std::string label_;
    const TypeRegistry& types_;
    AssetRegistry& assets_;
    std::string loadError_;
    mutable bool building_ = false;  // meeting itself while it builds means it includes itself
};

// A copy of an object tree made through the registry: registered fields are copied, references
// into the copied tree point into the copy, other references stay as they are.
std::unique_ptr<GameObject> cloneObject(const GameObject& original, const TypeRegistry& types, AssetRegistry* assets);

// The path a reference is written as: "/Root/Child".
class PathWriter : public WriteContext {
public:
    std::string pathOf(const GameObject& object) override { return object.path(); }
};

// A prefab's file below "<contentRoot>/prefabs", read but not built; null with `error` filled.
std::shared_ptr<JsonPrefab> readPrefabFile(const std::string& name, const TypeRegistry& types, AssetRegistry& assets,
                                           JsonPrefab::Check check, std::string& error);

// Puts the registry and the assets of `contentRoot` into the engine as services, with prefabs
// loadable by name from "<contentRoot>/prefabs/<name>.json" and object copies made by cloneObject.
// Returns the registry so component types can be added.
TypeRegistry& installDataServices(Engine& engine, const std::filesystem::path& contentRoot);

// Registers every scene of the manifest ("<contentRoot>/scenes.json") with the engine's scene
// manager. False with `error` filled when the manifest cannot be read.
bool registerContentScenes(Engine& engine, const std::filesystem::path& contentRoot, std::string& error);

}  // namespace aegis
