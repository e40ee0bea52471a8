/*
 * Runs one layer's state machine: a current state with its clock and, during a cross-fade, the
 * state being left with its own. chooseTransition only picks and begin makes the change, while
 * advance moves the clocks and gathers events, and addPose mixes the poses. Normalized time counts
 * cycles and is not wrapped, so 2.25 is a quarter into the third. The layer is held by pointer and
 * must outlive this object.
 */
#include "engine/anim/layer_playback.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/motion_playback.h"

namespace aegis {

LayerPlayback::LayerPlayback(const AnimatorLayer& layer) : layer_(&layer) { current_.state = layer.defaultState; }

// `quiet_` records that the last call found nothing to fire. `changed` must therefore include each
// parameter change since that call, or a transition that became ready is passed over. After a
// choice the record is cleared and the next call tests everything.
const AnimatorTransition* LayerPlayback::chooseTransition(const ParameterValues& values, std::uint64_t changed) {
    const bool fading = fade_.has_value();
    // Whether a fade runs is part of the record, because its end opens the current state's own
    // transitions, which were not tested during it.
    const bool stillQuiet = quiet_ && quiet_->state == current_.state && quiet_->fading == fading &&
                            (changed & layer_->watchedFrom(current_.state)) == 0;
    // When still quiet only the transitions waiting on an exit time can have come ready.
    const auto fires = [&](const AnimatorTransition& t) { return (!stillQuiet || t.exitTime) && ready(t, values); };
    // Transitions from any state come first and may interrupt a fade; those of the current state
    // wait until it is over. The first ready one wins.
    const AnimatorTransition* chosen = nullptr;
    for (const AnimatorTransition& t : layer_->transitions)
        // Not into the state it is in: a held condition would restart that state every frame.
        if (!t.from && t.to != current_.state && fires(t)) {
            chosen = &t;
            break;
        }
    if (!chosen && !fading)
        for (const AnimatorTransition& t : layer_->transitions)
            if (t.from == current_.state && fires(t)) {
                chosen = &t;
                break;
            }
    if (chosen)
        quiet_.reset();
    else
        quiet_ = QuietChoice{current_.state, fading};
    return chosen;
}

bool LayerPlayback::ready(const AnimatorTransition& transition, const ParameterValues& values) const {
    if (transition.exitTime) {
        const double time = current_.normalizedTime;
        // In a looping state an exit time below 1 comes round every cycle.
        const bool loops = layer_->states[current_.state].motion.loop;
        // With exit time 0.8 in a looping state, time 2.5 gives 0.5 and waits, while 2.85 gives
        // 0.85 and passes. An exit time of 1 or more, or a state that does not loop, is held
        // against the full time.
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
    // Must come after the fade has copied the old `current_`, clock included.
    current_ = StateTime{transition.to, 0.0};
}

// Takes effect at once, without a fade, and a negative start becomes 0.
void LayerPlayback::jump(std::size_t state, float normalizedTime) {
    fade_.reset();
    current_ = StateTime{state, std::max(0.0, static_cast<double>(normalizedTime))};
}

// Speed 1.5 with a parameter at -2 gives 0, so the state stands still.
float LayerPlayback::rateOf(std::size_t state, const ParameterValues& values) const {
    const AnimatorState& s = layer_->states[state];
    const float multiplier = s.speedParameter ? values.number(*s.speedParameter) : 1.0f;
    return std::max(0.0f, s.speed * multiplier);  // animations do not play backwards
}

float LayerPlayback::rate(const ParameterValues& values) const { return rateOf(current_.state, values); }

// The length follows from the clip weights at the current parameters, so a blend can change pace
// as it moves. At rate 2, 0.5 s of a motion 4 s long adds 0.25.
void LayerPlayback::play(StateTime& time, MotionWeights& weights, float seconds, const ParameterValues& values,
                         std::vector<const AnimationEvent*>* passed) const {
    const AnimatorMotion& motion = layer_->states[time.state].motion;
    const std::span<const float> clipWeights = weights.of(motion, values);
    const float length = motionLength(motion, clipWeights);
    const double played = static_cast<double>(seconds) * rateOf(time.state, values);
    const double from = time.normalizedTime;
    // A motion without length has no cycle to divide by; its clock counts played seconds instead.
    time.normalizedTime += length > 0.0f ? played / length : played;
    if (passed) collectPassedEvents(motion, clipWeights, from, time.normalizedTime, *passed);
}

void LayerPlayback::advance(float seconds, const ParameterValues& values, std::vector<const AnimationEvent*>& passed) {
    play(current_, currentWeights_, seconds, values, &passed);
    if (!fade_) return;
    // The state faded out keeps moving but says nothing: its events belong to the past.
    play(fade_->from, fadeWeights_, seconds, values, nullptr);
    // Fades run in plain seconds, whatever the speed of either state. The fade is dropped only
    // after both states have moved.
    fade_->elapsed += seconds;
    if (fade_->elapsed >= fade_->duration) fade_.reset();
}

void LayerPlayback::addPose(Pose& pose, const ParameterValues& values) const {
    // begin makes a fade only for a blend above 0, so the division holds. At 0.1 s of 0.4 s the
    // new state counts 0.25 and the old 0.75.
    const float progress = fade_ ? std::min(1.0f, fade_->elapsed / fade_->duration) : 1.0f;
    // Each state has its own weight cache; a shared one would switch motions twice a frame and
    // recompute each time.
    const auto add = [&](const StateTime& time, MotionWeights& weights, float weight) {
        const AnimatorMotion& motion = layer_->states[time.state].motion;
        addMotionPose(pose, motion, weights.of(motion, values), time.normalizedTime, weight);
    };
    if (fade_) add(fade_->from, fadeWeights_, 1.0f - progress);
    add(current_, currentWeights_, progress);
}

// During a fade this describes the state being entered, not the one being left.
AnimatorStateInfo LayerPlayback::stateInfo(const ParameterValues& values) const {
    const AnimatorState& state = layer_->states[current_.state];
    return AnimatorStateInfo{state.name, static_cast<float>(current_.normalizedTime),
                             motionLength(state.motion, currentWeights_.of(state.motion, values)), state.motion.loop};
}

}  // namespace aegis
