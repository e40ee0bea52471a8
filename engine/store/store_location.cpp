/*
 * Tries each source in a fixed order and returns the first usable path. Both overloads share that
 * order: the one-argument form only supplies a lookup over the process environment, so another
 * lookup can take its place. Nothing here creates a folder or checks that the path exists.
 */
#include "engine/store/store_location.h"

#include <cstdlib>

namespace aegis {
namespace {

constexpr const char* folderName = "operation-aegis";
constexpr const char* fileName = "settings.db";

std::optional<std::string> nonEmpty(const EnvironmentLookup& environment, std::string_view name) {
    std::optional<std::string> value = environment(name);
    if (value && value->empty()) return std::nullopt;  // an empty variable counts as unset
    return value;
}

}  // namespace

std::filesystem::path resolveStorePath(const std::optional<std::string>& commandLineOption) {
    return resolveStorePath(commandLineOption, [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a null-terminated name, which a string_view does not promise, so the name
        // is copied into a string.
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        return std::string(value);
    });
}

std::filesystem::path resolveStorePath(const std::optional<std::string>& commandLineOption,
                                       const EnvironmentLookup& environment) {
    if (commandLineOption && !commandLineOption->empty()) return *commandLineOption;
    // Used as given, even when relative; no folder or file name is added.
    if (const auto path = nonEmpty(environment, "AEGIS_STORE")) return *path;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (const auto data = nonEmpty(environment, "XDG_DATA_HOME"); data && std::filesystem::path(*data).is_absolute())
        return std::filesystem::path(*data) / folderName / fileName;
    if (const auto home = nonEmpty(environment, "HOME"))
        return std::filesystem::path(*home) / ".local" / "share" / folderName / fileName;
    // Gives ./operation-aegis-settings.db: the folder name becomes a prefix, so no subfolder is
    // needed.
    return std::filesystem::path(".") / (std::string(folderName) + "-" + fileName);
}

}  // namespace aegis
