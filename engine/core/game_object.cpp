/*
 * Moves objects around a scene tree and works out their world transforms on demand. Local setters
 * only flag the object and bump the world's epoch; the next read of a world value climbs the
 * parents through refreshFromParent and recomputes what is stale on the way back down. Reparenting
 * settles ownership first, then the world pointer of the subtree, then the pose, and reports a
 * change of effective activity last.
 */
#include "engine/core/game_object.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

namespace aegis {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first so nothing below outlives its parent.
    children_.clear();
    components_.clear();
}

// Clamps to 0..31, so -3 becomes 0 and 40 becomes 31.
void GameObject::setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag changes, because the world is told only when the effective state flips.
    // Under an inactive parent both readings are false and only the flag is stored.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    if (!world_) return;
    const bool now = activeInHierarchy();
    if (!was && now) world_->objectActivated(*this);
    if (was && !now) world_->objectDeactivated(*this);
}

void GameObject::markSurvivesLoads() {
    if (parent_) setParent(nullptr, true);
    survivesLoads_ = true;
}

glm::vec3 GameObject::localEulerAngles() const { return math::eulerDegrees(localRotation_); }
void GameObject::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(math::fromEulerDegrees(degrees)); }

glm::mat4 GameObject::localMatrix() const {
    // Translation times rotation times scale, written out: the rotation's columns scaled, the
    // position as the last column.
    const glm::mat3 r = glm::mat3_cast(localRotation_);
    return glm::mat4(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                     glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
}

void GameObject::refreshFromParent() const {
    if (parent_) {
        // The parent goes first, since refreshing it may raise the version compared next. If it
        // goes from 4 to 5 while this object last saw 4, this object recomputes too.
        parent_->refreshWorld();
        if (!localChanged_ && parentVersionSeen_ == parent_->worldVersion_) return;
        worldMatrix_ = parent_->worldMatrix_ * localMatrix();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldScale_ = parent_->worldScale_ * localScale_;
        parentVersionSeen_ = parent_->worldVersion_;
    } else {
        if (!localChanged_) return;
        worldMatrix_ = localMatrix();
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    localChanged_ = false;
    // Tells the children that their cached transforms are stale; without it they would keep the
    // old ones.
    ++worldVersion_;
}

glm::mat4 GameObject::worldToLocal() const { return glm::inverse(localToWorld()); }

void GameObject::setPosition(const glm::vec3& p) {
    setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.0f)) : p);
}

void GameObject::setRotation(const glm::quat& q) {
    // World rotation is parent times local, so the parent's inverse must be applied on the left.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 GameObject::eulerAngles() const { return math::eulerDegrees(rotation()); }
void GameObject::setEulerAngles(const glm::vec3& degrees) { setRotation(math::fromEulerDegrees(degrees)); }

glm::vec3 GameObject::forward() const { return math::forward(rotation()); }
glm::vec3 GameObject::right() const { return math::right(rotation()); }
glm::vec3 GameObject::up() const { return math::up(rotation()); }

glm::vec3 GameObject::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 GameObject::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}
// Rotation only: scale and position play no part, so the vector keeps its length.
glm::vec3 GameObject::transformDirection(const glm::vec3& local) const { return rotation() * local; }

void GameObject::lookAt(const glm::vec3& worldTarget) {
    const glm::vec3 dir = worldTarget - position();
    // Compares squared length, so a target within about 1e-6 units leaves the rotation alone
    // instead of snapping it to lookRotation's identity fallback.
    if (glm::dot(dir, dir) > 1e-12f) setRotation(math::lookRotation(dir));
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

std::size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (world_ ? world_->roots() : children_);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the parent walks endless and leave the subtree owning itself.
    if (newParent && (newParent == this || newParent->isChildOf(*this))) {
        Log::line("Cannot move '", name_, "' under its own descendant");
        return;
    }
    World* targetWorld = newParent ? newParent->world_ : world_;
    if (!parent_ && !world_) {
        Log::line("Cannot reparent '", name_, "': it is not part of a scene, its creator holds it");
        return;
    }
    if (!newParent && !targetWorld) {
        Log::line("Cannot make '", name_, "' a root: it is not part of a scene");
        return;
    }
    // An object outside a world may still enter one, or move between parents that are both
    // outside.
    if (world_ && targetWorld != world_) {
        // The world it leaves would go on running its components.
        Log::line("Cannot move '", name_, "' out of its world");
        return;
    }
    // Captured while the old parent is still linked, because these reads go through it.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool was = world_ && activeInHierarchy();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        for (auto it = siblings.begin(); it != siblings.end(); ++it)
            if (it->get() == this) {
                // Ownership is taken out before the erase, which would otherwise destroy this
                // object in the middle of its own method.
                self = std::move(*it);
                siblings.erase(it);
                break;
            }
    } else {
        self = world_->detach(*this);
    }
    if (!self) return;

    parent_ = newParent;
    // The new parent's version may happen to equal the one last seen under the old parent, so the
    // flag is what forces a recompute.
    transformChanged();
    if (World* moved = world_ ? world_ : targetWorld) ++moved->hierarchyVersion_;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
    } else {
        targetWorld->attachRoot(std::move(self));
    }
    if (world_ != targetWorld) setWorldRecursive(targetWorld);

    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // A world scale of 3 under a parent scale of -2 gives 3 / 2 * -1 = -1.5. The floor of 1e-6
        // prevents division by zero, and a zero parent axis yields 0 through its sign.
        setLocalScale(worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale));
    }
    if (!world_) return;
    const bool now = activeInHierarchy();
    if (!was && now) world_->objectActivated(*this);
    if (was && !now) world_->objectDeactivated(*this);
}

GameObject& GameObject::addChild(std::unique_ptr<GameObject> child) {
    // The child must be non-null and have no other owner, as its parent link is simply
    // overwritten.
    child->parent_ = this;
    child->transformChanged();
    GameObject& ref = *child;
    children_.push_back(std::move(child));
    if (world_) {
        ref.setWorldRecursive(world_);
        if (ref.activeInHierarchy()) world_->objectActivated(ref);
    }
    return ref;
}

GameObject* GameObject::findChild(std::string_view name) const {
    // The first living match wins when siblings share a name.
    for (const auto& c : children_)
        if (c->alive() && c->name_ == name) return c.get();
    return nullptr;
}

GameObject* GameObject::find(std::string_view relativePath) const {
    const GameObject* current = this;
    while (!relativePath.empty() && current) {
        const auto slash = relativePath.find('/');
        const std::string_view part = relativePath.substr(0, slash);
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
        // Empty parts are skipped, so "/Panel//Button" finds the same object as "Panel/Button",
        // and an empty path returns this object. There is no backtracking into a second sibling of
        // the same name.
        if (part.empty()) continue;
        current = current->findChild(part);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name_ : "/" + name_; }

Component& GameObject::attach(std::unique_ptr<Component> component) {
    // Owner and list entry are in place before the world hears of the component. The reference
    // outlives the move because only the pointer changes hands.
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    if (world_) world_->componentAttached(ref);
    return ref;
}

void GameObject::setWorldRecursive(World* world) {
    if (world_ != world) {
        // The old world must be told while world_ still points to it.
        if (world_) world_->tagLeft(*this, tag_);
        world_ = world;
        if (world_) world_->tagJoined(*this);
    }
    worldEpoch_ = world_ ? &world_->transformEpoch_ : nullptr;
    // Another world's epoch could match the remembered count by chance, which would pass a stale
    // transform as current.
    epochSeen_ = 0;
    for (auto& c : children_) c->setWorldRecursive(world);
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // Reported with the old tag before it is overwritten; tagJoined follows once the new one is
    // stored.
    if (world_) world_->tagLeft(*this, tag_);
    tag_ = std::move(tag);
    if (world_) world_->tagJoined(*this);
}

// Marks the whole subtree but frees nothing: the entries stay in their lists, so lookups have to
// check alive().
void GameObject::markDeadRecursive() {
    markDead();
    for (auto& c : components_) c->markDead();
    for (auto& c : children_) c->markDeadRecursive();
}

}  // namespace aegis
