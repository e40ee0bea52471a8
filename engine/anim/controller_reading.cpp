#include "engine/anim/controller_reading.h"

#include <algorithm>

namespace aegis::anim {

BoundClip ControllerReading::clip(const JsonPlace& at) {
    const std::string name = at.text();
    std::string error;
    BoundClip bound;
    bound.clip = assets_.get<AnimationClip>(name, &error);
    if (!bound.clip) at.fail("clip '" + name + "': " + error);
    for (const BoneTrack& track : bound.clip->tracks) bound.trackBones.push_back(bone(track.bone));
    return bound;
}

std::size_t ControllerReading::parameter(const JsonPlace& at) const {
    const std::string name = at.text();
    const auto index = controller_.parameterIndex(name);
    if (!index) at.fail("unknown parameter '" + name + "'");
    return *index;
}

std::size_t ControllerReading::parameter(const JsonPlace& at, ParameterType type) const {
    const std::size_t index = parameter(at);
    const AnimatorParameter& found = controller_.parameters[index];
    if (found.type != type)
        at.fail("'" + found.name + "' is a " + parameterTypeName(found.type) + " parameter; a " +
                parameterTypeName(type) + " one is needed here");
    return index;
}

std::size_t ControllerReading::bone(const std::string& name) {
    auto& bones = controller_.bones;
    const auto found = std::find(bones.begin(), bones.end(), name);
    if (found != bones.end()) return static_cast<std::size_t>(found - bones.begin());
    bones.push_back(name);
    return bones.size() - 1;
}

}  // namespace aegis::anim
