#pragma once
// The persistent settings store: every bit of progress the game keeps between runs (cash balances,
// unlocked levels, mouse sensitivity...) lives here as a typed key-value pair.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace aegis {

enum class StoredType { Int, Float, String };

struct StoredValue {
    StoredType type;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One write of a batch: the value to store, or no value to delete the key.
struct StoreWrite {
    std::string key;
    std::optional<StoredValue> value;
};

// Several writes that belong together (a purchase, the first-run defaults): a store applies them
// all or none, so a crash between two of them can neither lose cash nor hand out a weapon free.
class StoreBatch {
public:
    StoreBatch& setInt(std::string_view key, int value);
    StoreBatch& setFloat(std::string_view key, float value);
    StoreBatch& setString(std::string_view key, std::string_view value);
    StoreBatch& deleteKey(std::string_view key);

    const std::vector<StoreWrite>& writes() const { return writes_; }
    bool empty() const { return writes_.empty(); }

private:
    std::vector<StoreWrite> writes_;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Reading a key that is absent, or stored with another type, yields the caller's default.
    virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float getFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void setInt(std::string_view key, int value) = 0;  // a write replaces any value (and type) of the key
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;
    virtual std::optional<StoredValue> get(std::string_view key) const = 0;  // the stored value with its type
    // Applies the writes in their order, as one change: after a crash either all of them are there or
    // none. A later write of a key in the batch wins over an earlier one.
    virtual void apply(const StoreBatch& batch) = 0;
};

}  // namespace aegis
