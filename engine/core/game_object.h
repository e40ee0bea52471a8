#pragma once
// Scene objects: a name, a tag, a physics layer, an active flag, a transform in a hierarchy and
// the components attached to it. Children and components are owned by their object; the world
// owns the roots.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/object_ref.h"

namespace aegis {

class World;

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    // Active flags. Showing or hiding an object runs the hooks of everything below it.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Kept when a scene replaces the current one (only roots can survive; others are moved to the root).
    void markSurvivesLoads();
    bool survivesLoads() const { return survivesLoads_; }

    // Transform, local to the parent.
    const glm::vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        transformChanged();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        transformChanged();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalScale(const glm::vec3& s) {
        localScale_ = s;
        transformChanged();
    }
    // Position and rotation at once, as an animated bone takes them each frame; a pose it already
    // has changes nothing.
    void setLocalPose(const glm::vec3& p, const glm::quat& q) {
        const glm::quat rotation = glm::normalize(q);
        if (p == localPosition_ && rotation == localRotation_) return;
        localPosition_ = p;
        localRotation_ = rotation;
        transformChanged();
    }
    // Starts fetching the memory setLocalPose writes, for a caller about to pose many objects.
    void prefetchLocalPose() const {
        __builtin_prefetch(&localPosition_, 1);
        __builtin_prefetch(&worldEpoch_, 1);
    }
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    // Transform in the world, kept from one change of a local transform (here or above) to the next.
    glm::mat4 localMatrix() const;
    const glm::mat4& localToWorld() const {
        refreshWorld();
        return worldMatrix_;
    }
    glm::mat4 worldToLocal() const;
    glm::vec3 position() const { return glm::vec3(localToWorld()[3]); }
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const {
        refreshWorld();
        return worldRotation_;
    }
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const {
        refreshWorld();
        return worldScale_;
    }
    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;
    void translate(const glm::vec3& worldOffset) { setPosition(position() + worldOffset); }
    void lookAt(const glm::vec3& worldTarget);

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    GameObject& root();
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Moves this object under `newParent` (or to the root of its world for null). With
    // `worldPositionStays` the world transform is kept, else the local one.
    void setParent(GameObject* newParent, bool worldPositionStays = true);
    // Adds a detached object (not yet in any world) as the last child.
    GameObject& addChild(std::unique_ptr<GameObject> child);
    // A descendant by a relative path of names, "Panel/Button"; inactive ones included.
    GameObject* find(std::string_view relativePath) const;
    GameObject* findChild(std::string_view name) const;
    // "/Root/Child/Grandchild"
    std::string path() const;
    bool isChildOf(const GameObject& ancestor) const;
    std::size_t siblingIndex() const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    Component& addComponent(std::unique_ptr<Component> component) { return attach(std::move(component)); }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) found.push_back(t);
        return found;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World* world() const { return world_; }
    bool destroyQueued() const { return destroyQueued_; }

private:
    friend class World;
    friend class Component;
    Component& attach(std::unique_ptr<Component> component);
    template <class T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : getComponents<T>()) found.push_back(t);
        for (const auto& child : children_) child->collectInChildren<T>(found, includeInactive);
    }
    void setWorldRecursive(World* world);
    // The world transform of this object must be worked out again, and with it everything below it.
    // Only this object is marked: a descendant finds out when it is read, by the world it was worked
    // out from being older than its parent's (refreshWorld), so moving a figure's bones does not
    // visit every piece hung below them.
    //
    // Every change also counts in the world's transform epoch: an object worked out in the current
    // epoch is up to date without looking at its ancestors, so the reads of a frame's physics step,
    // when nothing moves between them, each cost a comparison after the first.
    void transformChanged() {
        localChanged_ = true;
        if (worldEpoch_) ++*worldEpoch_;
    }
    // Brings the world transform up to date with this object's local one and every ancestor's.
    void refreshWorld() const {
        if (worldEpoch_ && epochSeen_ == *worldEpoch_) return;
        refreshFromParent();
        if (worldEpoch_) epochSeen_ = *worldEpoch_;
    }
    void refreshFromParent() const;
    void markDeadRecursive();

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool survivesLoads_ = false;
    bool destroyQueued_ = false;
    bool everActive_ = false;  // has been active in the hierarchy once: its components are awake

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable bool localChanged_ = true;  // since the world transform was last worked out
    // The world's count of transform changes (null outside a world) and its value when this
    // object's world transform was last known current (0: not in this world yet; worlds count from 1).
    // Beside the local transform: a change writes both.
    std::uint64_t* worldEpoch_ = nullptr;
    mutable std::uint64_t epochSeen_ = 0;
    // Counts the times the world transform was worked out; a child keeps the count of its parent's it
    // was last worked out from.
    mutable std::uint64_t worldVersion_ = 0;
    mutable std::uint64_t parentVersionSeen_ = 0;
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};

    GameObject* parent_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace aegis
