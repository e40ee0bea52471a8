/*
 * Reads a regular file into a string of at most `maxBytes` bytes. The file is opened first and
 * then examined through its descriptor, so the checks apply to the very file that is read, even if
 * the path is replaced meanwhile. Each failure goes through fail, which fills `error` and returns
 * an empty result; on success `error` is left untouched.
 */
#include "engine/core/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace aegis {
namespace {

// Closes the descriptor on every way out of readWholeFile. It must not be copied, as both copies
// would close the same descriptor.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::optional<std::string> fail(FileReadError& error, FileReadError::Kind kind, const std::filesystem::path& file,
                                const std::string& why) {
    error.kind = kind;
    error.reason = why;
    error.message = file.string() + ": " + why;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> readWholeFile(const std::filesystem::path& file, FileReadError& error,
                                         std::size_t maxBytes) {
    using Kind = FileReadError::Kind;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait until someone opens it to write.
    FileDescriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0) {
        // Saved at once, because building the message could change errno.
        const int e = errno;
        return fail(error, e == ENOENT || e == ENOTDIR ? Kind::Missing : Kind::Unreadable, file,
                    e == ENOENT ? "does not exist" : std::string("cannot be opened: ") + std::strerror(e));
    }
    struct stat info {};
    if (::fstat(in.fd, &info) != 0)
        return fail(error, Kind::Unreadable, file, std::string("cannot be examined: ") + std::strerror(errno));
    // Also turns away the FIFO that the non-blocking open let through.
    if (!S_ISREG(info.st_mode))
        return fail(error, Kind::NotRegular, file, std::string("is ") + kindOf(info.st_mode) + ", not a file");
    // The negative test comes first, as the cast would turn such a size into a huge one. A file of
    // exactly `maxBytes` passes.
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
        return fail(error, Kind::TooLarge, file, "is larger than " + std::to_string(maxBytes) + " bytes");

    std::string bytes;
    // Only a starting capacity: the loop reads until the end of the file, whatever size was
    // reported.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in.fd, chunk, sizeof chunk);
        if (got < 0) {
            // A signal interrupted the call before any data was read, so trying again loses
            // nothing.
            if (errno == EINTR) continue;
            return fail(error, Kind::Unreadable, file, std::string("cannot be read: ") + std::strerror(errno));
        }
        if (got == 0) break;
        // A file may grow while it is read (some files under /proc report no size at all).
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes)
            return fail(error, Kind::TooLarge, file, "is larger than " + std::to_string(maxBytes) + " bytes");
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace aegis
