#include "engine/anim/bone_binding.h"

#include "engine/anim/pose.h"

namespace aegis {
namespace {

GameObject* findDescendant(const GameObject& from, const std::string& name) {
    for (const auto& child : from.children()) {
        if (child->name() == name) return child.get();
        if (GameObject* deeper = findDescendant(*child, name)) return deeper;
    }
    return nullptr;
}

}  // namespace

void BoneBinding::bind(const GameObject& figure, const std::vector<std::string>& boneNames) {
    bones_.clear();
    for (const std::string& name : boneNames) {
        Bone bone;
        if (GameObject* found = findDescendant(figure, name)) {
            bone.object = found;
            bone.restRotation = found->localRotation();
            bone.restPosition = found->localPosition();
        }
        bones_.push_back(bone);
    }
    bound_ = true;
}

void BoneBinding::apply(const std::vector<LayerPose>& layers) const {
    // The bones' objects (and the lifetimes their references check) lie all over memory: reading
    // them all first, and asking for the part each pose is written to before working any pose out,
    // lets those reads overlap instead of waiting out one at a time.
    objects_.resize(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) objects_[i] = bones_[i].object.get();
    for (GameObject* object : objects_)
        if (object) __builtin_prefetch(&object->localPosition(), 1);
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        GameObject* object = objects_[i];
        if (!object) continue;
        glm::quat rotation = bones_[i].restRotation;
        glm::vec3 position = bones_[i].restPosition;
        for (const LayerPose& layer : layers) layPose(layer.pose.bone(i), layer.weight, rotation, position);
        object->setLocalPose(position, rotation);
    }
}

void BoneBinding::release() {
    for (const Bone& bone : bones_) {
        if (GameObject* object = bone.object.get()) {
            object->setLocalPose(bone.restPosition, bone.restRotation);
        }
    }
    bones_.clear();
    bound_ = false;
}

}  // namespace aegis
