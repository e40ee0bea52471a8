#pragma once
// The secret that signs navigation cache files. It is kept beside the settings (a file readable by
// its owner only), so a cache file the game did not write itself, even one with a correct
// checksum, is never handed to the navigation library.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace aegis {

using NavCacheKey = std::array<std::uint8_t, 32>;

// The key in `file`, made when there is none yet (or the one there is not a key). Nullopt with
// `error` when it can be neither read nor made.
std::optional<NavCacheKey> loadOrCreateNavCacheKey(const std::filesystem::path& file, std::string& error);

// A key for this run alone: files it signs are trusted only by this process.
NavCacheKey randomNavCacheKey();

}  // namespace aegis
