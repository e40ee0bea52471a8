#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <map>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/field_reader.h"
#include "engine/data/object_cloner.h"
#include "engine/data/reference_path.h"

namespace aegis {
namespace {

// Writes references as paths and tells, as they are read back, which object each stands for in
// the copy: a path under the original maps onto the copy, any other names what it named before.
class CopyPaths : public WriteContext {
public:
    explicit CopyPaths(const GameObject& original) : original_(original), rootPath_(original.path()) {}

    void pair(const GameObject& from, GameObject& to) { copies_.emplace(&from, &to); }

    std::string pathOf(const GameObject& object) override {
        std::string path = object.path();
        if (find(path, original_) == &object) return path;
        // Its path names another object (a same-named sibling comes first, or it lies outside the
        // world): it is written under a name of its own. No path has an empty part, so none clashes.
        path += "//" + std::to_string(aliases_.size());
        aliases_.emplace(path, &object);
        return path;
    }

    GameObject* resolve(std::string_view path) const {
        if (const auto it = aliases_.find(path); it != aliases_.end()) return copyOf(*it->second);
        return find(path, *copyOf(original_));
    }

private:
    // The object a path names when the original's part of it stands for `tree`.
    GameObject* find(std::string_view path, const GameObject& tree) const {
        if (path == rootPath_) return const_cast<GameObject*>(&tree);
        if (path.starts_with(rootPath_) && path.size() > rootPath_.size() && path[rootPath_.size()] == '/')
            return findRelative(tree, path.substr(rootPath_.size() + 1));
        return original_.world() ? original_.world()->findByPath(path) : nullptr;
    }

    GameObject* copyOf(const GameObject& object) const {
        const auto it = copies_.find(&object);
        // Outside the copied tree the reference keeps its target, which was never ours to make const.
        return it != copies_.end() ? it->second : const_cast<GameObject*>(&object);
    }

    const GameObject& original_;
    const std::string rootPath_;
    std::unordered_map<const GameObject*, GameObject*> copies_;
    std::map<std::string, const GameObject*, std::less<>> aliases_;
};

struct CopiedComponent {
    const Component* from;
    Component* to;
    const ComponentTypeInfo* type;
};

// An unregistered type has no name of its own in the game: the compiler's name of the class says which.
std::string describeType(const Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

// The objects and components of the tree, fields still at their defaults.
std::unique_ptr<GameObject> copyTree(const GameObject& original, const TypeRegistry& types, CopyPaths& paths,
                                     std::vector<CopiedComponent>& components, const std::string& rootPath) {
    auto copy = std::make_unique<GameObject>(original.name());
    copy->setTag(original.tag());
    copy->setLayer(original.layer());
    copy->setActive(original.activeSelf());
    copy->setLocalPosition(original.localPosition());
    copy->setLocalRotation(original.localRotation());
    copy->setLocalScale(original.localScale());
    paths.pair(original, *copy);
    for (const auto& owned : original.components()) {
        const Component& component = *owned;
        if (!component.alive()) continue;
        const ComponentTypeInfo* type = types.typeOf(component);
        if (!type) {
            Log::line("Copy of '", rootPath, "': left out a component of unregistered type ", describeType(component),
                      " on '", original.path(), "'");
            continue;
        }
        Component& made = copy->addComponent(type->create());
        made.setEnabled(component.enabled());
        components.push_back(CopiedComponent{&component, &made, type});
    }
    for (const auto& child : original.children())
        if (child->alive()) copy->addChild(copyTree(*child, types, paths, components, rootPath));
    return copy;
}

}  // namespace

std::unique_ptr<GameObject> cloneObject(const GameObject& original, const TypeRegistry& types, AssetRegistry* assets) {
    const std::string rootPath = original.path();
    try {
        CopyPaths paths(original);
        std::vector<CopiedComponent> components;
        auto copy = copyTree(original, types, paths, components, rootPath);
        FieldReader reader(assets, [&paths](std::string_view path) { return paths.resolve(path); });
        // A field that cannot be copied keeps its default; the copy is still made, and the log says why.
        for (const auto& c : components)
            for (const FieldInfo& field : c.type->fields)
                if (auto read = reader.read(*c.to, *c.type, field, field.write(*c.from, paths)); !read)
                    Log::line("Copy of '", rootPath, "': ", read.error());
        if (auto done = reader.finish(); !done) Log::line("Copy of '", rootPath, "': ", done.error());
        return copy;
    } catch (const std::exception& e) {
        Log::line("Copy of '", rootPath, "' failed: ", e.what());
        return nullptr;
    }
}

}  // namespace aegis
