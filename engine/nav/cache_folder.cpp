/*
 * Chooses the navigation mesh cache folder from environment variables, and only computes the path
 * without creating it. The lookup is passed in as a function, so the choice can run without the
 * real environment.
 */
#include "engine/nav/cache_folder.h"

#include <cstdlib>

namespace aegis {

std::filesystem::path defaultNavCacheFolder() {
    // The name is copied because getenv needs a terminated string, which a string_view does not
    // promise.
    return defaultNavCacheFolder([](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        return value ? std::optional<std::string>(value) : std::nullopt;
    });
}

std::filesystem::path defaultNavCacheFolder(
    const std::function<std::optional<std::string>(std::string_view name)>& environment) {
    const std::filesystem::path below = std::filesystem::path("operation-aegis") / "navmesh";
    // A relative XDG_CACHE_HOME is invalid by the XDG rules and ignored, as an empty one is.
    if (const auto cache = environment("XDG_CACHE_HOME"); cache && std::filesystem::path(*cache).is_absolute())
        return std::filesystem::path(*cache) / below;
    if (const auto home = environment("HOME"); home && !home->empty())
        return std::filesystem::path(*home) / ".cache" / below;
    return {};
}

}  // namespace aegis
