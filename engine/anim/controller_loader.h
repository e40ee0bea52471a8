#pragma once
// Reads controllers from "<contentRoot>/anim/<name>.json", with their clips from the assets.
#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/core/result.h"

namespace aegis {

// The controller `name`, checked whole: unknown parameters in conditions, unknown states and
// missing clips are errors naming the file and the place in it.
Result<std::shared_ptr<AnimatorController>> loadAnimatorController(AssetRegistry& assets, const std::string& name);

}  // namespace aegis
