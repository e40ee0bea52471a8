#pragma once
// Where baked navigation meshes are kept between runs: $XDG_CACHE_HOME/operation-aegis/navmesh,
// else ~/.cache/operation-aegis/navmesh; empty (no cache) when neither variable is usable.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace aegis {

std::filesystem::path defaultNavCacheFolder();
std::filesystem::path defaultNavCacheFolder(
    const std::function<std::optional<std::string>(std::string_view name)>& environment);

}  // namespace aegis
