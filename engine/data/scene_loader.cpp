#include "engine/data/scene_loader.h"

#include <algorithm>
#include <exception>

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
    DocumentReader(const TypeRegistry& types, AssetRegistry& assets, std::string label)
        : types_(types), assets_(assets), label_(std::move(label)),
          fields_(&assets, [this](std::string_view path) { return findAmongRoots(path); }) {}
    DocumentReader(const DocumentReader&) = delete;
    DocumentReader& operator=(const DocumentReader&) = delete;

    std::string readScene(const Json& document) {
        return guarded([&]() -> std::string {
            if (!document.is_object())
                return fail("", "expected a scene object with an \"objects\" list, got " + describeJson(document));
            if (auto reason = unknownKey(document, sceneKeys); !reason.empty()) return fail("", reason);
            const Json* objects = member(document, "objects");
            if (!objects) return fail("", "has no \"objects\" list");
            if (!objects->is_array()) return fail("", "objects: expected a list, got " + describeJson(*objects));
            for (std::size_t i = 0; i < objects->size(); ++i)
                if (auto e = readObject((*objects)[i], nullptr, "objects item " + std::to_string(i), 0); !e.empty())
                    return e;
            return finish();
        });
    }

    std::string readPrefab(const Json& document) {
        return guarded([&]() -> std::string {
            if (auto e = readObject(document, nullptr, "", 0); !e.empty()) return e;
            return finish();
        });
    }

    std::vector<std::unique_ptr<GameObject>> takeRoots() { return std::move(roots_); }

private:
    // One object entry: a new object, or a prefab instance, placed under `parent` or among the roots.
    std::string readObject(const Json& entry, GameObject* parent, const std::string& item, int depth) {
        const std::string parentPath = parent ? parent->path() : std::string();
        const auto entryFail = [&](const std::string& reason) {
            return fail(parentPath, item.empty() ? reason : item + ": " + reason);
        };
        if (!entry.is_object()) return entryFail("expected an object entry, got " + describeJson(entry));
        if (depth >= maxNesting) return entryFail("objects are nested more than " + std::to_string(maxNesting) + " deep");

        const Json* prefab = member(entry, "prefab");
        std::string name;
        if (const Json* given = member(entry, "name")) {
            if (auto e = FieldCodec<std::string>::read(*given, name, fields_); !e.empty()) return entryFail("name: " + e);
            if (auto e = checkName(name); !e.empty()) return entryFail("name: " + e);
        } else if (!prefab) {
            return entryFail("has no name");
        }
        const std::string shownName = !name.empty() ? name : prefab->is_string() ? prefab->get<std::string>() : "?";
        const std::string location = parentPath + "/" + shownName;
        if (auto e = unknownKey(entry, objectKeys); !e.empty()) return fail(location, e);
        if (!prefab && member(entry, "overrides")) return fail(location, "overrides: only prefab instances have overrides");

        std::unique_ptr<GameObject> made;
        if (prefab) {
            std::string reason;
            made = instantiate(*prefab, reason);
            if (!made) return fail(location, reason);
            if (!name.empty()) made->setName(name);
        } else {
            made = std::make_unique<GameObject>(name);
        }
        GameObject& object = parent ? parent->addChild(std::move(made)) : *roots_.emplace_back(std::move(made));

        if (auto e = readProperties(entry, object); !e.empty()) return e;
        // Overrides speak of what the prefab made, so they go before the entry's own additions.
        if (const Json* overrides = member(entry, "overrides"))
            if (auto e = readOverrides(*overrides, object); !e.empty()) return e;
        if (const Json* components = member(entry, "components"))
            if (auto e = readComponents(*components, object); !e.empty()) return e;
        if (const Json* children = member(entry, "children")) {
            if (!children->is_array()) return fail(object.path(), "children: expected a list, got " + describeJson(*children));
            for (std::size_t i = 0; i < children->size(); ++i)
                if (auto e = readObject((*children)[i], &object, "children item " + std::to_string(i), depth + 1); !e.empty())
                    return e;
        }
        return {};
    }

    std::unique_ptr<GameObject> instantiate(const Json& prefab, std::string& reason) {
        if (!prefab.is_string()) {
            reason = "prefab: expected a prefab name, got " + describeJson(prefab);
            return nullptr;
        }
        const std::string name = prefab.get<std::string>();
        const auto asset = assets_.get<Prefab>(name, &reason);
        if (!asset) {
            reason = "prefab '" + name + "': " + reason;
            return nullptr;
        }
        auto tree = asset->build();
        if (!tree) reason = "prefab '" + name + "' could not be built (the log says why)";
        return tree;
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

    // Loaders and prefabs of other kinds may throw; that is a load error, not a crash.
    template <class Step>
    std::string guarded(Step step) {
        try {
            return step();
        } catch (const std::exception& e) {
            return fail("", e.what());
        }
    }

    const TypeRegistry& types_;
    AssetRegistry& assets_;
    std::string label_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    FieldReader fields_;
};

}  // namespace

SceneBuild SceneLoader::loadSceneFile(const std::filesystem::path& file) const {
    std::string error;
    const auto document = readJsonFile(file, error);
    if (!document) return SceneBuild{{}, error};
    return loadScene(*document, file.string());
}

SceneBuild SceneLoader::loadScene(const Json& document, const std::string& label) const {
    DocumentReader reader(types_, assets_, label);
    SceneBuild build;
    build.error = reader.readScene(document);
    if (build.error.empty()) build.roots = reader.takeRoots();
    return build;
}

std::unique_ptr<GameObject> SceneLoader::buildPrefab(const Json& document, const std::string& label,
                                                     std::string& error) const {
    DocumentReader reader(types_, assets_, label);
    error = reader.readPrefab(document);
    if (!error.empty()) return nullptr;
    return std::move(reader.takeRoots().front());
}

}  // namespace aegis
