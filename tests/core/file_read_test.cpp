// Whole-file reads give their bytes or a reason; a read that fails never throws, and nothing at
// the path (a FIFO with no writer, a device) makes the game wait.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/file_read.h"
#include "tests/support/temp_folder.h"

namespace aegis::testing {
namespace {

namespace fs = std::filesystem;
using Kind = FileReadError::Kind;

TEST(FileRead, GivesTheBytesOfAFileOrSaysWhyNot) {
    const TempFolder folder;
    // Twelve bytes go in: seven of JSON, a zero byte and the four of "tail". The explicit length
    // keeps std::string from stopping at the zero, so a read that treats the contents as a C
    // string would come back short.
    const fs::path file = folder.path() / "scene.json";
    { std::ofstream(file, std::ios::binary) << std::string("{\"a\":1}\0tail", 12); }
    FileReadError error;
    const auto bytes = readWholeFile(file, error);
    ASSERT_TRUE(bytes.has_value()) << error.message;
    EXPECT_EQ(*bytes, std::string("{\"a\":1}\0tail", 12));

    struct Case {
        const char* name;
        // Builds the entry inside the case's folder and returns its path. A plain function pointer
        // is enough because none of the lambdas captures anything.
        fs::path (*place)(const fs::path& folder);
        Kind kind;
        const char* says;
    } cases[] = {
        {"nothing there", [](const fs::path& f) { return f / "absent.json"; }, Kind::Missing, "does not exist"},
        {"a folder",
         [](const fs::path& f) {
             fs::create_directory(f / "dir");
             return f / "dir";
         },
         Kind::NotRegular, "is a folder"},
        {"a FIFO with no writer",
         [](const fs::path& f) {
             // Nobody opens the pipe for writing, so a blocking open for reading would hang here
             // instead of failing.
             mkfifo((f / "pipe").c_str(), 0600);
             return f / "pipe";
         },
         Kind::NotRegular, "is a FIFO"},
        {"a character device", [](const fs::path&) { return fs::path("/dev/zero"); }, Kind::NotRegular,
         "is a character device"},
        // A link to a file that fails every read: /proc/self/mem at offset 0 is unmapped memory.
        {"a file whose read fails",
         [](const fs::path& f) {
             fs::create_symlink("/proc/self/mem", f / "unreadable.json");
             return f / "unreadable.json";
         },
         Kind::Unreadable, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = c.place(folder.path());
        FileReadError why;
        EXPECT_FALSE(readWholeFile(path, why).has_value());
        EXPECT_EQ(why.kind, c.kind);
        // The message starts with the path as the caller gave it, so for the symlink case it names
        // the link and not its target.
        EXPECT_EQ(why.message, path.string() + ": " + why.reason);
        EXPECT_NE(why.reason.find(c.says), std::string::npos) << why.reason;
    }
}

TEST(FileRead, RefusesAFileLargerThanItsLimit) {
    const TempFolder folder;
    const fs::path file = folder.path() / "big.bin";
    { std::ofstream(file, std::ios::binary) << std::string(100, 'x'); }
    FileReadError error;
    // The limit itself is allowed: 100 bytes pass with a limit of 100 and are refused with 99.
    EXPECT_TRUE(readWholeFile(file, error, 100).has_value());
    EXPECT_FALSE(readWholeFile(file, error, 99).has_value());
    EXPECT_EQ(error.kind, Kind::TooLarge);
}

}  // namespace
}  // namespace aegis::testing
