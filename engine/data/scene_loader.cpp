#include "engine/data/scene_loader.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"

namespace aegis {
namespace {

// Deeper trees are taken for bad data rather than risk the reader's stack.
constexpr int maxNesting = 256;

constexpr std::string_view sceneKeys[] = {"objects"};
constexpr std::string_view objectKeys[] = {"name",     "prefab",   "tag",   "layer",      "active",   "survivesLoads",
                                           "position", "rotation", "scale", "components", "children", "overrides"};
constexpr std::string_view componentKeys[] = {"type", "enabled", "fields"};
constexpr std::string_view overrideKeys[] = {"path", "type", "enabled", "fields"};

const Json* member(const Json& entry, std::string_view key) {
    const auto it = entry.find(key);
    return it == entry.end() ? nullptr : &*it;
}

// Names are path segments, so some strings cannot be names.
std::string checkName(const std::string& name) {
    if (name.empty()) return "must not be empty";
    if (name.find('/') != std::string::npos) return "must not contain '/' ('" + name + "')";
    if (name == "." || name == "..") return "'" + name + "' stands for a path, not a name";
    return {};
}

std::string fieldList(const ComponentTypeInfo& type) {
    if (type.fields.empty()) return type.name + " has no fields";
    std::string names;
    for (const auto& field : type.fields) names += (names.empty() ? "" : ", ") + field.name;
    return type.name + " has " + names;
}

// Reads one scene or prefab document into detached objects. The first error stops it.
class DocumentReader {
public:
    DocumentReader(const TypeRegistry& types, AssetRegistry& assets, std::string label, Pieces& pieces,
                   PrefabSource* source)
        : types_(types), assets_(assets), label_(std::move(label)), pieces_(pieces), source_(source),
          fields_(&assets, [this](std::string_view path) { return findAmongRoots(path); }) {}
    DocumentReader(const DocumentReader&) = delete;
    DocumentReader& operator=(const DocumentReader&) = delete;

    Piecewise<std::string> readScene(const Json& document) {
        try {
            if (!document.is_object())
                co_return fail("", "expected a scene object with an \"objects\" list, got " + describeJson(document));
            if (auto reason = unknownKey(document, sceneKeys); !reason.empty()) co_return fail("", reason);
            const Json* objects = member(document, "objects");
            if (!objects) co_return fail("", "has no \"objects\" list");
            if (!objects->is_array()) co_return fail("", "objects: expected a list, got " + describeJson(*objects));
            for (std::size_t i = 0; i < objects->size(); ++i)
                if (auto e = co_await readObject((*objects)[i], nullptr, "objects item " + std::to_string(i), 0); !e.empty())
                    co_return e;
            co_return finish();
        } catch (const std::exception& e) {
            // Loaders and prefabs of other kinds may throw; that is a load error, not a crash.
            co_return fail("", e.what());
        }
    }

    Piecewise<std::string> readPrefab(const Json& document) {
        try {
            if (auto e = co_await readObject(document, nullptr, "", 0); !e.empty()) co_return e;
            co_return finish();
        } catch (const std::exception& e) {
            co_return fail("", e.what());
        }
    }

    std::vector<std::unique_ptr<GameObject>> takeRoots() { return std::move(roots_); }

private:
    // One object entry: a new object, or a prefab instance, placed under `parent` or among the roots.
    // Each entry is one piece of a piecewise build. `item` is taken by value: it outlives a pause.
    Piecewise<std::string> readObject(const Json& entry, GameObject* parent, std::string item, int depth) {
        const std::string parentPath = parent ? parent->path() : std::string();
        const auto entryFail = [&](const std::string& reason) {
            return fail(parentPath, item.empty() ? reason : item + ": " + reason);
        };
        if (!entry.is_object()) co_return entryFail("expected an object entry, got " + describeJson(entry));
        if (depth >= maxNesting)
            co_return entryFail("objects are nested more than " + std::to_string(maxNesting) + " deep");

        const Json* prefab = member(entry, "prefab");
        std::string name;
        if (const Json* given = member(entry, "name")) {
            if (auto e = FieldCodec<std::string>::read(*given, name, fields_); !e.empty()) co_return entryFail("name: " + e);
            if (auto e = checkName(name); !e.empty()) co_return entryFail("name: " + e);
        } else if (!prefab) {
            co_return entryFail("has no name");
        }
        const std::string shownName = !name.empty() ? name : prefab->is_string() ? prefab->get<std::string>() : "?";
        const std::string location = parentPath + "/" + shownName;
        if (auto e = unknownKey(entry, objectKeys); !e.empty()) co_return fail(location, e);
        if (!prefab && member(entry, "overrides")) co_return fail(location, "overrides: only prefab instances have overrides");

        std::unique_ptr<GameObject> made;
        if (prefab) {
            PrefabTree tree = co_await instantiate(*prefab);
            if (!tree.root) co_return fail(location, tree.error);
            made = std::move(tree.root);
            if (!name.empty()) made->setName(name);
        } else {
            made = std::make_unique<GameObject>(name);
        }
        GameObject& object = parent ? parent->addChild(std::move(made)) : *roots_.emplace_back(std::move(made));

        if (auto e = readProperties(entry, object); !e.empty()) co_return e;
        // Overrides speak of what the prefab made, so they go before the entry's own additions.
        if (const Json* overrides = member(entry, "overrides"))
            if (auto e = readOverrides(*overrides, object); !e.empty()) co_return e;
        if (const Json* components = member(entry, "components"))
            if (auto e = readComponents(*components, object); !e.empty()) co_return e;
        co_await pieces_.pieceDone();
        if (const Json* children = member(entry, "children")) {
            if (!children->is_array())
                co_return fail(object.path(), "children: expected a list, got " + describeJson(*children));
            for (std::size_t i = 0; i < children->size(); ++i)
                if (auto e = co_await readObject((*children)[i], &object, "children item " + std::to_string(i), depth + 1);
                    !e.empty())
                    co_return e;
        }
        co_return std::string();
    }

    Piecewise<PrefabTree> instantiate(const Json& prefab) {
        if (!prefab.is_string()) co_return PrefabTree{nullptr, "prefab: expected a prefab name, got " + describeJson(prefab)};
        const std::string name = prefab.get<std::string>();
        if (source_) co_return co_await source_->instantiate(name, pieces_);
        std::string reason;
        const auto asset = assets_.get<Prefab>(name, &reason);
        if (!asset) co_return PrefabTree{nullptr, "prefab '" + name + "': " + reason};
        if (const auto* json = dynamic_cast<const JsonPrefab*>(asset.get())) {
            PrefabTree tree = co_await json->buildPiecewise(pieces_, nullptr);
            if (!tree.root) Log::line("Prefab '", name, "' was not built: ", tree.error);
            co_return tree.root ? std::move(tree) : PrefabTree{nullptr, "prefab '" + name + "' could not be built (the log says why)"};
        }
        auto tree = asset->build();
        if (!tree) co_return PrefabTree{nullptr, "prefab '" + name + "' could not be built (the log says why)"};
        co_return PrefabTree{std::move(tree), {}};
    }

    // Name aside, what an entry says of its object; what it leaves out stays as it is.
    std::string readProperties(const Json& entry, GameObject& object) {
        std::string tag = object.tag();
        int layer = object.layer();
        bool active = object.activeSelf();
        bool survives = object.survivesLoads();
        glm::vec3 position = object.localPosition();
        glm::quat rotation = object.localRotation();
        glm::vec3 scale = object.localScale();
        for (const std::string& e : {readKey(entry, "tag", tag), readKey(entry, "layer", layer),
                                     readKey(entry, "active", active), readKey(entry, "survivesLoads", survives),
                                     readKey(entry, "position", position), readKey(entry, "rotation", rotation),
                                     readKey(entry, "scale", scale)})
            if (!e.empty()) return fail(object.path(), e);
        if (layer < 0 || layer > 31) return fail(object.path(), "layer: expected 0 to 31, got " + std::to_string(layer));
        if (survives && object.parent()) return fail(object.path(), "survivesLoads: only root objects survive loads");

        object.setTag(tag);
        object.setLayer(layer);
        object.setActive(active);
        if (survives) object.markSurvivesLoads();
        object.setLocalPosition(position);
        object.setLocalRotation(rotation);
        object.setLocalScale(scale);
        return {};
    }

    std::string readComponents(const Json& list, GameObject& object) {
        if (!list.is_array()) return fail(object.path(), "components: expected a list, got " + describeJson(list));
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string reason;
            const ComponentTypeInfo* type = entryType(list[i], componentKeys, "components item " + std::to_string(i), reason);
            if (!type) return fail(object.path(), reason);
            Component& component = object.addComponent(type->create());
            if (auto e = configure(component, *type, list[i]); !e.empty()) return e;
            fields_.deferCheck(component, *type);
        }
        return {};
    }

    std::string readOverrides(const Json& list, GameObject& instance) {
        if (!list.is_array()) return fail(instance.path(), "overrides: expected a list, got " + describeJson(list));
        std::vector<const Component*> overridden;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string item = "overrides item " + std::to_string(i);
            std::string reason;
            const ComponentTypeInfo* type = entryType(list[i], overrideKeys, item, reason);
            if (!type) return fail(instance.path(), reason);
            std::string path = ".";
            if (auto e = readKey(list[i], "path", path); !e.empty()) return fail(instance.path(), item + ": " + e);
            GameObject* target = findRelative(instance, path);
            if (!target || (target != &instance && !target->isChildOf(instance)))
                return fail(instance.path(), item + ": path '" + path +
                                                 "' names no object of the prefab (paths start at the instance: '.', './Child')");
            Component* component = types_.componentOn(*target, type->name);
            if (!component) return fail(target->path(), item + ": has no " + type->name + " to override");
            if (std::find(overridden.begin(), overridden.end(), component) != overridden.end())
                return fail(target->path(), item + ": " + type->name + " is overridden twice (give its fields in one override)");
            overridden.push_back(component);
            if (auto e = configure(*component, *type, list[i]); !e.empty()) return e;
            // What the component needs may hang on the fields the instance changed.
            fields_.deferCheck(*component, *type);
        }
        return {};
    }

    // The registered type a component or override entry names, its keys checked; null with `reason`.
    const ComponentTypeInfo* entryType(const Json& entry, std::span<const std::string_view> keys,
                                       const std::string& item, std::string& reason) const {
        if (!entry.is_object()) {
            reason = item + ": expected a component entry, got " + describeJson(entry);
            return nullptr;
        }
        const Json* type = member(entry, "type");
        if (!type || !type->is_string()) {
            reason = item + ": type: expected a component type name, got " + (type ? describeJson(*type) : "nothing");
            return nullptr;
        }
        const ComponentTypeInfo* info = types_.find(type->get<std::string>());
        if (!info) {
            reason = "unknown component type '" + type->get<std::string>() + "'";
            return nullptr;
        }
        if (auto e = unknownKey(entry, keys); !e.empty()) {
            reason = info->name + ": " + e;
            return nullptr;
        }
        return info;
    }

    // The entry's enabled flag and fields, onto a component attached to its object.
    std::string configure(Component& component, const ComponentTypeInfo& type, const Json& entry) {
        const std::string owner = component.gameObject().path();
        bool enabled = component.enabled();
        if (auto e = readKey(entry, "enabled", enabled); !e.empty()) return fail(owner, type.name + "." + e);
        component.setEnabled(enabled);
        const Json* fields = member(entry, "fields");
        if (!fields) return {};
        if (!fields->is_object())
            return fail(owner, type.name + ".fields: expected an object of field values, got " + describeJson(*fields));
        for (const auto& item : fields->items()) {
            const FieldInfo* field = type.field(item.key());
            if (!field) return fail(owner, type.name + "." + item.key() + ": unknown field (" + fieldList(type) + ")");
            if (auto e = fields_.read(component, type, *field, item.value()); !e.empty()) return fail("", e);
        }
        return {};
    }

    template <class T>
    std::string readKey(const Json& entry, std::string_view key, T& value) {
        const Json* given = member(entry, key);
        if (!given) return {};
        std::string e = FieldCodec<T>::read(*given, value, fields_);
        return e.empty() ? e : std::string(key) + ": " + e;
    }

    std::string finish() {
        if (auto e = fields_.finish(); !e.empty()) return fail("", e);
        return {};
    }

    GameObject* findAmongRoots(std::string_view path) const {
        path.remove_prefix(1);
        const auto slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (const auto& root : roots_) {
            if (root->name() != rootName) continue;
            if (GameObject* found = rest.empty() ? root.get() : findRelative(*root, rest)) return found;
        }
        return nullptr;
    }

    // "FILE: /Object/Path: reason", or "FILE: reason" without a location.
    std::string fail(const std::string& location, const std::string& reason) const {
        return label_ + ": " + (location.empty() ? reason : location + ": " + reason);
    }

    const TypeRegistry& types_;
    AssetRegistry& assets_;
    std::string label_;
    Pieces& pieces_;
    PrefabSource* source_;  // prefabs of a piecewise scene build; null: straight from the assets
    std::vector<std::unique_ptr<GameObject>> roots_;
    FieldReader fields_;
};

}  // namespace

Piecewise<SceneBuild> buildScenePiecewise(const TypeRegistry& types, AssetRegistry& assets, const Json& document,
                                          std::string label, Pieces& pieces, PrefabSource* source) {
    DocumentReader reader(types, assets, std::move(label), pieces, source);
    SceneBuild build;
    build.error = co_await reader.readScene(document);
    if (build.error.empty()) build.roots = reader.takeRoots();
    co_return build;
}

Piecewise<PrefabTree> buildPrefabPiecewise(const TypeRegistry& types, AssetRegistry& assets, const Json& document,
                                           std::string label, Pieces& pieces, PrefabSource* source) {
    DocumentReader reader(types, assets, std::move(label), pieces, source);
    PrefabTree tree;
    tree.error = co_await reader.readPrefab(document);
    if (tree.error.empty()) tree.root = std::move(reader.takeRoots().front());
    co_return tree;
}

SceneBuild SceneLoader::loadSceneFile(const std::filesystem::path& file) const {
    std::string error;
    const auto document = readJsonFile(file, error);
    if (!document) return SceneBuild{{}, error};
    return loadScene(*document, file.string());
}

SceneBuild SceneLoader::loadScene(const Json& document, const std::string& label) const {
    Pieces pieces;
    return buildScenePiecewise(types_, assets_, document, label, pieces, nullptr).runToEnd(pieces);
}

std::unique_ptr<GameObject> SceneLoader::buildPrefab(const Json& document, const std::string& label,
                                                     std::string& error) const {
    Pieces pieces;
    PrefabTree tree = buildPrefabPiecewise(types_, assets_, document, label, pieces, nullptr).runToEnd(pieces);
    error = std::move(tree.error);
    return std::move(tree.root);
}

// --- the prefabs of a piecewise build ------------------------------------------------------------

std::shared_ptr<const Prefab> PrefabSource::find(const std::string& name, std::string& error) {
    if (auto held = assets_.loaded<Prefab>(name)) return held;
    if (auto it = unchecked_.find(name); it != unchecked_.end()) return it->second;
    auto read = readPrefabFile(name, types_, assets_, JsonPrefab::Check::ByFirstBuild, error);
    if (!read) return nullptr;
    return unchecked_[name] = std::move(read);
}

std::size_t PrefabSource::piecesOf(const Json& entry) {
    if (!entry.is_object()) return 1;
    std::size_t pieces = 1;
    if (const Json* prefab = member(entry, "prefab"); prefab && prefab->is_string())
        pieces += piecesOfPrefab(prefab->get<std::string>());
    if (const Json* children = member(entry, "children"); children && children->is_array())
        for (const Json& child : *children) pieces += piecesOf(child);
    return pieces;
}

std::size_t PrefabSource::piecesOfPrefab(const std::string& name) {
    if (auto it = counted_.find(name); it != counted_.end()) return it->second;
    if (std::find(counting_.begin(), counting_.end(), name) != counting_.end()) return 0;
    std::string error;
    const auto prefab = find(name, error);
    const auto* json = dynamic_cast<const JsonPrefab*>(prefab.get());
    if (!json) return 0;  // a prefab built in code, or one that cannot be read: no pieces
    counting_.push_back(name);
    const std::size_t pieces = piecesOf(json->document());
    counting_.pop_back();
    return counted_[name] = pieces;
}

Piecewise<PrefabTree> PrefabSource::instantiate(std::string name, Pieces& pieces) {
    std::string error;
    const auto prefab = find(name, error);
    if (!prefab) co_return PrefabTree{nullptr, "prefab '" + name + "': " + error};
    const auto* json = dynamic_cast<const JsonPrefab*>(prefab.get());
    if (!json) {
        auto tree = prefab->build();
        if (!tree) co_return PrefabTree{nullptr, "prefab '" + name + "' could not be built (the log says why)"};
        co_return PrefabTree{std::move(tree), {}};
    }
    PrefabTree tree = co_await json->buildPiecewise(pieces, this);
    const auto unchecked = unchecked_.find(name);
    if (unchecked != unchecked_.end()) {
        // Its first build was its check: a good prefab joins the assets, a bad one is a load error.
        if (tree.root) assets_.add<Prefab>(name, unchecked->second);
        unchecked_.erase(unchecked);
        if (!tree.root) co_return PrefabTree{nullptr, "prefab '" + name + "': " + tree.error};
        co_return tree;
    }
    if (!tree.root) co_return PrefabTree{nullptr, "prefab '" + name + "' could not be built: " + tree.error};
    co_return tree;
}

}  // namespace aegis
