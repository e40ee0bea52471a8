/*
 * Turns the names in a controller file into indices and loaded clips. Parameters are only looked
 * up, so they must all be in the controller beforehand, while bones are added the first time a
 * track names them.
 */
#include "engine/anim/controller_reading.h"

#include <algorithm>

namespace aegis::anim {

Result<BoundClip> ControllerReading::clip(const JsonPlace& at) {
    AEGIS_TRY_ASSIGN(const std::string name, at.text());
    auto clip = assets_.get<AnimationClip>(name);
    if (!clip) return at.fail("clip '" + name + "': " + clip.error());
    BoundClip bound;
    bound.clip = std::move(clip).value();
    // `trackBones` runs parallel to the clip's tracks. If the first clip moves Hip and Arm and the
    // second Arm and Leg, they get 0, 1 and 1, 2.
    for (const BoneTrack& track : bound.clip->tracks) bound.trackBones.push_back(bone(track.bone));
    return bound;
}

Result<std::size_t> ControllerReading::parameter(const JsonPlace& at) const {
    AEGIS_TRY_ASSIGN(const std::string name, at.text());
    const auto index = controller_.parameterIndex(name);
    if (!index) return at.fail("unknown parameter '" + name + "'");
    return *index;
}

Result<std::size_t> ControllerReading::parameter(const JsonPlace& at, ParameterType type) const {
    AEGIS_TRY_ASSIGN(const std::size_t index, parameter(at));
    const AnimatorParameter& found = controller_.parameters[index];
    if (found.type != type)
        return at.fail("'" + found.name + "' is a " + parameterTypeName(found.type) + " parameter; a " +
                       parameterTypeName(type) + " one is needed here");
    return index;
}

// Bones are only appended, never moved or removed, so indices already handed out stay valid.
std::size_t ControllerReading::bone(const std::string& name) {
    auto& bones = controller_.bones;
    const auto found = std::find(bones.begin(), bones.end(), name);
    if (found != bones.end()) return static_cast<std::size_t>(found - bones.begin());
    bones.push_back(name);
    return bones.size() - 1;
}

}  // namespace aegis::anim
