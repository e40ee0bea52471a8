#pragma once
// Where the settings file lives. In order: the --store PATH option, the AEGIS_STORE environment
// variable, the XDG data folder, ~/.local/share, and as a last resort the working folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace aegis {

// Looks up one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Reads the process environment.
std::filesystem::path resolveStorePath(const std::optional<std::string>& commandLineOption);
std::filesystem::path resolveStorePath(const std::optional<std::string>& commandLineOption,
                                       const EnvironmentLookup& environment);

}  // namespace aegis
