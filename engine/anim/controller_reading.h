#pragma once
// What the parts of the controller reader share while one controller file is read.
#include <cstddef>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/anim/asset_json.h"

namespace aegis::anim {

class ControllerReading {
public:
    ControllerReading(AssetRegistry& assets, AnimatorController& controller)
        : assets_(assets), controller_(controller) {}

    const AnimatorController& controller() const { return controller_; }
    // The clip named at `at`, its tracks bound to the controller's bones.
    Result<BoundClip> clip(const JsonPlace& at);
    // The parameter named at `at`; with `type`, it must be of that type.
    Result<std::size_t> parameter(const JsonPlace& at) const;
    Result<std::size_t> parameter(const JsonPlace& at, ParameterType type) const;

private:
    std::size_t bone(const std::string& name);

    AssetRegistry& assets_;
    AnimatorController& controller_;
};

// A state's motion from its "clip" or "blendTree" (neither: an empty state).
Result<AnimatorMotion> readMotion(const JsonPlace& state, ControllerReading& reading);
// One entry of a layer's "transitions"; the layer's states are all known by then.
Result<AnimatorTransition> readTransition(const JsonPlace& entry, const AnimatorLayer& layer,
                                          const ControllerReading& reading);

}  // namespace aegis::anim
