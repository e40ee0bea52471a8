#pragma once
// A store that lives only as long as the process: used by unit tests, as the read cache of the
// SQLite store, and as the last resort when no file can be written at all.
#include <map>
#include <string>

#include "engine/store/settings_store.h"

namespace aegis {

class MemoryStore final : public SettingsStore {
public:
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

    // Stores a value exactly as given; the SQLite store fills its cache from disk with this.
    void put(std::string_view key, StoredValue value);

private:
    const StoredValue* find(std::string_view key, StoredType type) const;

    // std::less<> lets lookups take a string_view without building a std::string per read.
    std::map<std::string, StoredValue, std::less<>> values_;
};

}  // namespace aegis
