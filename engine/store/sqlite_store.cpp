#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <exception>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace aegis {
namespace fs = std::filesystem;

namespace {

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

constexpr int schemaVersion = 1;
// Another copy of the game may hold the write lock for a moment; wait for it rather than fail.
constexpr int busyTimeoutMs = 2000;

// The value column has no declared type, so SQLite keeps each value exactly as bound (an
// INTEGER, a REAL or a TEXT) instead of converting it; the type column says how to read it back.
constexpr const char* createTableSql =
    "CREATE TABLE settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value)";
constexpr const char* upsertSql =
    "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* deleteSql = "DELETE FROM settings WHERE key = ?1";
constexpr const char* deleteAllSql = "DELETE FROM settings";
constexpr const char* selectAllSql = "SELECT key, type, value FROM settings";

std::string errorOf(sqlite3* db, std::string_view doing) {
    std::string text(doing);
    text += ": ";
    text += db ? sqlite3_errmsg(db) : "out of memory";
    return text;
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// sqlite3_bind_text treats a null pointer as SQL NULL; an empty view may carry one, but an empty
// key or string is still a string.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

// Runs a statement that returns no rows, leaving it ready for the next use. Returns the error.
std::string runToEnd(sqlite3* db, sqlite3_stmt* statement, std::string_view doing) {
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
    std::string error = rc == SQLITE_DONE ? std::string() : errorOf(db, doing);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return error;
}

std::optional<StoredValue> decodeRow(sqlite3_stmt* row) {
    const std::string_view type = columnText(row, 1);
    const int valueType = sqlite3_column_type(row, 2);
    if (type == "int" && valueType == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return StoredValue{StoredType::Int, static_cast<int>(v), 0.0f, {}};
    }
    if (type == "float") {
        // SQLite stores a NaN as NULL, so NULL is how a NaN comes back.
        if (valueType == SQLITE_NULL)
            return StoredValue{StoredType::Float, 0, std::numeric_limits<float>::quiet_NaN(), {}};
        if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) return std::nullopt;
        const double v = sqlite3_column_double(row, 2);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;  // would not fit a float
        return StoredValue{StoredType::Float, 0, static_cast<float>(v), {}};
    }
    if (type == "string" && valueType == SQLITE_TEXT)
        return StoredValue{StoredType::String, 0, 0.0f, std::string(columnText(row, 2))};
    return std::nullopt;
}

}  // namespace

struct SqliteStore::Connection {
    DatabaseHandle db;  // declared first so the statements are finalized before it closes
    Statement upsert;
    Statement remove;
    Statement removeAll;
};

namespace {

// Which failures mean the file itself is unusable. A lock held by another copy of the game, a full
// disk or a failing device say nothing about the file, and moving it aside would split the
// player's progress, so those only fall back to memory.
enum class Failure { None, FileUnusable, Transient };

struct OpenAttempt {
    std::unique_ptr<SqliteStore::Connection> connection;
    MemoryStore rows;
    std::size_t skippedRows = 0;
    Failure failure = Failure::None;
    std::string error;
};

Failure classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_INTERRUPT:
            return Failure::Transient;
        default:
            return Failure::FileUnusable;
    }
}

OpenAttempt failed(OpenAttempt attempt, Failure failure, std::string error) {
    attempt.connection.reset();
    attempt.failure = failure;
    attempt.error = std::move(error);
    return attempt;
}

OpenAttempt failedWithCode(OpenAttempt attempt, sqlite3* db, std::string_view doing) {
    const int rc = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
    std::string error = errorOf(db, doing);
    return failed(std::move(attempt), classify(rc), std::move(error));
}

// Runs a one-row pragma and returns its first column.
std::optional<std::string> pragmaText(sqlite3* db, const char* sql) {
    const Statement statement = prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return std::string(columnText(statement.get(), 0));
}

std::optional<int> userTableCount(sqlite3* db, bool& hasSettings) {
    const Statement statement =
        prepare(db, "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    if (!statement) return std::nullopt;
    int count = 0;
    hasSettings = false;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        ++count;
        if (columnText(statement.get(), 0) == "settings") hasSettings = true;
    }
    if (rc != SQLITE_DONE) return std::nullopt;
    return count;
}

OpenAttempt tryOpen(const fs::path& file) {
    OpenAttempt attempt;
    auto connection = std::make_unique<SqliteStore::Connection>();
    sqlite3* raw = nullptr;
    const int openRc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection->db.reset(raw);  // even a failed open hands back a handle that must be closed
    sqlite3* const db = raw;
    if (openRc != SQLITE_OK) return failedWithCode(std::move(attempt), db, "cannot open");
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Closing the last connection would checkpoint the -wal into the main file and delete it;
    // a file found damaged must be moved aside untouched, so that waits until it has passed.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    if (sqlite3_db_readonly(db, "main") == 1)
        return failed(std::move(attempt), Failure::FileUnusable, "the file can only be read");

    // Everything up to the schema check only reads, so a file that turns out not to be ours is
    // moved aside with exactly the bytes it had.
    const std::optional<std::string> check = pragmaText(db, "PRAGMA quick_check");
    if (!check) return failedWithCode(std::move(attempt), db, "cannot check the file");
    if (*check != "ok") return failed(std::move(attempt), Failure::FileUnusable, "quick_check: " + *check);

    bool hasSettings = false;
    const std::optional<int> tables = userTableCount(db, hasSettings);
    if (!tables) return failedWithCode(std::move(attempt), db, "cannot read the schema");
    if (!hasSettings && *tables != 0)
        return failed(std::move(attempt), Failure::FileUnusable, "the database holds no settings table");

    // Preparing the statements also validates an existing table: a missing column, or a key
    // that is not unique, fails here.
    Statement selectAll;
    const auto prepareAll = [&] {
        connection->upsert = prepare(db, upsertSql);
        connection->remove = prepare(db, deleteSql);
        connection->removeAll = prepare(db, deleteAllSql);
        selectAll = prepare(db, selectAllSql);
        return connection->upsert && connection->remove && connection->removeAll && selectAll;
    };
    if (hasSettings && !prepareAll())
        return failed(std::move(attempt), Failure::FileUnusable, errorOf(db, "unusable settings table"));

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // WAL keeps a crash mid-write from damaging the file. In WAL mode synchronous=NORMAL may lose
    // the last commits on power loss, so FULL: every commit is synced before the write returns.
    // A file system without shared memory support keeps the rollback journal, which is still
    // durable with synchronous=FULL, so any resulting mode is accepted.
    if (!pragmaText(db, "PRAGMA journal_mode = WAL"))
        return failedWithCode(std::move(attempt), db, "cannot switch to WAL");
    if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failedWithCode(std::move(attempt), db, "cannot set synchronous mode");

    if (!hasSettings) {
        const std::string createAll = std::string(createTableSql) + "; PRAGMA user_version = " +
                                      std::to_string(schemaVersion) + ";";
        if (sqlite3_exec(db, createAll.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return failedWithCode(std::move(attempt), db, "cannot create the settings table");
        if (!prepareAll()) return failedWithCode(std::move(attempt), db, "cannot prepare statements");
    }

    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(selectAll.get())) == SQLITE_ROW) {
        if (std::optional<StoredValue> value = decodeRow(selectAll.get()))
            attempt.rows.put(columnText(selectAll.get(), 0), std::move(*value));
        else
            ++attempt.skippedRows;
    }
    if (rc != SQLITE_DONE) return failedWithCode(std::move(attempt), db, "cannot read the settings");

    attempt.connection = std::move(connection);
    return attempt;
}

std::string utcTimestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return std::string(text, length);
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// Moves the file and its -wal/-shm companions aside. The companions must go too: a leftover
// -wal next to a new database would be replayed into it.
std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
    const std::string base = ".damaged-" + utcTimestamp();
    fs::path target = withSuffix(file, base);
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = withSuffix(file, base + "-" + std::to_string(n));

    fs::rename(file, target, ec);
    if (ec) {
        error = "cannot move it to " + target.string() + ": " + ec.message();
        return std::nullopt;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = withSuffix(file, companion);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, withSuffix(target, companion), ec);
        if (ec) {
            error = "cannot move " + from.string() + " aside: " + ec.message();
            return std::nullopt;
        }
    }
    return target;
}

std::unique_ptr<SettingsStore> inMemory(const std::string& message) {
    Log::line(message, "; keeping settings in memory for this run");
    return std::make_unique<MemoryStore>();
}

}  // namespace

SqliteStore::SqliteStore(fs::path file, std::unique_ptr<Connection> connection, MemoryStore cache)
    : file_(std::move(file)), connection_(std::move(connection)), cache_(std::move(cache)) {}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SettingsStore> SqliteStore::open(const fs::path& file) {
    try {
        const std::string name = file.string();
        std::error_code ec;
        if (const fs::path folder = file.parent_path(); !folder.empty()) {
            fs::create_directories(folder, ec);
            if (ec) return inMemory("settings store " + name + " cannot be created: cannot create its folder (" +
                                    ec.message() + ")");
        }
        const bool existed = fs::exists(fs::symlink_status(file, ec));

        OpenAttempt attempt = tryOpen(file);
        if (attempt.failure != Failure::None) {
            if (!existed || attempt.failure == Failure::Transient)
                return inMemory("settings store " + name + " cannot be used (" + attempt.error + ")");
            std::string moveError;
            const std::optional<fs::path> target = moveAside(file, moveError);
            if (!target)
                return inMemory("settings store " + name + " is damaged (" + attempt.error + ") and " + moveError);
            const std::string movedTo = target->string();
            const std::string damaged = attempt.error;
            attempt = tryOpen(file);
            if (attempt.failure != Failure::None)
                return inMemory("settings store " + name + " was damaged (" + damaged + "); moved it aside to " +
                                movedTo + ", but a new store cannot be created (" + attempt.error + ")");
            Log::line("settings store ", name, " was damaged (", damaged, "); moved it aside to ", movedTo,
                      " and started a new empty store");
        }
        if (attempt.skippedRows > 0)
            Log::line("settings store ", name, ": ignored ", attempt.skippedRows, " unreadable settings");
        return std::unique_ptr<SettingsStore>(
            new SqliteStore(file, std::move(attempt.connection), std::move(attempt.rows)));
    } catch (const std::exception& e) {
        return inMemory("settings store " + file.string() + " cannot be opened (" + e.what() + ")");
    }
}

void SqliteStore::noteWriteResult(const std::string& error, std::string_view action, std::string_view key) {
    if (error.empty()) {
        writesFailing_ = false;
        return;
    }
    if (writesFailing_) return;
    writesFailing_ = true;
    Log::line("settings store ", file_.string(), ": cannot ", action, " \"", key, "\" (", error,
              "); keeping the change in memory for this run, further write failures are not logged "
              "until a write succeeds");
}

std::string SqliteStore::storeRow(std::string_view key, const StoredValue& value) {
    sqlite3* const db = connection_->db.get();
    sqlite3_stmt* const upsert = connection_->upsert.get();
    int rc = bindText(upsert, 1, key);
    switch (value.type) {
        case StoredType::Int:
            if (rc == SQLITE_OK) rc = sqlite3_bind_text(upsert, 2, "int", -1, SQLITE_STATIC);
            if (rc == SQLITE_OK) rc = sqlite3_bind_int64(upsert, 3, value.intValue);
            break;
        case StoredType::Float:
            if (rc == SQLITE_OK) rc = sqlite3_bind_text(upsert, 2, "float", -1, SQLITE_STATIC);
            if (rc == SQLITE_OK) rc = sqlite3_bind_double(upsert, 3, value.floatValue);
            break;
        case StoredType::String:
            if (rc == SQLITE_OK) rc = sqlite3_bind_text(upsert, 2, "string", -1, SQLITE_STATIC);
            if (rc == SQLITE_OK) rc = bindText(upsert, 3, value.stringValue);
            break;
    }
    if (rc != SQLITE_OK) {
        sqlite3_clear_bindings(upsert);
        return errorOf(db, "bind");
    }
    return runToEnd(db, upsert, "write");
}

std::string SqliteStore::removeRow(std::string_view key) {
    sqlite3* const db = connection_->db.get();
    sqlite3_stmt* const remove = connection_->remove.get();
    return bindText(remove, 1, key) == SQLITE_OK ? runToEnd(db, remove, "delete") : errorOf(db, "bind");
}

void SqliteStore::write(std::string_view key, const StoredValue& value) {
    cache_.put(key, value);
    noteWriteResult(storeRow(key, value), "save", key);
}

void SqliteStore::apply(const StoreBatch& batch) {
    if (batch.empty()) return;
    cache_.apply(batch);
    sqlite3* const db = connection_->db.get();
    // IMMEDIATE takes the write lock up front, so a second copy of the game cannot slip a write
    // between the batch's rows.
    std::string error;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) error = errorOf(db, "begin");
    for (auto it = batch.writes().begin(); error.empty() && it != batch.writes().end(); ++it)
        error = it->value ? storeRow(it->key, *it->value) : removeRow(it->key);
    if (error.empty() && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = errorOf(db, "commit");
    if (!error.empty() && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    noteWriteResult(error, "save", batch.writes().front().key);
}

int SqliteStore::getInt(std::string_view key, int defaultValue) const { return cache_.getInt(key, defaultValue); }

float SqliteStore::getFloat(std::string_view key, float defaultValue) const {
    return cache_.getFloat(key, defaultValue);
}

std::string SqliteStore::getString(std::string_view key, std::string_view defaultValue) const {
    return cache_.getString(key, defaultValue);
}

void SqliteStore::setInt(std::string_view key, int value) { write(key, StoredValue{StoredType::Int, value, 0.0f, {}}); }

void SqliteStore::setFloat(std::string_view key, float value) {
    write(key, StoredValue{StoredType::Float, 0, value, {}});
}

void SqliteStore::setString(std::string_view key, std::string_view value) {
    write(key, StoredValue{StoredType::String, 0, 0.0f, std::string(value)});
}

bool SqliteStore::hasKey(std::string_view key) const { return cache_.hasKey(key); }

void SqliteStore::deleteKey(std::string_view key) {
    cache_.deleteKey(key);
    noteWriteResult(removeRow(key), "delete", key);
}

void SqliteStore::deleteAll() {
    cache_.deleteAll();
    noteWriteResult(runToEnd(connection_->db.get(), connection_->removeAll.get(), "delete all"), "delete",
                    "every setting");
}

std::optional<StoredValue> SqliteStore::get(std::string_view key) const { return cache_.get(key); }

}  // namespace aegis
