/*
 * Runs one set of reads, writes, deletes and batches against both the in-memory and the SQLite
 * settings store, then puts the SQLite one through reopened, damaged, foreign, unwritable and
 * read-only files. The usual path is to open a store, write, let it close at the end of a block
 * and open it again, so that the second read comes from disk. Trouble is made behind the store's
 * back, with raw bytes or a separate SQLite connection. The log is shared state: it is emptied
 * before each test, and again after any preparation that may log, because many tests count its
 * lines.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/memory_store.h"
#include "engine/store/settings_store.h"
#include "engine/store/sqlite_store.h"
#include "tests/support/temp_folder.h"

namespace aegis {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

// A fresh folder under the system temp folder, removed with everything in it afterwards.
using ::aegis::testing::TempFolder;

// Returns the whole file as raw bytes. A file that cannot be opened gives an empty string, not an
// error, which the comparison of "-wal" and "-shm" files further down relies on.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's content completely. The stream closes on return, so the bytes are in the
// file before a store opens it.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a connection of its own, as another tool (or the damage) would.
void runSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before sqlite3_free() releases it; on success the pointer stays null and
    // the message is empty.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    // Checked last, so the connection is closed even when the SQL failed.
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Compares file contents without printing kilobytes of binary on failure.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // With both ends given, mismatch stops at the shorter string. For "abc" against "abcd" it
    // reports byte 3, the point where one of them ends.
    const auto firstDifference = std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return ::testing::AssertionFailure() << "sizes " << actual.size() << " and " << expected.size()
                                         << ", first difference at byte " << (firstDifference.first - actual.begin());
}

// Returns copies, so the result stays valid after Log::clear().
std::vector<std::string> logLinesContaining(std::string_view text) {
    std::vector<std::string> found;
    for (const std::string& line : Log::lines())
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

// The two ASSERTs leave the function early, so an empty optional is not dereferenced and a value
// of the wrong type is not compared. Only the field that belongs to the type counts; the others
// are ignored.
void expectSameValue(const std::optional<StoredValue>& actual, const StoredValue& expected, std::string_view key) {
    ASSERT_TRUE(actual.has_value()) << "key '" << key << "'";
    ASSERT_EQ(actual->type, expected.type) << "key '" << key << "'";
    switch (expected.type) {
    case StoredType::Int: EXPECT_EQ(actual->intValue, expected.intValue) << "key '" << key << "'"; break;
    case StoredType::Float:
        // Bit for bit, so -0, infinities and NaN count too.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(actual->floatValue), std::bit_cast<std::uint32_t>(expected.floatValue))
            << "key '" << key << "': " << actual->floatValue << " vs " << expected.floatValue;
        break;
    case StoredType::String: EXPECT_EQ(actual->stringValue, expected.stringValue) << "key '" << key << "'"; break;
    }
}

// Picks the setter from the value's type, so a table of mixed entries can be written in one loop.
void store(SettingsStore& target, std::string_view key, const StoredValue& value) {
    switch (value.type) {
    case StoredType::Int: target.setInt(key, value.intValue); break;
    case StoredType::Float: target.setFloat(key, value.floatValue); break;
    case StoredType::String: target.setString(key, value.stringValue); break;
    }
}

// These helpers fill the fields of the other types with zero or an empty string, so that each
// expected value is fully initialised.
StoredValue intValue(int v) { return {StoredType::Int, v, 0.0f, {}}; }
StoredValue floatValue(float v) { return {StoredType::Float, 0, v, {}}; }
StoredValue stringValue(std::string v) { return {StoredType::String, 0, 0.0f, std::move(v)}; }

// The log is cleared in the constructor and not in SetUp(), because a derived fixture opens its
// store in a member initialiser. That runs after this constructor but before SetUp(), which would
// wipe out whatever opening had logged.
class QuietLog : public ::testing::Test {
protected:
    QuietLog() {
        Log::setEcho(false);
        Log::clear();
    }
};

// ---- What every store promises ------------------------------------------------------------------

struct MemoryStoreKind {
    // Takes a folder only to match the other kind; nothing is written there.
    static std::unique_ptr<SettingsStore> make(const fs::path&) { return std::make_unique<MemoryStore>(); }
};
struct SqliteStoreKind {
    static std::unique_ptr<SettingsStore> make(const fs::path& folder) {
        return SqliteStore::open(folder / "settings.db");
    }
};

template <class Kind>
class SettingsStoreContract : public QuietLog {
protected:
    // Declared before the store because members are initialised in this order and destroyed in
    // reverse: the path exists when the store opens, and the store closes before the folder is
    // removed.
    TempFolder folder;
    std::unique_ptr<SettingsStore> settings = Kind::make(folder.path());
};

// Gives the typed tests readable names in listings. A type other than MemoryStoreKind is called
// "Sqlite", so a third kind needs a case of its own.
class KindNames {
public:
    template <class Kind>
    static std::string GetName(int) {
        return std::is_same_v<Kind, MemoryStoreKind> ? "Memory" : "Sqlite";
    }
};
using StoreKinds = ::testing::Types<MemoryStoreKind, SqliteStoreKind>;
// From here on each TYPED_TEST runs once per kind, so an expectation added to one has to hold for
// memory and for SQLite alike.
TYPED_TEST_SUITE(SettingsStoreContract, StoreKinds, KindNames);

TYPED_TEST(SettingsStoreContract, AbsentKeysYieldTheCallersDefault) {
    // The fixture is a template base, so its members are found only through this->.
    SettingsStore& s = *this->settings;
    EXPECT_EQ(s.getInt("cash"), 0);
    EXPECT_EQ(s.getInt("cash", 250), 250);
    EXPECT_EQ(s.getFloat("sensitivity"), 0.0f);
    EXPECT_EQ(s.getFloat("sensitivity", 1.5f), 1.5f);
    EXPECT_EQ(s.getString("callsign"), "");
    EXPECT_EQ(s.getString("callsign", "Rookie"), "Rookie");
    // Asking with a default of 250 must not have stored it: reading never creates a key.
    EXPECT_FALSE(s.hasKey("cash"));
    EXPECT_FALSE(s.get("cash").has_value());
    EXPECT_TRUE(Log::lines().empty());
}

TYPED_TEST(SettingsStoreContract, ReadsBackEachTypeAndOtherTypesYieldTheDefault) {
    SettingsStore& s = *this->settings;
    s.setInt("cash", 1200);
    s.setFloat("sensitivity", 2.25f);
    s.setString("callsign", "Viper");

    // The defaults passed here differ from the stored values, so a read that fell back to its
    // default cannot pass by accident.
    EXPECT_EQ(s.getInt("cash", -1), 1200);
    EXPECT_EQ(s.getFloat("sensitivity", -1.0f), 2.25f);
    EXPECT_EQ(s.getString("callsign", "none"), "Viper");
    expectSameValue(s.get("cash"), intValue(1200), "cash");
    expectSameValue(s.get("sensitivity"), floatValue(2.25f), "sensitivity");
    expectSameValue(s.get("callsign"), stringValue("Viper"), "callsign");

    // An int is not read as a float and a float is not truncated into an int, and so on.
    EXPECT_EQ(s.getFloat("cash", 7.5f), 7.5f);
    EXPECT_EQ(s.getString("cash", "d"), "d");
    EXPECT_EQ(s.getInt("sensitivity", 7), 7);
    EXPECT_EQ(s.getString("sensitivity", "d"), "d");
    EXPECT_EQ(s.getInt("callsign", 7), 7);
    EXPECT_EQ(s.getFloat("callsign", 7.5f), 7.5f);
    for (const char* key : {"cash", "sensitivity", "callsign"}) EXPECT_TRUE(s.hasKey(key)) << key;
}

// A key has one value and one type at a time. After the string "docks" replaces 4, an int read
// yields its default -1 and not the old 4.
TYPED_TEST(SettingsStoreContract, AWriteReplacesTheValueAndItsType) {
    SettingsStore& s = *this->settings;
    s.setInt("level.unlocked", 3);
    s.setInt("level.unlocked", 4);
    expectSameValue(s.get("level.unlocked"), intValue(4), "level.unlocked");
    s.setString("level.unlocked", "docks");
    expectSameValue(s.get("level.unlocked"), stringValue("docks"), "level.unlocked");
    EXPECT_EQ(s.getInt("level.unlocked", -1), -1);
    s.setFloat("level.unlocked", 0.5f);
    expectSameValue(s.get("level.unlocked"), floatValue(0.5f), "level.unlocked");
    EXPECT_EQ(s.getString("level.unlocked", "gone"), "gone");
}

// Case, a trailing space and even an empty name make separate keys; nothing is trimmed or folded.
TYPED_TEST(SettingsStoreContract, KeysMatchExactly) {
    SettingsStore& s = *this->settings;
    s.setInt("Level", 1);
    s.setInt("level", 2);
    s.setInt("level ", 3);
    s.setInt("", 4);
    EXPECT_EQ(s.getInt("Level"), 1);
    EXPECT_EQ(s.getInt("level"), 2);
    EXPECT_EQ(s.getInt("level "), 3);
    EXPECT_EQ(s.getInt(""), 4);
    EXPECT_FALSE(s.hasKey("LEVEL"));
    // Lookups with a view into a longer buffer see only the view.
    const std::string longer = "levelled";
    // The view covers the first five characters of "levelled", that is "level", and finds 2. A
    // store that read on to the terminating zero would look for "levelled" and return -1.
    EXPECT_EQ(s.getInt(std::string_view(longer).substr(0, 5), -1), 2);
}

TYPED_TEST(SettingsStoreContract, DeletesOneKeyOrAll) {
    SettingsStore& s = *this->settings;
    s.setInt("cash", 10);
    s.setString("callsign", "Viper");
    s.deleteKey("cash");
    // Deleting a key that was never set does nothing and, as the last check shows, logs nothing.
    s.deleteKey("never-set");
    EXPECT_FALSE(s.hasKey("cash"));
    EXPECT_EQ(s.getInt("cash", -1), -1);
    EXPECT_EQ(s.getString("callsign"), "Viper");

    s.setFloat("volume", 0.8f);
    s.deleteAll();
    for (const char* key : {"cash", "callsign", "volume"}) EXPECT_FALSE(s.hasKey(key)) << key;
    s.setInt("cash", 5);  // still usable after a wipe
    EXPECT_EQ(s.getInt("cash"), 5);
    EXPECT_TRUE(Log::lines().empty());
}

TYPED_TEST(SettingsStoreContract, ABatchAppliesItsWritesInOrder) {
    SettingsStore& s = *this->settings;
    s.setInt("Dollars", 5000);
    s.setInt("weapon2", 0);
    // weapon2 is set to 1, deleted and set to 2, so it ends as 2. A store that collected the
    // deletes and ran them last would lose it.
    s.apply(StoreBatch()
                .setInt("Dollars", 3500)
                .setInt("weapon2", 1)
                .setString("callsign", "first")
                .setString("callsign", "Viper")  // the later write of a key wins
                .setFloat("volume", 0.5f)
                .deleteKey("weapon2")
                .setInt("weapon2", 2));
    expectSameValue(s.get("Dollars"), intValue(3500), "Dollars");
    expectSameValue(s.get("weapon2"), intValue(2), "weapon2");
    expectSameValue(s.get("callsign"), stringValue("Viper"), "callsign");
    expectSameValue(s.get("volume"), floatValue(0.5f), "volume");
    s.apply(StoreBatch());  // nothing to do
    s.apply(StoreBatch().deleteKey("volume").deleteKey("never-set"));
    EXPECT_FALSE(s.hasKey("volume"));
    EXPECT_TRUE(Log::lines().empty());
}

// ---- The SQLite file --------------------------------------------------------------------------

class SqliteStoreFile : public QuietLog {
protected:
    // Has to stay above the path, which is initialised from it.
    TempFolder folder;
    const fs::path file = folder.path() / "settings.db";
};

struct Entry {
    std::string key;
    StoredValue value;
};

// Values that a careless conversion or spliced SQL would change: "00123" could turn into the
// number 123, 3.0 into an integer, and SQLite turns a NaN bound as a double into NULL. The s
// suffix keeps the zero byte, so that string has 12 characters rather than 6. The list is built on
// the first call and shared by later ones.
const std::vector<Entry>& awkwardEntries() {
    static const std::vector<Entry> entries = {
        {"cash", intValue(1500)},
        {"debt", intValue(-42)},
        {"zero", intValue(0)},
        {"int.max", intValue(INT_MAX)},
        {"int.min", intValue(INT_MIN)},
        {"sensitivity", floatValue(0.1f)},
        {"negative.zero", floatValue(-0.0f)},
        {"float.max", floatValue(std::numeric_limits<float>::max())},
        {"float.lowest", floatValue(std::numeric_limits<float>::lowest())},
        {"float.tiny", floatValue(std::numeric_limits<float>::denorm_min())},
        {"float.whole", floatValue(3.0f)},
        {"float.infinity", floatValue(-std::numeric_limits<float>::infinity())},
        {"float.nan", floatValue(std::numeric_limits<float>::quiet_NaN())},
        {"quotes", stringValue(R"(it's "Viper"; '--)")},
        {"injection", stringValue("'); DELETE FROM settings; --")},
        {"unicode", stringValue("Καλημέρα, 作戦 🎯")},
        {"empty", stringValue("")},
        {"embedded.nul", stringValue("before\0after"s)},
        {"numeric.text", stringValue("00123")},
        {"it's a \"key\"", intValue(7)},
        {"ключ 🔑", stringValue("value")},
        {"", stringValue("empty key")},
    };
    return entries;
}

TEST_F(SqliteStoreFile, ValuesSurviveCloseAndReopen) {
    // None of these folders exists yet, so open() has to create the whole chain.
    const fs::path nested = folder.path() / "not" / "yet" / "there" / "settings.db";
    {
        // The block ends the store's life, so the values read below have come from the file and
        // not from this store's memory.
        const auto s = SqliteStore::open(nested);
        for (const Entry& e : awkwardEntries()) store(*s, e.key, e.value);
        // The reopened file must hold a single row for this key, with the later type, and not the
        // older string.
        s->setString("changed.type", "was a string");
        s->setInt("changed.type", 9);
        s->setInt("deleted", 1);
        s->deleteKey("deleted");
    }
    ASSERT_TRUE(fs::is_regular_file(nested));

    const auto s = SqliteStore::open(nested);
    for (const Entry& e : awkwardEntries()) expectSameValue(s->get(e.key), e.value, e.key);
    expectSameValue(s->get("changed.type"), intValue(9), "changed.type");
    EXPECT_FALSE(s->hasKey("deleted"));
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
}

TEST_F(SqliteStoreFile, ABatchIsOnDiskWholeOrNotAtAll) {
    {
        const auto s = SqliteStore::open(file);
        s->setInt("Dollars", 5000);
        s->apply(StoreBatch().setInt("Dollars", 3500).setInt("weapon2", 1));
    }
    {
        const auto s = SqliteStore::open(file);
        EXPECT_EQ(s->getInt("Dollars"), 3500);
        EXPECT_EQ(s->getInt("weapon2"), 1);
    }
    // A row the file refuses in the middle of a batch takes the rows before it back with it.
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        // The trigger makes SQLite refuse this one key. RAISE(ABORT) undoes only the statement
        // that hit it and leaves the transaction open, so the rows before it disappear only if the
        // store rolls back itself.
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'refused'"
                               " BEGIN SELECT RAISE(ABORT, 'refused'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    {
        const auto s = SqliteStore::open(file);
        // The refused key comes last, so Dollars and weapon3 have already gone into the batch when
        // it fails.
        s->apply(StoreBatch().setInt("Dollars", 2000).setInt("weapon3", 1).setInt("refused", 1));
        EXPECT_EQ(s->getInt("Dollars"), 2000) << "the run goes on with the change in memory";
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_NE(Log::lines().front().find("refused"), std::string::npos) << Log::lines().front();
        s->setInt("after", 1);  // the store still takes writes after a failed batch
    }
    // Memory and disk part ways here: the failed batch had set Dollars to 2000 in memory, but the
    // file still holds 3500 from the batch before it. The single write after the failure did reach
    // the file.
    const auto s = SqliteStore::open(file);
    EXPECT_EQ(s->getInt("Dollars"), 3500);
    EXPECT_FALSE(s->hasKey("weapon3"));
    EXPECT_FALSE(s->hasKey("refused"));
    EXPECT_EQ(s->getInt("after"), 1);
}

TEST_F(SqliteStoreFile, DeleteAllSurvivesReopen) {
    {
        const auto s = SqliteStore::open(file);
        s->setInt("cash", 1);
        s->setString("callsign", "Viper");
        s->deleteAll();
        // Written after the wipe, so the test also shows that deleteAll() does not take later
        // writes with it.
        s->setInt("fresh", 2);
    }
    const auto s = SqliteStore::open(file);
    EXPECT_FALSE(s->hasKey("cash"));
    EXPECT_FALSE(s->hasKey("callsign"));
    EXPECT_EQ(s->getInt("fresh"), 2);
}

TEST_F(SqliteStoreFile, EachWriteIsCommittedWhenTheCallReturns) {
    // Stays open to the end of the test, so what the others see cannot be due to a commit made on
    // closing.
    const auto writer = SqliteStore::open(file);
    writer->setInt("cash", 300);
    writer->setString("callsign", "Viper");

    // A second connection sees the writes while the first is still open: nothing waits in an
    // open transaction. The file is in WAL mode.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    // WAL mode is recorded in the database file, so a connection that never asked for it still
    // reports it.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &query, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    // The text belongs to the statement and is valid only until it is finalized, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)), "wal");
    sqlite3_finalize(query);
    sqlite3_close(db);

    const auto reader = SqliteStore::open(file);
    EXPECT_EQ(reader->getInt("cash"), 300);
    EXPECT_EQ(reader->getString("callsign"), "Viper");
}

TEST_F(SqliteStoreFile, UnreadableRowsAreSkippedAndTheRestLoads) {
    // This temporary store creates the file and its table and closes at the end of the statement,
    // before the SQL below adds rows.
    SqliteStore::open(file)->setInt("cash", 5);
    // Each row has a type label its value does not fit: text as an int, 10000000000 above the int
    // limit of 2147483647, 1e300 above the float limit of about 3.4e38, and a number as a string.
    runSql(file,
           "INSERT INTO settings VALUES ('text.as.int', 'int', 'abc');"
           "INSERT INTO settings VALUES ('too.big', 'int', 10000000000);"
           "INSERT INTO settings VALUES ('float.overflow', 'float', 1e300);"
           "INSERT INTO settings VALUES ('number.as.string', 'string', 12);");
    Log::clear();

    {
        const auto s = SqliteStore::open(file);
        EXPECT_EQ(s->getInt("cash"), 5);
        for (const char* key : {"text.as.int", "too.big", "float.overflow", "number.as.string"})
            EXPECT_FALSE(s->hasKey(key)) << key;
        // Four bad rows are reported together in one line.
        ASSERT_EQ(Log::lines().size(), 1u);
        EXPECT_EQ(logLinesContaining(file.string()).size(), 1u);
        EXPECT_EQ(logLinesContaining("removed 4 unreadable settings").size(), 1u) << Log::lines().front();
        EXPECT_EQ(logLinesContaining("\"too.big\"").size(), 1u) << "the line names the keys";
    }
    // They were removed from the file, so the next start has nothing to report.
    Log::clear();
    // A second line here would mean that the rows were only skipped in memory and would be
    // reported at each start.
    EXPECT_EQ(SqliteStore::open(file)->getInt("cash"), 5);
    EXPECT_TRUE(Log::lines().empty()) << Log::lines().front();
}

TEST_F(SqliteStoreFile, AFailingWriteIsLoggedOnceAndKeptInMemory) {
    const auto s = SqliteStore::open(file);
    s->setInt("cash", 100);
    runSql(file, "DROP TABLE settings");  // from now on every write to the file fails

    // Four changes fail on the file, yet all of them take effect in memory in their order: cash is
    // set and then deleted, so it is absent afterwards. Only one line is logged for them together.
    s->setInt("cash", 500);
    s->setString("callsign", "Viper");
    s->deleteKey("cash");
    s->setFloat("volume", 0.5f);

    EXPECT_FALSE(s->hasKey("cash"));
    EXPECT_EQ(s->getString("callsign"), "Viper");
    EXPECT_EQ(s->getFloat("volume"), 0.5f);
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines().front().find(file.string()), std::string::npos) << Log::lines().front();
}

// ---- Recovery from a damaged file ------------------------------------------------------------

struct DamageCase {
    // Shown through SCOPED_TRACE, so a failure inside the loop says which case it belongs to.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get all
    // they need through the path.
    void (*damage)(const fs::path& file);
    std::vector<std::string> companions;  // "-wal"/"-shm" files lying next to the damaged file
    // A case that leaves this out expects "was damaged"; the foreign files name their own text.
    const char* says = "was damaged";     // how the log line names the trouble
};
// For files that SQLite can read, but whose tables, views or version are not those of a store.
constexpr const char* foreign = "was not a settings store of this game";

// The fixed start value gives the same bytes on each run, so a failure can be repeated. Unsigned
// arithmetic wraps without harm, and the byte is taken from bit 16 upwards because the low bits of
// such a generator repeat after a short cycle.
std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

// 400 values of 200 characters are 80,000 bytes, so the file spans many pages and both cutting it
// in half and overwriting a later page hit stored data. The store closes on return, which brings
// the "-wal" content into the main file.
void fillStore(const fs::path& file) {
    const auto s = SqliteStore::open(file);
    for (int i = 0; i < 400; ++i) s->setString("mission." + std::to_string(i), std::string(200, 'x'));
}

const DamageCase damageCases[] = {
    {"a page of garbage", [](const fs::path& f) { writeBytes(f, garbage(4096)); }, {}},
    {"a short text", [](const fs::path& f) { writeBytes(f, "this is not a database\n"); }, {}},
    {"garbage with wal and shm files", [](const fs::path& f) { writeBytes(f, garbage(8192)); }, {"-wal", "-shm"}},
    {"a database of something else",
     [](const fs::path& f) { runSql(f, "CREATE TABLE players (name TEXT); INSERT INTO players VALUES ('x')"); },
     {},
     foreign},
    {"a settings table of another shape",
     [](const fs::path& f) { runSql(f, "CREATE TABLE settings (name TEXT, amount INTEGER)"); },
     {},
     foreign},
    {"a settings table without a unique key",
     [](const fs::path& f) { runSql(f, "CREATE TABLE settings (key TEXT, type TEXT, value)"); },
     {},
     foreign},
    // Another program's file that happens to hold a table like ours: refused before anything is
    // written to it (switching it to WAL would change its bytes).
    {"our table beside another program's",
     [](const fs::path& f) {
         // Makes a genuine store first, so the foreign table added next is the only thing wrong
         // with the file.
         SqliteStore::open(f)->setInt("cash", 1);
         runSql(f, "PRAGMA journal_mode = DELETE; CREATE TABLE players (name TEXT)");
     },
     {},
     foreign},
    {"a database of views only", [](const fs::path& f) { runSql(f, "CREATE VIEW answer AS SELECT 42"); }, {}, foreign},
    {"an empty database of a later version",
     [](const fs::path& f) { runSql(f, "PRAGMA user_version = 7"); },
     {},
     foreign},
    {"a store cut in half",
     [](const fs::path& f) {
         fillStore(f);
         // The front half, with the database header, stays intact, so the file still looks like
         // SQLite at its start.
         fs::resize_file(f, fs::file_size(f) / 2);
     },
     {}},
    {"a store with a page overwritten",
     [](const fs::path& f) {
         fillStore(f);
         std::string bytes = readBytes(f);
         const std::string noise = garbage(4096);
         // Overwrites bytes 8192 to 12287 and leaves the header alone. The copy needs a file of at
         // least 12288 bytes, which the 80,000 bytes from fillStore() guarantee.
         std::copy(noise.begin(), noise.end(), bytes.begin() + 8192);
         writeBytes(f, bytes);
     },
     {}},
};

TEST_F(SqliteStoreFile, ADamagedFileIsMovedAsideAndANewStoreStarts) {
    for (const DamageCase& c : damageCases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the search for the moved file cannot find one from the
        // case before.
        const TempFolder caseFolder;
        const fs::path path = caseFolder.path() / "settings.db";
        c.damage(path);
        // Read before the store opens, because opening moves this file away and puts a new one in
        // its place.
        const std::string original = readBytes(path);
        std::vector<std::string> companionBytes;
        for (const std::string& suffix : c.companions) {
            // garbage() returns the same bytes for the same size, so the suffix is appended to
            // make the two companions differ.
            companionBytes.push_back(garbage(100) + suffix);
            writeBytes(path.string() + suffix, companionBytes.back());
        }
        // Some damage functions open a store themselves; only lines from the open under test may
        // count.
        Log::clear();

        {
            const auto s = SqliteStore::open(path);
            // In the cases built by fillStore() this key was in the file. The new store starts
            // empty and does not take over what might still be readable.
            EXPECT_FALSE(s->hasKey("mission.0"));
            s->setInt("cash", 77);
        }

        fs::path movedAside;
        for (const auto& entry : fs::directory_iterator(caseFolder.path())) {
            const std::string name = entry.path().filename().string();
            // regex_match has to cover the whole name: eight digits, T, six digits, Z. A moved
            // companion ends in "-wal" or "-shm" and so is not taken for the database itself.
            if (std::regex_match(name, std::regex(R"(settings\.db\.damaged-\d{8}T\d{6}Z)"))) movedAside = entry.path();
        }
        ASSERT_FALSE(movedAside.empty()) << "no moved-aside file";
        EXPECT_TRUE(sameBytes(readBytes(movedAside), original));
        for (std::size_t i = 0; i < c.companions.size(); ++i) {
            const std::string& suffix = c.companions[i];
            EXPECT_TRUE(fs::exists(movedAside.string() + suffix)) << suffix;
            // The old companion must not stay beside the new database. A missing file reads as
            // empty, so this holds whether the new store has written one of its own or not.
            EXPECT_FALSE(sameBytes(readBytes(path.string() + suffix), companionBytes[i])) << suffix;
            // The -shm is only an index SQLite rebuilds from the -wal; the -wal holds data.
            if (suffix == "-wal") {
                EXPECT_TRUE(sameBytes(readBytes(movedAside.string() + suffix), companionBytes[i]));
            }
        }

        ASSERT_EQ(Log::lines().size(), 1u);
        const std::string& line = Log::lines().front();
        // The space after the path matters: the moved file's name begins with the same path, so
        // without it that name alone would satisfy the check.
        EXPECT_NE(line.find(path.string() + " "), std::string::npos) << line;
        EXPECT_NE(line.find(movedAside.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        // One line, whatever SQLite's answer held, and the reason it really failed.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        EXPECT_EQ(line.find("not an error"), std::string::npos) << line;

        // The new store is a real file, not a stand-in for the run.
        Log::clear();
        // Opening again reads 77 back from disk, and an empty log shows that the new file is
        // accepted as a store.
        EXPECT_EQ(SqliteStore::open(path)->getInt("cash"), 77);
        EXPECT_TRUE(Log::lines().empty());
    }
}

TEST_F(SqliteStoreFile, ARepeatedDamageKeepsEveryMovedAsideFile) {
    writeBytes(file, "first damage");
    // The store is a temporary that closes at once, so the next line can damage the file it has
    // just created.
    SqliteStore::open(file);
    writeBytes(file, "second damage");
    // Both moves can fall within the same second, so the time stamp alone may not tell the names
    // apart; the first file must not be overwritten even then.
    SqliteStore::open(file);

    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        if (entry.path().filename().string().starts_with("settings.db.damaged-"))
            kept.push_back(readBytes(entry.path()));
    // Directory iteration has no fixed order, so the contents are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damage", "second damage"}));
}

// ---- No usable place for the file at all ------------------------------------------------------

struct UnwritablePlace {
    const char* name;
    bool needsPermissions;  // relies on file permissions, which do not stop root
    // Sets up the obstacle inside the test's folder and returns the path the store is then asked
    // to open.
    fs::path (*prepare)(const fs::path& folder);
    // Test listings show the place by its name rather than as raw bytes.
    friend void PrintTo(const UnwritablePlace& place, std::ostream* out) { *out << place.name; }
};

// QuietLog supplies the test base and the clean log, the second base only GetParam(). Deriving
// from TestWithParam instead would bring in a second test base.
class SqliteStoreUnwritable : public QuietLog, public ::testing::WithParamInterface<UnwritablePlace> {};

TEST_P(SqliteStoreUnwritable, FallsBackToMemoryWithOneLogLine) {
    if (GetParam().needsPermissions && geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    const TempFolder folder;
    const fs::path path = GetParam().prepare(folder.path());

    // open() never gives up with a null pointer here: the caller gets a working store that keeps
    // its values in memory.
    const auto s = SqliteStore::open(path);
    ASSERT_NE(s, nullptr);
    s->setInt("cash", 900);
    s->setString("callsign", "Viper");
    s->deleteKey("callsign");
    EXPECT_EQ(s->getInt("cash"), 900);
    EXPECT_FALSE(s->hasKey("callsign"));
    // The writes above succeeded, but nothing may have been created at the path.
    EXPECT_FALSE(fs::exists(path));

    // One line covers the failed open and the three changes after it.
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines().front().find(path.string()), std::string::npos) << Log::lines().front();
    EXPECT_NE(Log::lines().front().find("memory"), std::string::npos) << Log::lines().front();
}

INSTANTIATE_TEST_SUITE_P(
    Places, SqliteStoreUnwritable,
    ::testing::Values(UnwritablePlace{"UnderARegularFile", false,
                                      [](const fs::path& folder) {
                                          // A path that leads through a regular file fails for
                                          // root as well, so this place needs no permission check.
                                          writeBytes(folder / "plain-file", "x");
                                          return folder / "plain-file" / "sub" / "settings.db";
                                      }},
                      UnwritablePlace{"InAReadOnlyFolder", true,
                                      [](const fs::path& folder) {
                                          fs::create_directory(folder / "locked");
                                          // Read and execute let the folder be listed and entered,
                                          // but no file can be created in it.
                                          fs::permissions(folder / "locked",
                                                          fs::perms::owner_read | fs::perms::owner_exec);
                                          return folder / "locked" / "settings.db";
                                      }},
                      UnwritablePlace{"BelowAReadOnlyFolder", true,
                                      [](const fs::path& folder) {
                                          fs::create_directory(folder / "locked");
                                          fs::permissions(folder / "locked",
                                                          fs::perms::owner_read | fs::perms::owner_exec);
                                          // Here the missing folder "new" already cannot be
                                          // created, one step before the database file itself.
                                          return folder / "locked" / "new" / "settings.db";
                                      }}),
    [](const ::testing::TestParamInfo<UnwritablePlace>& info) { return std::string(info.param.name); });

// ---- Something other than a file at the path ---------------------------------------------------

TEST_F(SqliteStoreFile, AFifoAtThePathIsRefusedWithoutWaitingAndSaysHowToFixIt) {
    // Opening a FIFO for reading normally waits until something opens it for writing, so the kind
    // of file has to be looked at before it is opened.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    const auto s = SqliteStore::open(file);  // would hang here if the FIFO were opened
    s->setInt("cash", 5);
    EXPECT_EQ(s->getInt("cash"), 5);
    ASSERT_EQ(Log::lines().size(), 1u);
    const std::string& line = Log::lines().front();
    EXPECT_NE(line.find(file.string() + " is a FIFO, not a file"), std::string::npos) << line;
    EXPECT_NE(line.find("--store PATH"), std::string::npos) << line;
    // The store leaves the FIFO in place; unlike a damaged file it is not moved aside.
    EXPECT_TRUE(fs::is_fifo(file)) << "the FIFO is the player's to remove";
}

// ---- A store the player cannot write to -----------------------------------------------------------

struct ReadOnlyPlace {
    const char* name;
    // Receives both the folder and the file, and each place takes write permission away from just
    // one of them.
    void (*lock)(const fs::path& folder, const fs::path& file);
    friend void PrintTo(const ReadOnlyPlace& place, std::ostream* out) { *out << place.name; }
};

// As with the unwritable places, but here a filled store already exists and has to stay readable.
class SqliteStoreReadOnly : public QuietLog, public ::testing::WithParamInterface<ReadOnlyPlace> {};

// File permissions do not stop root; CI runs these once more as an unprivileged user.
TEST_P(SqliteStoreReadOnly, IsReadWithOneLineAndNeverMovedAside) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root (the unprivileged run covers this)";
    const TempFolder folder;
    const fs::path dir = folder.path() / "store";
    const fs::path path = dir / "settings.db";
    {
        const auto s = SqliteStore::open(path);
        s->setInt("Dollars", 4200);
        s->setString("playerName", "Viper");
    }
    // Locked only after the store has closed, so the data is complete in the main file and there
    // is no "-wal" file still to be merged.
    GetParam().lock(dir, path);
    const std::string before = readBytes(path);
    Log::clear();

    {
        const auto s = SqliteStore::open(path);
        // On failure the log line is shown if there is one; the list may be empty, so it is tested
        // before front() is called.
        EXPECT_EQ(s->getInt("Dollars"), 4200) << (Log::lines().empty() ? "" : Log::lines().front());
        EXPECT_EQ(s->getString("playerName"), "Viper");
        s->setInt("Dollars", 10);
        // A batch goes to memory as well, and deleting a key there hides the value that is still
        // in the file.
        s->apply(StoreBatch().setInt("gold", 3).deleteKey("playerName"));
        EXPECT_EQ(s->getInt("Dollars"), 10) << "the run goes on with its changes in memory";
        EXPECT_FALSE(s->hasKey("playerName"));
        // One line for the open, the single write and the batch together.
        ASSERT_EQ(Log::lines().size(), 1u);
        const std::string& line = Log::lines().front();
        EXPECT_NE(line.find(path.string() + " can only be read"), std::string::npos) << line;
        EXPECT_EQ(line.find("damaged"), std::string::npos) << line;
        EXPECT_EQ(line.find("not an error"), std::string::npos) << line;
    }
    // The file is byte for byte what it was before, so no header or journal mode has been touched
    // either.
    EXPECT_TRUE(sameBytes(readBytes(path), before));
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();

    // Permissions are only added, so the same two lines undo either kind of lock. They also let
    // the temp folder be cleaned up. The next open reads 4200, as the 10 existed only in the
    // earlier run's memory.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(SqliteStore::open(path)->getInt("Dollars"), 4200);
}

INSTANTIATE_TEST_SUITE_P(Places, SqliteStoreReadOnly,
                         ::testing::Values(ReadOnlyPlace{"AReadOnlyFile",
                                                         [](const fs::path&, const fs::path& file) {
                                                             // The folder stays writable, so renaming the file
                                                             // would be possible here; that it is not moved aside
                                                             // is the store's own decision.
                                                             fs::permissions(file, fs::perms::owner_read);
                                                         }},
                                           ReadOnlyPlace{"InAReadOnlyFolder",
                                                         [](const fs::path& folder, const fs::path&) {
                                                             // The file itself may be written, but SQLite cannot
                                                             // create its "-wal" file beside it.
                                                             fs::permissions(
                                                                 folder, fs::perms::owner_read | fs::perms::owner_exec);
                                                         }}),
                         [](const ::testing::TestParamInfo<ReadOnlyPlace>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the places are named without spaces.
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace aegis
