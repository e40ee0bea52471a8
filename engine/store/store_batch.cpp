/*
 * Queues setting writes in call order without applying them here; each call copies its key and any
 * string value, then returns the batch so calls can be chained.
 */
#include "engine/store/settings_store.h"

namespace aegis {

StoreBatch& StoreBatch::setInt(std::string_view key, int value) {
    writes_.push_back({std::string(key), StoredValue{StoredType::Int, value, 0.0f, {}}});
    return *this;
}

StoreBatch& StoreBatch::setFloat(std::string_view key, float value) {
    writes_.push_back({std::string(key), StoredValue{StoredType::Float, 0, value, {}}});
    return *this;
}

StoreBatch& StoreBatch::setString(std::string_view key, std::string_view value) {
    writes_.push_back({std::string(key), StoredValue{StoredType::String, 0, 0.0f, std::string(value)}});
    return *this;
}

StoreBatch& StoreBatch::deleteKey(std::string_view key) {
    // An empty optional marks a deletion, which keeps it distinct from storing an empty string or
    // a zero.
    writes_.push_back({std::string(key), std::nullopt});
    return *this;
}

}  // namespace aegis
