#pragma once
// The scenes the content ships, from its manifest.
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/result.h"

namespace aegis {

// Registers every scene of the manifest ("<contentRoot>/scenes.json") with the engine's scene
// manager; fails, registering none, when the manifest cannot be read or is bad.
Status registerContentScenes(Engine& engine, const std::filesystem::path& contentRoot);

}  // namespace aegis
