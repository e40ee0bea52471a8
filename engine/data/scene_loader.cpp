/*
 * Builds detached object trees from scene and prefab JSON, or gives back the first error with the
 * place it was found. The builders near the end set up a DocumentReader for a document, which
 * walks its entries depth first: an object is made or instantiated, attached, given its
 * properties, overrides and components, and then its children are read. Field values go through
 * one shared FieldReader, whose finish() has to run after the last entry. The reading is a chain
 * of coroutines that can pause at object entries; the SceneLoader calls run that same chain
 * straight to its end.
 */
#include "engine/data/scene_loader.h"

#include <algorithm>
#include <exception>
#include <span>

#include "engine/core/log.h"
#include "engine/data/field_reader.h"
#include "engine/data/json_file.h"
#include "engine/data/prefab_source.h"
#include "engine/data/reference_path.h"

namespace aegis {
namespace {

// Deeper trees are taken for bad data rather than risk the reader's stack.
constexpr int maxNesting = 256;

// The keys checkKeys holds an entry against. A key that a function below starts to read has to be
// listed here as well.
constexpr std::string_view sceneKeys[] = {"objects"};
constexpr std::string_view objectKeys[] = {"name",     "prefab",   "tag",   "layer",      "active",   "survivesLoads",
                                           "position", "rotation", "scale", "components", "children", "overrides"};
constexpr std::string_view componentKeys[] = {"type", "enabled", "fields"};
constexpr std::string_view overrideKeys[] = {"path", "type", "enabled", "fields"};

// The pointer leads into `entry` itself, so it lasts no longer than the document. A key given as
// JSON null still yields a pointer; null means the key is absent.
const Json* member(const Json& entry, std::string_view key) {
    const auto it = entry.find(key);
    return it == entry.end() ? nullptr : &*it;
}

// Names are path segments, so some strings cannot be names.
Status checkName(const std::string& name) {
    if (name.empty()) return Error{"must not be empty"};
    // findRelative splits at '/', so a child named "a/b" would be sought as "b" under "a".
    if (name.find('/') != std::string::npos) return Error{"must not contain '/' ('" + name + "')"};
    // findRelative takes these as "stay here" and "go to the parent" before it compares child
    // names.
    if (name == "." || name == "..") return Error{"'" + name + "' stands for a path, not a name"};
    return {};
}

// Ends the unknown-field message with what could have been written, such as "Door has speed,
// angle".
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
        : types_(types),
          assets_(assets),
          label_(std::move(label)),
          pieces_(pieces),
          source_(source),
          fields_(&assets, [this](std::string_view path) { return findAmongRoots(path); }) {}
    // fields_ holds a callback bound to `this`; in a copy it would still search the roots of the
    // reader it was copied from.
    DocumentReader(const DocumentReader&) = delete;
    DocumentReader& operator=(const DocumentReader&) = delete;

    Piecewise<Status> readScene(const Json& document) {
        try {
            if (!document.is_object())
                co_return fail("", "expected a scene object with an \"objects\" list, got " + describeJson(document));
            if (auto keys = checkKeys(document, sceneKeys); !keys) co_return fail("", keys.error());
            const Json* objects = member(document, "objects");
            if (!objects) co_return fail("", "has no \"objects\" list");
            if (!objects->is_array()) co_return fail("", "objects: expected a list, got " + describeJson(*objects));
            for (std::size_t i = 0; i < objects->size(); ++i)
                if (auto read = co_await readObject((*objects)[i], nullptr, "objects item " + std::to_string(i), 0);
                    !read)
                    co_return read;
            // Comes after the last root, when the whole document is in place: a field may refer to
            // an object listed further down.
            co_return finish();
        } catch (const std::exception& e) {
            // Loaders and prefabs of other kinds may throw; that is a load error, not a crash.
            co_return fail("", e.what());
        }
    }

    // A prefab document is itself one object entry, so it is read as a root with no item name to
    // show. Success therefore leaves exactly one root.
    Piecewise<Status> readPrefab(const Json& document) {
        try {
            if (auto read = co_await readObject(document, nullptr, "", 0); !read) co_return read;
            co_return finish();
        } catch (const std::exception& e) {
            co_return fail("", e.what());
        }
    }

    // Hands over ownership and leaves the reader without its roots, so it is called once, after a
    // successful read.
    SceneRoots takeRoots() { return std::move(roots_); }

private:
    // One object entry: a new object, or a prefab instance, placed under `parent` or among the roots.
    // Each entry is one piece of a piecewise build. `item` is taken by value: it outlives a pause.
    Piecewise<Status> readObject(const Json& entry, GameObject* parent, std::string item, int depth) {
        // Empty for a root, which makes its location "/Name"; under "/Yard" a child "Gate" gets
        // "/Yard/Gate".
        const std::string parentPath = parent ? parent->path() : std::string();
        // For faults found before the entry has a name to show: it is pointed out by its parent
        // and position, as in "FILE: /Yard: children item 2: has no name". Positions count from 0.
        const auto entryFail = [&](const std::string& reason) {
            return fail(parentPath, item.empty() ? reason : item + ": " + reason);
        };
        if (!entry.is_object()) co_return entryFail("expected an object entry, got " + describeJson(entry));
        // Roots have depth 0, so 0 to 255 pass and 256 is refused.
        if (depth >= maxNesting)
            co_return entryFail("objects are nested more than " + std::to_string(maxNesting) + " deep");

        const Json* prefab = member(entry, "prefab");
        std::string name;
        if (const Json* given = member(entry, "name")) {
            if (auto read = FieldCodec<std::string>::read(*given, name, fields_); !read)
                co_return entryFail("name: " + read.error());
            if (auto named = checkName(name); !named) co_return entryFail("name: " + named.error());
        } else if (!prefab) {
            // An instance may leave its name out and keeps the one its prefab gave it; a plain
            // object has nothing to fall back on.
            co_return entryFail("has no name");
        }
        // Used in messages, not given to the object. An empty name here means no name was given,
        // since checkName refuses empty ones, and then `prefab` is not null. "?" stands in for a
        // prefab that is not a string, which instantiate reports below.
        const std::string shownName = !name.empty() ? name : prefab->is_string() ? prefab->get<std::string>() : "?";
        const std::string location = parentPath + "/" + shownName;
        if (auto keys = checkKeys(entry, objectKeys); !keys) co_return fail(location, keys.error());
        if (!prefab && member(entry, "overrides"))
            co_return fail(location, "overrides: only prefab instances have overrides");

        std::unique_ptr<GameObject> made;
        if (prefab) {
            PrefabTree tree = co_await instantiate(*prefab);
            if (!tree) co_return fail(location, tree.error());
            made = std::move(tree).value();
            if (!name.empty()) made->setName(name);
        } else {
            made = std::make_unique<GameObject>(name);
        }
        // Attached before it is filled in, because path() in later errors and the parent test for
        // survivesLoads depend on its place. The reference stays valid when roots_ grows: the
        // vector moves the owning pointers, not the objects.
        GameObject& object = parent ? parent->addChild(std::move(made)) : *roots_.emplace_back(std::move(made));

        if (auto read = readProperties(entry, object); !read) co_return read;
        // Overrides speak of what the prefab made, so they go before the entry's own additions.
        if (const Json* overrides = member(entry, "overrides"))
            if (auto read = readOverrides(*overrides, object); !read) co_return read;
        if (const Json* components = member(entry, "components"))
            if (auto read = readComponents(*components, object); !read) co_return read;
        // Matches the one piece per entry that PrefabSource::piecesOf counts. A pause here leaves
        // the object attached with its own components done and this entry's children still to
        // come.
        co_await pieces_.pieceDone();
        if (const Json* children = member(entry, "children")) {
            if (!children->is_array())
                co_return fail(object.path(), "children: expected a list, got " + describeJson(*children));
            for (std::size_t i = 0; i < children->size(); ++i)
                if (auto read =
                        co_await readObject((*children)[i], &object, "children item " + std::to_string(i), depth + 1);
                    !read)
                    co_return read;
        }
        co_return Status();
    }

    // With a source, the source finds and builds the prefab; without one it comes from the assets,
    // where a JSON prefab is built within this job's pieces and one of another kind in a single
    // step. `name` and `asset` are locals of the coroutine, so they last through a pause.
    Piecewise<PrefabTree> instantiate(const Json& prefab) {
        if (!prefab.is_string()) co_return Error{"prefab: expected a prefab name, got " + describeJson(prefab)};
        const std::string name = prefab.get<std::string>();
        if (source_) co_return co_await source_->instantiate(name, pieces_);
        const auto asset = assets_.get<Prefab>(name);
        if (!asset) co_return Error{"prefab '" + name + "': " + asset.error()};
        if (const auto* json = dynamic_cast<const JsonPrefab*>(asset->get())) {
            PrefabTree tree = co_await json->buildPiecewise(pieces_, nullptr);
            if (tree) co_return std::move(tree);
            // The cause goes to the log and the caller gets the short message, the same text as
            // for a prefab of another kind below.
            Log::line("Prefab '", name, "' was not built: ", tree.error());
            co_return Error{"prefab '" + name + "' could not be built (the log says why)"};
        }
        auto tree = (*asset)->build();
        if (!tree) co_return Error{"prefab '" + name + "' could not be built (the log says why)"};
        co_return std::move(tree);
    }

    // Name aside, what an entry says of its object; what it leaves out stays as it is.
    Status readProperties(const Json& entry, GameObject& object) {
        // The locals start from the object's current values, which for an instance are the
        // prefab's. The setters run after all checks have passed, so a refused entry leaves these
        // properties untouched.
        std::string tag = object.tag();
        int layer = object.layer();
        bool active = object.activeSelf();
        bool survives = object.survivesLoads();
        glm::vec3 position = object.localPosition();
        glm::quat rotation = object.localRotation();
        glm::vec3 scale = object.localScale();
        // The list is evaluated in full, left to right, before the loop looks at it: with both tag
        // and scale wrong, tag is the one reported.
        for (const Status& read :
             {readKey(entry, "tag", tag), readKey(entry, "layer", layer), readKey(entry, "active", active),
              readKey(entry, "survivesLoads", survives), readKey(entry, "position", position),
              readKey(entry, "rotation", rotation), readKey(entry, "scale", scale)})
            if (!read) return fail(object.path(), read.error());
        // Tests the resulting value, so a layer that came with the prefab is checked too.
        if (layer < 0 || layer > 31)
            return fail(object.path(), "layer: expected 0 to 31, got " + std::to_string(layer));
        // `survives` may also come from the prefab: an instance whose root is already marked is
        // refused under a parent even when the entry does not mention the key.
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

    Status readComponents(const Json& list, GameObject& object) {
        if (!list.is_array()) return fail(object.path(), "components: expected a list, got " + describeJson(list));
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto type = entryType(list[i], componentKeys, "components item " + std::to_string(i));
            if (!type) return fail(object.path(), type.error());
            // Attached first, because configure asks the component for its object to name it in
            // errors.
            Component& component = object.addComponent((*type)->create());
            if (auto read = configure(component, **type, list[i]); !read) return read;
            // Handed over once configure has succeeded, when the fields given in the document have
            // been read.
            fields_.deferCheck(component, **type);
        }
        return {};
    }

    Status readOverrides(const Json& list, GameObject& instance) {
        if (!list.is_array()) return fail(instance.path(), "overrides: expected a list, got " + describeJson(list));
        // Remembers components rather than path texts, so "." and "./Child/.." count as the same
        // target and a second override of its component is caught.
        std::vector<const Component*> overridden;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string item = "overrides item " + std::to_string(i);
            const auto named = entryType(list[i], overrideKeys, item);
            if (!named) return fail(instance.path(), named.error());
            const ComponentTypeInfo& type = **named;
            // An override without a path is meant for the instance's own root.
            std::string path = ".";
            if (auto read = readKey(list[i], "path", path); !read)
                return fail(instance.path(), item + ": " + read.error());
            GameObject* target = findRelative(instance, path);
            // The instance already hangs under its parent, so a path such as "../Gate" can find a
            // real object outside the prefab. The isChildOf test turns that down.
            if (!target || (target != &instance && !target->isChildOf(instance)))
                return fail(instance.path(),
                            item + ": path '" + path +
                                "' names no object of the prefab (paths start at the instance: '.', './Child')");
            Component* component = types_.componentOn(*target, type.name);
            if (!component) return fail(target->path(), item + ": has no " + type.name + " to override");
            if (std::find(overridden.begin(), overridden.end(), component) != overridden.end())
                return fail(target->path(),
                            item + ": " + type.name + " is overridden twice (give its fields in one override)");
            overridden.push_back(component);
            if (auto read = configure(*component, type, list[i]); !read) return read;
            // What the component needs may hang on the fields the instance changed.
            fields_.deferCheck(*component, type);
        }
        return {};
    }

    // The registered type a component or override entry names, its keys checked.
    Result<const ComponentTypeInfo*> entryType(const Json& entry, std::span<const std::string_view> keys,
                                               const std::string& item) const {
        if (!entry.is_object()) return Error{item + ": expected a component entry, got " + describeJson(entry)};
        const Json* type = member(entry, "type");
        if (!type || !type->is_string())
            return Error{item + ": type: expected a component type name, got " +
                         (type ? describeJson(*type) : "nothing")};
        const ComponentTypeInfo* info = types_.find(type->get<std::string>());
        if (!info) return Error{"unknown component type '" + type->get<std::string>() + "'"};
        // Checked after the type is known, so the message can begin with the type's name.
        if (auto known = checkKeys(entry, keys); !known) return Error{info->name + ": " + known.error()};
        return info;
    }

    // The entry's enabled flag and fields, onto a component attached to its object.
    Status configure(Component& component, const ComponentTypeInfo& type, const Json& entry) {
        const std::string owner = component.gameObject().path();
        // Starts from the component's present state: an override that does not mention the flag
        // leaves it as the prefab set it.
        bool enabled = component.enabled();
        // The error already begins with the key, so the type and a dot in front give
        // "Door.enabled: reason".
        if (auto read = readKey(entry, "enabled", enabled); !read) return fail(owner, type.name + "." + read.error());
        component.setEnabled(enabled);
        const Json* fields = member(entry, "fields");
        if (!fields) return {};
        if (!fields->is_object())
            return fail(owner, type.name + ".fields: expected an object of field values, got " + describeJson(*fields));
        for (const auto& item : fields->items()) {
            const FieldInfo* field = type.field(item.key());
            if (!field) return fail(owner, type.name + "." + item.key() + ": unknown field (" + fieldList(type) + ")");
            // The reader's own message is passed on as it stands, with just the document label put
            // before it.
            if (auto read = fields_.read(component, type, *field, item.value()); !read) return fail("", read.error());
        }
        return {};
    }

    // A missing key is a success that leaves `value` alone, so callers put the current value in
    // first. A fault comes back with the key named in front; the caller adds the object's
    // location.
    template <class T>
    Status readKey(const Json& entry, std::string_view key, T& value) {
        const Json* given = member(entry, key);
        if (!given) return {};
        return FieldCodec<T>::read(*given, value, fields_).within(key);
    }

    Status finish() {
        if (auto done = fields_.finish(); !done) return fail("", done.error());
        return {};
    }

    // Expects an absolute path and drops its first character without looking at it.
    // "/Yard/Gate/Lock" becomes root name "Yard" and rest "Gate/Lock". While reading is under way
    // it sees just the roots added so far.
    GameObject* findAmongRoots(std::string_view path) const {
        path.remove_prefix(1);
        const auto slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (const auto& root : roots_) {
            if (root->name() != rootName) continue;
            // A bare root path is answered here because findRelative gives null for an empty path.
            // When the rest is not found, the search goes on to the next root of the same name.
            if (GameObject* found = rest.empty() ? root.get() : findRelative(*root, rest)) return found;
        }
        return nullptr;
    }

    // "FILE: /Object/Path: reason", or "FILE: reason" without a location.
    Error fail(const std::string& location, const std::string& reason) const {
        return Error{label_ + ": " + (location.empty() ? reason : location + ": " + reason)};
    }

    const TypeRegistry& types_;
    AssetRegistry& assets_;
    std::string label_;
    Pieces& pieces_;
    PrefabSource* source_;  // prefabs of a piecewise scene build; null: straight from the assets
    // Owns the trees until takeRoots; after an error the partly built ones are destroyed with the
    // reader.
    SceneRoots roots_;
    // Declared after roots_, so it is destroyed first, before any objects the reader still owns.
    FieldReader fields_;
};

}  // namespace

// The reader lives in the coroutine's frame and keeps its address through pauses, which its path
// callback relies on. `document`, the registries, `pieces` and `source` are held by reference or
// pointer and must outlive the job; `label` is taken by value.
Piecewise<SceneBuild> buildScenePiecewise(const TypeRegistry& types, AssetRegistry& assets, const Json& document,
                                          std::string label, Pieces& pieces, PrefabSource* source) {
    DocumentReader reader(types, assets, std::move(label), pieces, source);
    const Status read = co_await reader.readScene(document);
    if (!read) co_return Error{read.error()};
    co_return reader.takeRoots();
}

Piecewise<PrefabTree> buildPrefabPiecewise(const TypeRegistry& types, AssetRegistry& assets, const Json& document,
                                           std::string label, Pieces& pieces, PrefabSource* source) {
    DocumentReader reader(types, assets, std::move(label), pieces, source);
    const Status read = co_await reader.readPrefab(document);
    if (!read) co_return Error{read.error()};
    // readPrefab succeeded, so there is one root and front() is valid.
    co_return std::move(reader.takeRoots().front());
}

// The file's path becomes the label, so errors in its content begin with it.
SceneBuild SceneLoader::loadSceneFile(const std::filesystem::path& file) const {
    const auto document = readJsonFile(file);
    if (!document) return Error{document.error()};
    return loadScene(*document, file.string());
}

SceneBuild SceneLoader::loadScene(const Json& document, const std::string& label) const {
    Pieces pieces;
    // Nothing pauses past this call, so the local Pieces and the caller's document outlive the
    // job. With a null source, prefabs come from the assets.
    return buildScenePiecewise(types_, assets_, document, label, pieces, nullptr).runToEnd(pieces);
}

PrefabTree SceneLoader::buildPrefab(const Json& document, const std::string& label) const {
    Pieces pieces;
    // Runs to the end in the same way, and yields the single root instead of a list.
    return buildPrefabPiecewise(types_, assets_, document, label, pieces, nullptr).runToEnd(pieces);
}

}  // namespace aegis
