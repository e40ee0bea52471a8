#pragma once
// The name of a bake in the cache: a hash of everything the baked mesh depends on, so a level whose
// geometry or bake settings changed never picks up a stale mesh.
#include <cstddef>
#include <cstdint>
#include <span>

namespace aegis {

struct TriangleSoup;
struct NavBakeSettings;

// FNV-1a, 64 bits: fast, stable across runs and machines, and plenty against accidental clashes.
class Fnv1a64 {
public:
    void add(std::span<const std::byte> bytes);
    template <class T>
    void addValue(const T& value) {
        add(std::as_bytes(std::span<const T>(&value, 1)));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

std::uint64_t fnv1a64(std::span<const std::byte> bytes);

// Covers the vertex and index bytes, every bake setting and the version of the bake itself.
std::uint64_t navBakeKey(const TriangleSoup& soup, const NavBakeSettings& settings);

}  // namespace aegis
