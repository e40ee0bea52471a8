/*
 * Runs the layers of one controller side by side on a shared set of parameter values. A step has
 * three passes over the layers, choosing, beginning and advancing, and their order keeps one
 * layer's transition from affecting another's choice. Poses are built separately on request, from
 * wherever the layers stand by then.
 */
#include "engine/anim/animator_playback.h"

namespace aegis {

// The controller must not be null. `values_` reads from the member, which is declared first and so
// already filled, because the argument has been moved from.
AnimatorPlayback::AnimatorPlayback(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)), values_(controller_->parameters) {
    for (const AnimatorLayer& layer : controller_->layers) layers_.emplace_back(layer);
}

void AnimatorPlayback::step(float seconds, std::vector<const AnimationEvent*>& passed) {
    std::vector<const AnimatorTransition*>& chosen = chosen_;
    chosen.clear();
    const std::uint64_t changed = values_.takeChanges();
    for (LayerPlayback& layer : layers_) chosen.push_back(layer.chooseTransition(values_, changed));
    // Triggers are cleared only after every layer has chosen, so a single trigger can start
    // transitions in two layers during the same step.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (!chosen[i]) continue;
        for (const TransitionCondition& condition : chosen[i]->conditions)
            if (controller_->parameters[condition.parameter].type == ParameterType::Trigger)
                values_.setFlag(condition.parameter, false);
        layers_[i].begin(*chosen[i]);
    }
    for (LayerPlayback& layer : layers_) layer.advance(seconds, values_, passed);
}

bool AnimatorPlayback::play(std::string_view stateName, int layer, float normalizedTime) {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layer >= 0 && static_cast<std::size_t>(layer) != i) continue;
        if (const auto state = controller_->layers[i].stateIndex(stateName)) {
            layers_[i].jump(*state, normalizedTime);
            return true;
        }
    }
    return false;
}

const std::vector<LayerPose>& AnimatorPlayback::layerPoses() {
    // The poses are allocated on the first call and only cleared afterwards; each layer's weight
    // is copied at that time too.
    if (poses_.size() != layers_.size()) {
        poses_.clear();
        for (const AnimatorLayer& layer : controller_->layers)
            poses_.push_back(LayerPose{Pose(controller_->bones.size()), layer.weight});
    }
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        poses_[i].pose.clear();
        // A layer of no weight moves no bone, whatever its pose.
        if (poses_[i].weight > 0.0f) layers_[i].addPose(poses_[i].pose, values_);
    }
    return poses_;
}

}  // namespace aegis
