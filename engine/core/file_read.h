#pragma once
// Reading a whole file into memory without ever throwing or blocking. The stream iterators the
// standard library offers throw from deep inside on a failing read (a directory, a bad sector),
// and opening a FIFO waits for a writer; this opens without waiting, refuses anything that is not
// a regular file and reports every failure as text.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace aegis {

// Larger files are refused rather than read: nothing the game reads comes near it.
inline constexpr std::size_t maxReadFileBytes = std::size_t{256} << 20;

struct FileReadError {
    enum class Kind { Missing, NotRegular, Unreadable, TooLarge } kind = Kind::Unreadable;
    std::string reason;   // why, without the path: "is a FIFO, not a file"
    std::string message;  // "<path>: <reason>"
};

// The file's bytes, or nullopt with `error` filled.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, FileReadError& error,
                                         std::size_t maxBytes = maxReadFileBytes);

}  // namespace aegis
