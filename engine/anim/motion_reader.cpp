#include <cmath>

#include "engine/anim/controller_reading.h"

namespace aegis::anim {
namespace {

void readChildren(const JsonPlace& children, MotionKind kind, AnimatorMotion& motion, ControllerReading& reading) {
    const std::size_t count = children.arraySize();
    if (count == 0) children.fail("a blend tree needs at least one clip");
    for (std::size_t i = 0; i < count; ++i) {
        const JsonPlace entry = children.item(i);
        MotionChild child;
        if (kind == MotionKind::Blend1D) {
            entry.expectObject({"clip", "threshold"});
            const JsonPlace threshold = entry.key("threshold");
            child.position.x = threshold.number();
            if (i > 0 && child.position.x <= motion.children.back().position.x)
                threshold.fail("thresholds must increase from one clip to the next");
        } else {
            entry.expectObject({"clip", "position"});
            const JsonPlace position = entry.key("position");
            child.position = position.vec2();
            for (const MotionChild& other : motion.children)
                if (glm::length(other.position - child.position) < 1e-6f)
                    position.fail("two clips of a blend tree stand at the same position");
        }
        child.clip = reading.clip(entry.key("clip"));
        if (i > 0 && child.clip.clip->loop != motion.loop)
            entry.fail("the clips of a blend tree must all loop or all play once");
        motion.loop = child.clip.clip->loop;
        motion.children.push_back(std::move(child));
    }
}

AnimatorMotion readBlendTree(const JsonPlace& tree, ControllerReading& reading) {
    const JsonPlace type = tree.key("type");
    const std::string kind = type.text();
    AnimatorMotion motion;
    if (kind == "1D") {
        tree.expectObject({"type", "parameter", "children"});
        motion.kind = MotionKind::Blend1D;
        motion.parameters[0] = reading.parameter(tree.key("parameter"), ParameterType::Float);
    } else if (kind == "2D") {
        tree.expectObject({"type", "parameters", "children"});
        motion.kind = MotionKind::Blend2D;
        const JsonPlace parameters = tree.key("parameters");
        if (parameters.arraySize() != 2) parameters.fail("a 2D blend tree needs two parameters, x and y");
        for (std::size_t axis = 0; axis < 2; ++axis)
            motion.parameters[axis] = reading.parameter(parameters.item(axis), ParameterType::Float);
    } else {
        type.fail("unknown blend tree type '" + kind + "' (expected 1D or 2D)");
    }
    readChildren(tree.key("children"), motion.kind, motion, reading);
    return motion;
}

}  // namespace

AnimatorMotion readMotion(const JsonPlace& state, ControllerReading& reading) {
    const auto clip = state.optionalKey("clip");
    const auto tree = state.optionalKey("blendTree");
    if (clip && tree) state.fail("a state plays a clip or a blend tree, not both");
    AnimatorMotion motion;
    if (clip) {
        motion.kind = MotionKind::Clip;
        motion.children.push_back(MotionChild{reading.clip(*clip), glm::vec2(0.0f)});
        motion.loop = motion.children.front().clip.clip->loop;
    } else if (tree) {
        motion = readBlendTree(*tree, reading);
    }
    return motion;
}

}  // namespace aegis::anim
