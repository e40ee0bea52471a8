#pragma once
// An animator controller: the parameters game code sets, and per layer the states a figure can be
// in, what each plays and the transitions between them. Read from "content/anim/<name>.json"
// (docs/animation-format.md) and shared read-only by every Animator that uses it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/data/asset_registry.h"

namespace aegis {

enum class ParameterType { Float, Bool, Trigger };

// "float", "bool", "trigger": as files write them.
const char* parameterTypeName(ParameterType type);

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;  // bools only; triggers start unset
};

enum class ConditionMode { Greater, Less, Equals, NotEqual, IsTrue, IsFalse };

// A parameter as one bit of a set of them; parameters from the 64th on share the last bit, so a
// set can say too much but never leaves one out.
constexpr std::uint64_t parameterBit(std::size_t parameter) {
    return std::uint64_t{1} << (parameter < 63 ? parameter : 63);
}

struct TransitionCondition {
    std::size_t parameter = 0;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::IsTrue;
    float value = 0.0f;  // what float modes compare with
};

struct AnimatorTransition {
    std::optional<std::size_t> from;  // a state of the layer; none: from any state
    std::size_t to = 0;
    std::vector<TransitionCondition> conditions;
    float blend = 0.25f;            // seconds of cross-fade
    std::optional<float> exitTime;  // normalized time of the state left that must be reached first
};

// A clip as a controller plays it: which of the controller's bones each of its tracks moves.
struct BoundClip {
    std::shared_ptr<const AnimationClip> clip;
    std::vector<std::size_t> trackBones;  // per track of the clip, an index into the controller's bones
};

enum class MotionKind { Empty, Clip, Blend1D, Blend2D };

struct MotionChild {
    BoundClip clip;
    glm::vec2 position{0.0f};  // 1D trees use x as the threshold
};

// What a state plays: nothing, one clip, or clips blended by one or two float parameters.
struct AnimatorMotion {
    MotionKind kind = MotionKind::Empty;
    std::vector<MotionChild> children;
    std::array<std::size_t, 2> parameters{};  // blend trees: the parameters, x then y
    bool loop = false;
};

struct AnimatorState {
    std::string name;
    AnimatorMotion motion;
    float speed = 1.0f;
    std::optional<std::size_t> speedParameter;  // a float parameter the speed is multiplied by
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    std::size_t defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    // Per state, the parameters (parameterBit) that the conditions of the transitions able to leave
    // it read, those from any state included; worked out by watchTransitions once they are all read.
    std::vector<std::uint64_t> watched;

    std::optional<std::size_t> stateIndex(std::string_view stateName) const;
    void watchTransitions();
    // Every parameter when the transitions were not watched.
    std::uint64_t watchedFrom(std::size_t state) const { return state < watched.size() ? watched[state] : ~0ull; }
};

struct AnimatorController : Asset {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<std::string> bones;  // every bone any of its clips moves

    // Game code asks by name every frame: once the parameters are read, indexParameters makes that
    // one hash and one comparison. Parameters added since are still found, by a search.
    std::optional<std::size_t> parameterIndex(std::string_view parameterName) const;
    void indexParameters();

private:
    // Open addressing on the name's hash: each slot holds a parameter's index plus one, 0 when free.
    std::vector<std::uint32_t> parameterSlots_;
    std::size_t indexedParameters_ = 0;
};

}  // namespace aegis
