/*
 * Hooks animation into the engine: one function gives the assets their loaders for clips and
 * controllers, the other registers Animator's fields and operations under the names quoted here.
 */
#include "engine/anim/register_animation.h"

#include "engine/anim/animator.h"
#include "engine/anim/clip_loader.h"
#include "engine/anim/controller_loader.h"
#include "engine/data/type_registry.h"

namespace aegis {

void registerAnimationAssets(AssetRegistry& assets) {
    assets.setLoader<AnimationClip>([](const std::string& name, AssetRegistry& registry) {
        return loadAnimationClip(registry.contentRoot(), name);
    });
    // The controller loader is handed the registry itself, while the clip loader needs only the
    // content root.
    assets.setLoader<AnimatorController>(
        [](const std::string& name, AssetRegistry& registry) { return loadAnimatorController(registry, name); });
}

void registerAnimationComponents(TypeRegistry& registry) {
    // The cast on play picks the overload that takes just a string.
    registry.add<Animator>("Animator")
        .field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .operation("SetFloat", &Animator::setFloat)
        .operation("SetBool", &Animator::setBool)
        .operation("SetTrigger", &Animator::setTrigger)
        .operation("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::play));
}

}  // namespace aegis
