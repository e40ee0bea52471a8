#pragma once
// A figure's whole animation as it plays under one controller: its parameter values and its layers.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/layer_playback.h"
#include "engine/anim/parameter_values.h"
#include "engine/anim/pose.h"

namespace aegis {

struct LayerPose {
    Pose pose;
    float weight;
};

class AnimatorPlayback {
public:
    explicit AnimatorPlayback(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& controller() const { return *controller_; }
    ParameterValues& values() { return values_; }
    const ParameterValues& values() const { return values_; }
    const std::vector<LayerPlayback>& layers() const { return layers_; }

    // One step of `seconds`: every layer picks its transition against the same values, the
    // triggers those transitions fired on are used up, then every layer plays on. The events passed
    // are added to `passed`, layer by layer.
    void step(float seconds, std::vector<const AnimationEvent*>& passed);
    // Jumps into the state of that name in `layer`, or in the first layer that has one (layer < 0).
    // False when there is no such state.
    bool play(std::string_view stateName, int layer, float normalizedTime);

    // Each layer's pose with its weight, in layer order (a layer of weight 0 says nothing); valid
    // until the next call.
    const std::vector<LayerPose>& layerPoses();

private:
    std::shared_ptr<const AnimatorController> controller_;
    ParameterValues values_;
    std::vector<LayerPlayback> layers_;
    // Kept from frame to frame so that a frame allocates nothing.
    std::vector<const AnimatorTransition*> chosen_;
    std::vector<LayerPose> poses_;
};

}  // namespace aegis
