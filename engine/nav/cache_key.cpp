#include "engine/nav/cache_key.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include "engine/core/file_read.h"

namespace aegis {
namespace {

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes a fresh key to a file of its own and links it into place, so two copies of the game
// starting at once end up with one key: the second link fails and that copy reads the first one's.
std::string placeNewKey(const std::filesystem::path& file, bool replace) {
    const NavCacheKey key = randomNavCacheKey();
    std::filesystem::path temporary = file;
    temporary += ".new-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return "cannot create " + temporary.string() + ": " + std::strerror(errno);
    const bool written = writeAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (!written) {
        std::filesystem::remove(temporary, ec);
        return "cannot write " + temporary.string();
    }
    const int placed = replace ? ::rename(temporary.c_str(), file.c_str()) : ::link(temporary.c_str(), file.c_str());
    const int placeError = errno;
    std::filesystem::remove(temporary, ec);
    if (placed != 0 && !(placeError == EEXIST && !replace))
        return "cannot place " + file.string() + ": " + std::strerror(placeError);
    return {};
}

}  // namespace

NavCacheKey randomNavCacheKey() {
    NavCacheKey key{};
    std::size_t filled = 0;
    while (filled < key.size()) {
        const ssize_t n = ::getrandom(key.data() + filled, key.size() - filled, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        filled += static_cast<std::size_t>(n);
    }
    if (filled < key.size()) {
        // No kernel randomness (a very old system): still unknown to anyone outside this process.
        std::random_device device;
        for (auto& byte : key) byte = static_cast<std::uint8_t>(device());
    }
    return key;
}

std::optional<NavCacheKey> loadOrCreateNavCacheKey(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (const auto folder = file.parent_path(); !folder.empty()) std::filesystem::create_directories(folder, ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        FileReadError readError;
        const std::optional<std::string> bytes = readWholeFile(file, readError, 1024);
        if (bytes && bytes->size() == NavCacheKey{}.size()) {
            NavCacheKey key{};
            std::memcpy(key.data(), bytes->data(), key.size());
            return key;
        }
        if (!bytes && readError.kind != FileReadError::Kind::Missing &&
            readError.kind != FileReadError::Kind::TooLarge) {
            error = readError.message;
            return std::nullopt;
        }
        // Missing: make it. Present but the wrong length: not a key we wrote; replace it.
        if (std::string problem =
                placeNewKey(file, bytes.has_value() || readError.kind == FileReadError::Kind::TooLarge);
            !problem.empty()) {
            error = problem;
            return std::nullopt;
        }
    }
    error = file.string() + ": the key written cannot be read back";
    return std::nullopt;
}

}  // namespace aegis
