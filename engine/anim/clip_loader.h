#pragma once
// Reads clips from "<contentRoot>/anim/clips/<name>.json".
#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/core/result.h"

namespace aegis {

// The clip `name`, or an error naming the file and the place of the fault in it.
Result<std::shared_ptr<AnimationClip>> loadAnimationClip(const std::filesystem::path& contentRoot,
                                                         const std::string& name);

}  // namespace aegis
