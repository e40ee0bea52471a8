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
            bone.lifetime = found->lifetime().get();
            bone.restRotation = found->localRotation();
            bone.restPosition = found->localPosition();
        }
        bones_.push_back(bone);
    }
    bound_ = true;
}

void BoneBinding::prefetch() const {
    for (const Bone& bone : bones_)
        if (bone.lifetime) __builtin_prefetch(bone.lifetime);
}

void BoneBinding::apply(AnimatorPlayback& playback) const {
    // The bones' objects lie all over memory: which are alive is read first, and the part each
    // pose is written to asked for before the poses are worked out, so that those reads overlap
    // the work instead of waiting out one at a time.
    objects_.resize(bones_.size());
    rotations_.resize(bones_.size());
    positions_.resize(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        objects_[i] = bones_[i].object.get();
        rotations_[i] = bones_[i].restRotation;
        positions_[i] = bones_[i].restPosition;
    }
    for (GameObject* object : objects_)
        if (object) object->prefetchLocalPose();
    // Layer by layer, only over the bones each covers: laying a pose that covers nothing, or by
    // no weight, leaves a bone as it is, and each bone still meets the layers in their order.
    for (const LayerPose& layer : playback.layerPoses()) {
        if (!(layer.weight > 0.0f)) continue;
        for (const std::size_t i : layer.pose.covered())
            layPose(layer.pose.bone(i), layer.weight, rotations_[i], positions_[i]);
    }
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (GameObject* object = objects_[i]) object->setLocalPose(positions_[i], rotations_[i]);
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
