#include "engine/anim/layer_playback.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/blend_weights.h"
#include "engine/anim/motion_playback.h"

namespace aegis {

LayerPlayback::LayerPlayback(const AnimatorLayer& layer) : layer_(&layer) { current_.state = layer.defaultState; }

const AnimatorTransition* LayerPlayback::chooseTransition(const ParameterValues& values) const {
    for (const AnimatorTransition& t : layer_->transitions)
        // Not into the state it is in: a held condition would restart that state every frame.
        if (!t.from && t.to != current_.state && ready(t, values)) return &t;
    if (fade_) return nullptr;
    for (const AnimatorTransition& t : layer_->transitions)
        if (t.from == current_.state && ready(t, values)) return &t;
    return nullptr;
}

bool LayerPlayback::ready(const AnimatorTransition& transition, const ParameterValues& values) const {
    if (transition.exitTime) {
        const double time = current_.normalizedTime;
        // In a looping state an exit time below 1 comes round every cycle.
        const bool loops = layer_->states[current_.state].motion.loop;
        const double reached = loops && *transition.exitTime < 1.0f ? time - std::floor(time) : time;
        if (reached < *transition.exitTime) return false;
    }
    return values.holdsAll(transition.conditions);
}

void LayerPlayback::begin(const AnimatorTransition& transition) {
    // Interrupting a cross-fade starts the new one from the state it was heading to.
    if (transition.blend > 0.0f)
        fade_ = Fade{current_, transition.blend, 0.0f};
    else
        fade_.reset();
    current_ = StateTime{transition.to, 0.0};
}

void LayerPlayback::jump(std::size_t state, float normalizedTime) {
    fade_.reset();
    current_ = StateTime{state, std::max(0.0, static_cast<double>(normalizedTime))};
}

float LayerPlayback::rateOf(std::size_t state, const ParameterValues& values) const {
    const AnimatorState& s = layer_->states[state];
    const float multiplier = s.speedParameter ? values.number(*s.speedParameter) : 1.0f;
    return std::max(0.0f, s.speed * multiplier);  // animations do not play backwards
}

float LayerPlayback::rate(const ParameterValues& values) const { return rateOf(current_.state, values); }

void LayerPlayback::play(StateTime& time, float seconds, const ParameterValues& values,
                         std::vector<const AnimationEvent*>* passed) const {
    const AnimatorMotion& motion = layer_->states[time.state].motion;
    motionWeights(motion, values, weights_);
    const float length = motionLength(motion, weights_);
    const double played = static_cast<double>(seconds) * rateOf(time.state, values);
    const double from = time.normalizedTime;
    time.normalizedTime += length > 0.0f ? played / length : played;
    if (passed) collectPassedEvents(motion, weights_, from, time.normalizedTime, *passed);
}

void LayerPlayback::advance(float seconds, const ParameterValues& values, std::vector<const AnimationEvent*>& passed) {
    play(current_, seconds, values, &passed);
    if (!fade_) return;
    // The state faded out keeps moving but says nothing: its events belong to the past.
    play(fade_->from, seconds, values, nullptr);
    fade_->elapsed += seconds;
    if (fade_->elapsed >= fade_->duration) fade_.reset();
}

void LayerPlayback::addPose(Pose& pose, const ParameterValues& values) const {
    const float progress = fade_ ? std::min(1.0f, fade_->elapsed / fade_->duration) : 1.0f;
    const auto add = [&](const StateTime& time, float weight) {
        const AnimatorMotion& motion = layer_->states[time.state].motion;
        motionWeights(motion, values, weights_);
        addMotionPose(pose, motion, weights_, time.normalizedTime, weight);
    };
    if (fade_) add(fade_->from, 1.0f - progress);
    add(current_, progress);
}

AnimatorStateInfo LayerPlayback::stateInfo(const ParameterValues& values) const {
    const AnimatorState& state = layer_->states[current_.state];
    motionWeights(state.motion, values, weights_);
    return AnimatorStateInfo{state.name, static_cast<float>(current_.normalizedTime),
                             motionLength(state.motion, weights_), state.motion.loop};
}

}  // namespace aegis
