#pragma once
// The settings store the game ships with: one SQLite database file holding one table of settings.
// Every row is read into memory at open, so reads never touch the disk; every write goes to the
// cache and to the file, and is on disk when the call returns.
#include <filesystem>
#include <memory>

#include "engine/core/result.h"
#include "engine/store/memory_store.h"
#include "engine/store/settings_store.h"

namespace aegis {

class SqliteStore final : public SettingsStore {
public:
    // Never throws and never returns null. A damaged file, or a database that is not a store of
    // this game, is moved aside to "<file>.damaged-<UTC timestamp>" and replaced by an empty
    // store; a store that cannot be written (a write-protected file or folder) is read and its
    // changes kept for the run; rows that cannot be read are removed; when no file can be used at
    // all (a FIFO or a folder at the path, say) the returned store keeps settings in memory for
    // the run. Each of those is logged once, on one line.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& file);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int getInt(std::string_view key, int defaultValue = 0) const override;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const override;
    void setInt(std::string_view key, int value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    std::optional<StoredValue> get(std::string_view key) const override;
    void apply(const StoreBatch& batch) override;

    struct Connection;  // the database handle and its prepared statements; keeps sqlite3.h out of here

private:
    SqliteStore(std::filesystem::path file, std::unique_ptr<Connection> connection, MemoryStore cache, bool readOnly);

    void write(std::string_view key, const StoredValue& value);
    // One row to the file, inside whatever transaction is open.
    Status storeRow(std::string_view key, const StoredValue& value);
    Status removeRow(std::string_view key);
    // Logs the first failure of a run of failed writes, so a full disk does not flood the log.
    void noteWriteResult(const Status& written, std::string_view action, std::string_view key);

    std::filesystem::path file_;
    std::unique_ptr<Connection> connection_;
    MemoryStore cache_;
    bool readOnly_;  // the file or its folder cannot be written: changes live in the cache only
    bool writesFailing_ = false;
};

}  // namespace aegis
