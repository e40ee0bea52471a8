/*
 * Turns a baked tile into a signed file and back. store lays out the header fields, signs them
 * together with the tile and moves the finished file into place; load reads the file whole,
 * compares the header field by field, checks the signature last and hands back just the payload.
 * The two must agree on the byte layout set by the size constants and on signatureOf, so a change
 * to one needs the same change to the other.
 */
#include "engine/nav/detail/nav_cache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/core/file_read.h"
#include "engine/core/sha256.h"

namespace aegis {
namespace {

constexpr std::array<char, 8> magic = {'A', 'E', 'G', 'I', 'S', 'N', 'A', 'V'};
// Raise this when the layout changes: load then refuses older files and removes them.
constexpr std::uint32_t formatVersion = 2;

// Written field by field in this order; the payload follows. The signature covers the fields
// before it and the payload.
struct Header {
    std::array<char, 8> magic{};
    std::uint32_t version = 0;
    std::uint32_t payloadSize = 0;
    std::uint64_t key = 0;
    Sha256Digest signature{};
};
// Counted from the fields as written, not with sizeof(Header), so struct padding cannot shift the
// layout: 24 signed bytes, then a 32-byte digest, 56 in all.
constexpr std::size_t signedHeaderSize = 8 + 4 + 4 + 8;
constexpr std::size_t headerSize = signedHeaderSize + 32;

template <class T>
void put(std::vector<unsigned char>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

template <class T>
T take(const unsigned char*& in) {
    // Copied out rather than cast, since the bytes need not be aligned for T. The length is not
    // checked here; load makes sure of headerSize bytes first.
    T value;
    std::memcpy(&value, in, sizeof(T));
    in += sizeof(T);
    return value;
}

Header readHeader(std::span<const unsigned char> file) {
    const unsigned char* in = file.data();
    Header h;
    h.magic = take<std::array<char, 8>>(in);
    h.version = take<std::uint32_t>(in);
    h.payloadSize = take<std::uint32_t>(in);
    h.key = take<std::uint64_t>(in);
    h.signature = take<Sha256Digest>(in);
    return h;
}

Sha256Digest signatureOf(const NavCacheKey& key, std::span<const unsigned char> signedHeader,
                         std::span<const unsigned char> payload) {
    return hmacSha256(key, {signedHeader, payload});
}

}  // namespace

std::filesystem::path NavMeshCache::fileFor(std::uint64_t key) const {
    // Key 255 gives 00000000000000ff.navmesh: 24 characters and the terminator, which fit the
    // buffer.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return folder_ / name;
}

void NavMeshCache::discard(std::uint64_t key) const {
    std::error_code ec;
    std::filesystem::remove(fileFor(key), ec);  // a folder in the way goes only when it is empty
}

std::optional<std::vector<unsigned char>> NavMeshCache::load(std::uint64_t key, std::string& problem) const {
    problem.clear();
    if (!enabled()) return std::nullopt;
    FileReadError readError;
    const std::optional<std::string> read = readWholeFile(fileFor(key), readError);
    if (!read) {
        if (readError.kind != FileReadError::Kind::Missing) {
            problem = readError.reason;
            discard(key);
        }
        return std::nullopt;
    }
    const std::span<const unsigned char> file(reinterpret_cast<const unsigned char*>(read->data()), read->size());
    if (file.size() < headerSize) {
        problem = "it is too short to hold a header";
    } else {
        const Header h = readHeader(file);
        // The signature comes last because it hashes the whole payload; by then the length is
        // known to match, so that a payload of 1000 bytes needs a file of 1056.
        if (h.magic != magic)
            problem = "it is not a navigation mesh file";
        else if (h.version != formatVersion)
            problem = "it was written in format " + std::to_string(h.version);
        else if (h.key != key)
            problem = "it holds the bake of other geometry";
        else if (file.size() != headerSize + h.payloadSize)
            problem = "its length does not match its header";
        else if (!sameDigest(signatureOf(key_, file.first(signedHeaderSize), file.subspan(headerSize)), h.signature))
            problem = "it was not written by this game or its contents are damaged";
    }
    if (!problem.empty()) {
        discard(key);
        return std::nullopt;
    }
    return std::vector<unsigned char>(file.begin() + headerSize, file.end());
}

std::string NavMeshCache::store(std::uint64_t key, std::span<const unsigned char> tile) const {
    if (!enabled()) return {};
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return "cannot create " + folder_.string() + ": " + ec.message();

    std::vector<unsigned char> file;
    file.reserve(headerSize + tile.size());
    put(file, magic);
    put(file, formatVersion);
    put(file, static_cast<std::uint32_t>(tile.size()));
    put(file, key);
    // At this point file holds just the 24 bytes that load passes as the signed header; a field
    // put in before this line would be signed too and would shift the payload.
    put(file, signatureOf(key_, file, tile));
    file.insert(file.end(), tile.begin(), tile.end());
    const std::filesystem::path target = fileFor(key);
    // Named for this process, so two copies of the game baking the same level do not mix bytes.
    std::filesystem::path temporary = target;
    temporary += ".partial-" + std::to_string(::getpid());
    std::filesystem::remove(temporary, ec);  // whatever is in the way, a FIFO included, would be opened
    {
        // The inner scope closes the stream, so buffered bytes reach the file before it is
        // renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
        if (!out) return "cannot write " + temporary.string();
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return "cannot write " + target.string();
    }
    return {};
}

}  // namespace aegis
