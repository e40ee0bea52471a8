// The settings store opened on a file of arbitrary bytes: it is used, moved aside or kept in
// memory, and whatever comes back reads and takes writes.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/store/sqlite_store.h"

namespace {
std::filesystem::path folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    aegis::Log::setEcho(false);
    folder = std::filesystem::temp_directory_path() / ("aegis-fuzz-store-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    const auto file = folder / "settings.db";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        const auto store = aegis::SqliteStore::open(file);
        (void)store->getInt("Dollars");
        (void)store->getFloat("Sensitivity");
        (void)store->getString("playerName");
        store->apply(aegis::StoreBatch().setInt("Dollars", 5).setString("playerName", "fuzz"));
        store->deleteKey("gold");
    }
    aegis::Log::clear();  // the log keeps every line of the run otherwise
    return 0;
}
