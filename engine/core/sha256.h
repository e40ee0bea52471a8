#pragma once
// SHA-256 and HMAC-SHA-256, for signing the files the game writes for itself (the navigation
// cache) so that a file it did not write is recognised.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace aegis {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    void update(std::span<const std::uint8_t> bytes);
    Sha256Digest finish();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;
};

Sha256Digest sha256(std::span<const std::uint8_t> bytes);

// The keyed signature; `parts` are signed as if they were one run of bytes.
Sha256Digest hmacSha256(std::span<const std::uint8_t> key, std::initializer_list<std::span<const std::uint8_t>> parts);

// Compares without stopping at the first difference, so the time taken does not tell how much matched.
bool sameDigest(const Sha256Digest& a, const Sha256Digest& b);

}  // namespace aegis
