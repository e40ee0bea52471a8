#include "engine/nav/detail/nav_cache.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/nav/detail/bake_key.h"

namespace aegis {
namespace {

constexpr std::array<char, 8> magic = {'A', 'E', 'G', 'I', 'S', 'N', 'A', 'V'};
constexpr std::uint32_t formatVersion = 1;

// Written field by field in this order; the payload follows.
struct Header {
    std::array<char, 8> magic{};
    std::uint32_t version = 0;
    std::uint32_t payloadSize = 0;
    std::uint64_t key = 0;
    std::uint64_t checksum = 0;
};
constexpr std::size_t headerSize = 8 + 4 + 4 + 8 + 8;

template <class T>
void put(std::vector<unsigned char>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

template <class T>
T take(const unsigned char*& in) {
    T value;
    std::memcpy(&value, in, sizeof(T));
    in += sizeof(T);
    return value;
}

Header readHeader(const std::vector<unsigned char>& file) {
    const unsigned char* in = file.data();
    Header h;
    h.magic = take<std::array<char, 8>>(in);
    h.version = take<std::uint32_t>(in);
    h.payloadSize = take<std::uint32_t>(in);
    h.key = take<std::uint64_t>(in);
    h.checksum = take<std::uint64_t>(in);
    return h;
}

std::uint64_t checksumOf(std::span<const unsigned char> bytes) { return fnv1a64(std::as_bytes(bytes)); }

}  // namespace

std::filesystem::path NavMeshCache::fileFor(std::uint64_t key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return folder_ / name;
}

std::optional<std::vector<unsigned char>> NavMeshCache::load(std::uint64_t key, std::string& problem) const {
    problem.clear();
    if (!enabled()) return std::nullopt;
    std::ifstream in(fileFor(key), std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < headerSize) {
        problem = "it is too short to hold a header";
        return std::nullopt;
    }
    const Header h = readHeader(file);
    if (h.magic != magic) problem = "it is not a navigation mesh file";
    else if (h.version != formatVersion) problem = "it was written in format " + std::to_string(h.version);
    else if (h.key != key) problem = "it holds the bake of other geometry";
    else if (file.size() != headerSize + h.payloadSize) problem = "its length does not match its header";
    else if (checksumOf(std::span(file).subspan(headerSize)) != h.checksum) problem = "its contents are damaged";
    if (!problem.empty()) return std::nullopt;
    file.erase(file.begin(), file.begin() + headerSize);
    return file;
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
    put(file, checksumOf(tile));
    file.insert(file.end(), tile.begin(), tile.end());

    const std::filesystem::path target = fileFor(key);
    std::filesystem::path temporary = target;
    temporary += ".partial";
    {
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
