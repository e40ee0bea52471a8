/*
 * Passes typed reads and writes of named settings to the current engine's store, which is looked
 * up anew on each call, so no store pointer is kept here. Strings go to the store itself, while
 * numeric reads go through the readStored helpers with limits.
 */
#include "game/hud/stored_values.h"

#include <cfloat>
#include <climits>

#include "engine/core/engine.h"
#include "engine/store/settings_store.h"
#include "game/state/stored_number.h"

namespace aegis::game::stored {
namespace {

SettingsStore* store() { return Engine::hasCurrent() ? Engine::current().service<SettingsStore>() : nullptr; }

}  // namespace

int getInt(std::string_view key, int defaultValue) { return readStoredInt(key, defaultValue, INT_MIN, INT_MAX); }

float getFloat(std::string_view key, float defaultValue) {
    // The lower limit is -FLT_MAX because FLT_MIN is the smallest positive normal float, not the
    // most negative one.
    return readStoredFloat(key, defaultValue, -FLT_MAX, FLT_MAX);
}

std::string getString(std::string_view key, std::string_view defaultValue) {
    const SettingsStore* s = store();
    return s ? s->getString(key, defaultValue) : std::string(defaultValue);
}

void setInt(std::string_view key, int value) {
    if (SettingsStore* s = store()) s->setInt(key, value);
}

void setFloat(std::string_view key, float value) {
    if (SettingsStore* s = store()) s->setFloat(key, value);
}

void setString(std::string_view key, std::string_view value) {
    if (SettingsStore* s = store()) s->setString(key, value);
}

}  // namespace aegis::game::stored
