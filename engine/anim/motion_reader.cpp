/*
 * Turns the JSON of an animator state into the motion it plays: one clip, a blend tree over one or
 * two float parameters, or nothing. readMotion picks the form. For a tree, readBlendTree settles
 * the kind and its parameters before readChildren fills in the clips, since the kind decides how
 * each child's place is read. Clips and parameters are looked up through the shared
 * ControllerReading, and the first failure ends the reading.
 */
#include <cmath>

#include "engine/anim/controller_reading.h"

namespace aegis::anim {
namespace {

Status readChildren(const JsonPlace& children, MotionKind kind, AnimatorMotion& motion, ControllerReading& reading) {
    AEGIS_TRY_ASSIGN(const std::size_t count, children.arraySize());
    if (count == 0) return children.fail("a blend tree needs at least one clip");
    for (std::size_t i = 0; i < count; ++i) {
        const JsonPlace entry = children.item(i);
        MotionChild child;
        if (kind == MotionKind::Blend1D) {
            AEGIS_TRY(entry.expectObject({"clip", "threshold"}));
            AEGIS_TRY_ASSIGN(const JsonPlace threshold, entry.key("threshold"));
            AEGIS_TRY_ASSIGN(child.position.x, threshold.number());
            // Comparing with the last child is enough, since those before it already increase:
            // thresholds 0, 2, 2 fail at the third.
            if (i > 0 && child.position.x <= motion.children.back().position.x)
                return threshold.fail("thresholds must increase from one clip to the next");
        } else {
            AEGIS_TRY(entry.expectObject({"clip", "position"}));
            AEGIS_TRY_ASSIGN(const JsonPlace position, entry.key("position"));
            AEGIS_TRY_ASSIGN(child.position, position.vec2());
            // 2D clips may come in any order, so a newcomer is measured against all those before
            // it; the tolerance also catches positions that differ only by rounding.
            for (const MotionChild& other : motion.children)
                if (glm::length(other.position - child.position) < 1e-6f)
                    return position.fail("two clips of a blend tree stand at the same position");
        }
        AEGIS_TRY_ASSIGN(const JsonPlace clip, entry.key("clip"));
        AEGIS_TRY_ASSIGN(child.clip, reading.clip(clip));
        // The first clip sets the motion's loop flag and later ones must match it, because the
        // motion holds one flag for all its clips.
        if (i > 0 && child.clip.clip->loop != motion.loop)
            return entry.fail("the clips of a blend tree must all loop or all play once");
        motion.loop = child.clip.clip->loop;
        motion.children.push_back(std::move(child));
    }
    return {};
}

Result<AnimatorMotion> readBlendTree(const JsonPlace& tree, ControllerReading& reading) {
    // The type is read first because the keys allowed in the tree depend on it: `parameter` for
    // 1D, `parameters` for 2D.
    AEGIS_TRY_ASSIGN(const JsonPlace type, tree.key("type"));
    AEGIS_TRY_ASSIGN(const std::string kind, type.text());
    AnimatorMotion motion;
    if (kind == "1D") {
        AEGIS_TRY(tree.expectObject({"type", "parameter", "children"}));
        motion.kind = MotionKind::Blend1D;
        AEGIS_TRY_ASSIGN(const JsonPlace parameter, tree.key("parameter"));
        AEGIS_TRY_ASSIGN(motion.parameters[0], reading.parameter(parameter, ParameterType::Float));
    } else if (kind == "2D") {
        AEGIS_TRY(tree.expectObject({"type", "parameters", "children"}));
        motion.kind = MotionKind::Blend2D;
        AEGIS_TRY_ASSIGN(const JsonPlace parameters, tree.key("parameters"));
        AEGIS_TRY_ASSIGN(const std::size_t count, parameters.arraySize());
        if (count != 2) return parameters.fail("a 2D blend tree needs two parameters, x and y");
        for (std::size_t axis = 0; axis < 2; ++axis) {
            AEGIS_TRY_ASSIGN(motion.parameters[axis], reading.parameter(parameters.item(axis), ParameterType::Float));
        }
    } else {
        return type.fail("unknown blend tree type '" + kind + "' (expected 1D or 2D)");
    }
    AEGIS_TRY_ASSIGN(const JsonPlace children, tree.key("children"));
    AEGIS_TRY(readChildren(children, motion.kind, motion, reading));
    return motion;
}

}  // namespace

Result<AnimatorMotion> readMotion(const JsonPlace& state, ControllerReading& reading) {
    const auto clip = state.optionalKey("clip");
    const auto tree = state.optionalKey("blendTree");
    if (clip && tree) return state.fail("a state plays a clip or a blend tree, not both");
    AnimatorMotion motion;
    if (clip) {
        motion.kind = MotionKind::Clip;
        AEGIS_TRY_ASSIGN(BoundClip bound, reading.clip(*clip));
        motion.children.push_back(MotionChild{std::move(bound), glm::vec2(0.0f)});
        motion.loop = motion.children.front().clip.clip->loop;
    } else if (tree) {
        return readBlendTree(*tree, reading);
    }
    // With neither key the motion has no children: an empty state, for which motionLength gives 0
    // and collectPassedEvents adds nothing.
    return motion;
}

}  // namespace aegis::anim
