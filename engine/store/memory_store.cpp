/*
 * Keeps one typed value per key in a map. The setters wrap their argument in a StoredValue and
 * pass it to put; the typed getters go through find and return the caller's default when it yields
 * null.
 */
#include "engine/store/memory_store.h"

#include <utility>

namespace aegis {

// A value of another type counts as absent, with no conversion: after setInt of 3, getFloat
// returns its default although hasKey is true. The pointer leads into the map, so it must not be
// used after the key is erased.
const StoredValue* MemoryStore::find(std::string_view key, StoredType type) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.type != type) return nullptr;
    return &it->second;
}

int MemoryStore::getInt(std::string_view key, int defaultValue) const {
    const StoredValue* v = find(key, StoredType::Int);
    return v ? v->intValue : defaultValue;
}

float MemoryStore::getFloat(std::string_view key, float defaultValue) const {
    const StoredValue* v = find(key, StoredType::Float);
    return v ? v->floatValue : defaultValue;
}

std::string MemoryStore::getString(std::string_view key, std::string_view defaultValue) const {
    const StoredValue* v = find(key, StoredType::String);
    return v ? v->stringValue : std::string(defaultValue);
}

void MemoryStore::put(std::string_view key, StoredValue value) {
    const auto it = values_.find(key);
    // Overwrites the type along with the value; emplace alone would leave an existing entry
    // unchanged.
    if (it != values_.end())
        it->second = std::move(value);
    else
        values_.emplace(std::string(key), std::move(value));
}

void MemoryStore::setInt(std::string_view key, int value) { put(key, StoredValue{StoredType::Int, value, 0.0f, {}}); }

void MemoryStore::setFloat(std::string_view key, float value) {
    put(key, StoredValue{StoredType::Float, 0, value, {}});
}

void MemoryStore::setString(std::string_view key, std::string_view value) {
    put(key, StoredValue{StoredType::String, 0, 0.0f, std::string(value)});
}

bool MemoryStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void MemoryStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryStore::deleteAll() { values_.clear(); }

void MemoryStore::apply(const StoreBatch& batch) {
    // Writes run in the order given, so the later of two for one key wins. One without a value
    // deletes its key.
    for (const StoreWrite& write : batch.writes()) {
        if (write.value)
            put(write.key, *write.value);
        else
            deleteKey(write.key);
    }
}

std::optional<StoredValue> MemoryStore::get(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace aegis
