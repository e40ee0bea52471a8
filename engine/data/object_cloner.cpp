#include <exception>
#include <map>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/data/scene_loader.h"

namespace aegis {
namespace {

// Writes references as paths and tells, as they are read back, which object each stands for in
// the copy: an object of the original tree becomes its copy, any other stays itself.
class CopyPaths : public WriteContext {
public:
    explicit CopyPaths(const GameObject& original) : original_(original) {}

    void pair(const GameObject& from, GameObject& to) { copies_.emplace(&from, &to); }

    std::string pathOf(const GameObject& object) override {
        const std::string path = object.path();
        std::string written = path;
        // Same-named siblings share a path; each still gets one of its own, so none is mistaken for another.
        for (int n = 2;; ++n) {
            const auto [it, added] = written_.try_emplace(written, &object);
            if (added || it->second == &object) return written;
            written = path + "#" + std::to_string(n);
        }
    }

    GameObject* resolve(std::string_view path) const {
        if (const auto it = written_.find(path); it != written_.end()) return copyOf(*it->second);
        // A path not written here (a component may keep one as text): the original's tree maps onto the copy.
        const std::string rootPath = original_.path();
        GameObject* copyRoot = copyOf(original_);
        if (path == rootPath) return copyRoot;
        if (path.starts_with(rootPath) && path.size() > rootPath.size() && path[rootPath.size()] == '/')
            return findRelative(*copyRoot, path.substr(rootPath.size() + 1));
        return original_.world() ? original_.world()->findByPath(path) : nullptr;
    }

private:
    GameObject* copyOf(const GameObject& object) const {
        const auto it = copies_.find(&object);
        // Outside the copied tree: the reference keeps its target, which is not ours to make const.
        return it != copies_.end() ? it->second : const_cast<GameObject*>(&object);
    }

    const GameObject& original_;
    std::unordered_map<const GameObject*, GameObject*> copies_;
    std::map<std::string, const GameObject*, std::less<>> written_;
};

struct CopiedComponent {
    const Component* from;
    Component* to;
    const ComponentTypeInfo* type;
};

std::string describeType(const Component& component) {
    const std::string name = component.typeName();
    return name.empty() ? typeid(component).name() : name;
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
                if (auto e = reader.read(*c.to, *c.type, field, field.write(*c.from, paths)); !e.empty())
                    Log::line("Copy of '", rootPath, "': ", e);
        if (auto e = reader.finish(); !e.empty()) Log::line("Copy of '", rootPath, "': ", e);
        return copy;
    } catch (const std::exception& e) {
        Log::line("Copy of '", rootPath, "' failed: ", e.what());
        return nullptr;
    }
}

}  // namespace aegis
