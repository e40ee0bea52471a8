#pragma once
// Baked navigation tiles on disk, one file per bake key, so the second load of a level skips the
// bake. A file is trusted only when its header (magic, format version, key, payload size) matches
// and its signature, made with the cache key the game keeps beside its settings, is right;
// anything else is reported, removed, and the caller bakes again.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/nav/cache_key.h"

namespace aegis {

class NavMeshCache {
public:
    // An empty folder turns the cache off.
    NavMeshCache(std::filesystem::path folder, const NavCacheKey& key) : folder_(std::move(folder)), key_(key) {}

    bool enabled() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path fileFor(std::uint64_t key) const;

    // The stored tile, or nullopt: `problem` stays empty when there is simply no such file and
    // says what is wrong with one that cannot be used (which is then removed).
    std::optional<std::vector<unsigned char>> load(std::uint64_t key, std::string& problem) const;
    // Writes through a temporary file, so a reader never sees half a tile. Why it failed, or "".
    std::string store(std::uint64_t key, std::span<const unsigned char> tile) const;
    // Removes the file of a key (a file whose tile turned out unusable).
    void discard(std::uint64_t key) const;

private:
    std::filesystem::path folder_;
    NavCacheKey key_;
};

}  // namespace aegis
