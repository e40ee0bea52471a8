#pragma once
// One layer of a figure's animation as it plays: the state it is in, how far into it, and the
// cross-fade from the state it left.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/blend_weights.h"
#include "engine/anim/parameter_values.h"
#include "engine/anim/pose.h"

namespace aegis {

struct AnimatorStateInfo {
    std::string name;
    // Cycles played: a looping state counts past 1 each cycle, a non-looping one passes 1 at its
    // end and keeps counting. An empty state counts seconds.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one cycle at the current blend
    bool loop = false;
};

class LayerPlayback {
public:
    // In the layer's default state, at its start. The layer belongs to a controller that outlives this.
    explicit LayerPlayback(const AnimatorLayer& layer);

    // The transition that fires now, if any: transitions from any state first, then, once a
    // cross-fade has ended, those from the current state; the first whose conditions hold.
    // `changed` are the parameters (parameterBit) whose values changed since the last choice: when
    // none that the layer's transitions read did, and it is where it was then, a transition that
    // did not fire then cannot now, unless it waits on an exit time.
    const AnimatorTransition* chooseTransition(const ParameterValues& values, std::uint64_t changed);
    void begin(const AnimatorTransition& transition);
    // Plays on for `seconds`, adding the events the current state passed.
    void advance(float seconds, const ParameterValues& values, std::vector<const AnimationEvent*>& passed);
    // Into `state` at once, without a cross-fade.
    void jump(std::size_t state, float normalizedTime);

    void addPose(Pose& pose, const ParameterValues& values) const;
    AnimatorStateInfo stateInfo(const ParameterValues& values) const;
    bool inTransition() const { return fade_.has_value(); }
    // How many seconds of the current state play in a second (its speed times its speed parameter).
    float rate(const ParameterValues& values) const;

private:
    struct StateTime {
        std::size_t state = 0;
        double normalizedTime = 0.0;
    };
    struct Fade {
        StateTime from;
        float duration = 0.0f;
        float elapsed = 0.0f;
    };

    bool ready(const AnimatorTransition& transition, const ParameterValues& values) const;
    float rateOf(std::size_t state, const ParameterValues& values) const;
    // Moves a state's time on, weighing its clips with `weights`; its events go to `passed` when given.
    void play(StateTime& time, MotionWeights& weights, float seconds, const ParameterValues& values,
              std::vector<const AnimationEvent*>* passed) const;

    // Whether the last choice, made in `state`, cross-fading or not, found that no transition
    // without an exit time fires.
    struct QuietChoice {
        std::size_t state = 0;
        bool fading = false;
    };

    const AnimatorLayer* layer_;
    StateTime current_;
    std::optional<Fade> fade_;
    std::optional<QuietChoice> quiet_;
    // The clip weights of the states played and faded out, kept from frame to frame.
    mutable MotionWeights currentWeights_;
    mutable MotionWeights fadeWeights_;
};

}  // namespace aegis
