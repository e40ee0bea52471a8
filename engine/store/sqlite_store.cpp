#include "engine/store/sqlite_store.h"

#include <sqlite3.h>

#include <cctype>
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
#include <vector>

#include <unistd.h>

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
constexpr const char* deleteRowSql = "DELETE FROM settings WHERE rowid = ?1";
constexpr const char* selectAllSql = "SELECT key, type, value, rowid FROM settings";

// What SQLite says went wrong while `doing` something.
Error errorOf(sqlite3* db, std::string_view doing) {
    std::string text(doing);
    text += ": ";
    text += db ? sqlite3_errmsg(db) : "out of memory";
    return Error{std::move(text)};
}

std::string_view columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// sqlite3_bind_text treats a null pointer as SQL NULL; an empty view may carry one, but an empty
// key or string is still a string.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return Statement(raw);
}

// Runs a statement that returns no rows, leaving it ready for the next use.
Status runToEnd(sqlite3* db, sqlite3_stmt* statement, std::string_view doing) {
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
    Status done = rc == SQLITE_DONE ? Status() : Status(errorOf(db, doing));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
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
    Statement removeRow;
};

namespace {

// Which failures mean the file itself is unusable, and how. A lock held by another copy of the
// game, a full disk or a failing device say nothing about the file, and moving it aside would
// split the player's progress, so those only fall back to memory.
enum class Failure { None, Damaged, Foreign, Transient };

struct OpenAttempt {
    std::unique_ptr<SqliteStore::Connection> connection;
    MemoryStore rows;
    std::vector<sqlite3_int64> unreadableRows;  // by rowid
    std::vector<std::string> unreadableKeys;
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
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return Failure::Transient;
    default: return Failure::Damaged;
    }
}

// Text from the file or from SQLite goes into one log line: line breaks and other control
// characters become spaces, and a long answer is cut.
std::string oneLine(std::string_view text) {
    constexpr std::size_t longest = 300;
    std::string line;
    for (const char c : text.substr(0, longest)) line += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? ' ' : c;
    if (text.size() > longest) line += "...";
    return line;
}

OpenAttempt failed(OpenAttempt attempt, Failure failure, std::string error) {
    attempt.connection.reset();
    attempt.failure = failure;
    attempt.error = oneLine(error);
    return attempt;
}

OpenAttempt failedWithCode(OpenAttempt attempt, sqlite3* db, std::string_view doing) {
    const int rc = db ? sqlite3_errcode(db) : SQLITE_NOMEM;
    return failed(std::move(attempt), classify(rc), errorOf(db, doing).message);
}

// Runs a one-row pragma and returns its first column.
std::optional<std::string> pragmaText(sqlite3* db, const char* sql) {
    const Statement statement = prepare(db, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
    return std::string(columnText(statement.get(), 0));
}

// What the schema says about the file: ours (with or without the table yet), or another
// program's. Only reads, so a foreign file can still be moved aside exactly as it was.
struct SchemaVerdict {
    bool readable = false;
    bool hasSettings = false;
    std::string foreign;  // why the file is not a store of this game; empty when it is one
};

SchemaVerdict examineSchema(sqlite3* db) {
    SchemaVerdict verdict;
    const Statement objects = prepare(db, "SELECT type, name, sql, tbl_name FROM sqlite_schema");
    const std::optional<std::string> version = pragmaText(db, "PRAGMA user_version");
    if (!objects || !version) return verdict;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
        const std::string_view type = columnText(objects.get(), 0), name = columnText(objects.get(), 1);
        if (type == "table" && name == "settings" && columnText(objects.get(), 2) == createTableSql)
            verdict.hasSettings = true;
        // Indexes and triggers on the settings table (a tool's, or a test's) leave it a store of ours.
        else if (!((type == "index" || type == "trigger") && columnText(objects.get(), 3) == "settings") &&
                 verdict.foreign.empty())
            verdict.foreign = "it holds " + std::string(type) + " '" + std::string(name) + "', which is not ours";
    }
    if (rc != SQLITE_DONE) return verdict;
    verdict.readable = true;
    const std::string expectedVersion = verdict.hasSettings ? std::to_string(schemaVersion) : "0";
    if (verdict.foreign.empty() && *version != expectedVersion) verdict.foreign = "its schema version is " + *version;
    return verdict;
}

// The file as an SQLite URI that opens it as unchanging: how a WAL database in a folder that
// cannot be written is read, since SQLite cannot create the index file it would otherwise need.
std::string immutableUri(const fs::path& file) {
    static const char digits[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 15];
        }
    }
    return uri + "?immutable=1";
}

enum class OpenMode { ReadWrite, ReadOnly, Immutable };

// Opens the file and reads every row. Read-only opens (a folder or file the player cannot
// write) read the same way and prepare no writing statements.
OpenAttempt tryOpen(const fs::path& file, OpenMode mode) {
    const bool readOnly = mode != OpenMode::ReadWrite;
    OpenAttempt attempt;
    auto connection = std::make_unique<SqliteStore::Connection>();
    sqlite3* raw = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const std::string name = mode == OpenMode::Immutable ? immutableUri(file) : file.string();
    const int openRc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    connection->db.reset(raw);  // even a failed open hands back a handle that must be closed
    sqlite3* const db = raw;
    if (openRc != SQLITE_OK) return failedWithCode(std::move(attempt), db, "cannot open");
    sqlite3_busy_timeout(db, busyTimeoutMs);
    // Closing the last connection would checkpoint the -wal into the main file and delete it;
    // a file found damaged must be moved aside untouched, so that waits until it has passed.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    if (!readOnly && sqlite3_db_readonly(db, "main") == 1)
        return failed(std::move(attempt), Failure::Transient, "the file can only be read");

    // Everything up to the schema check only reads, so a file that turns out not to be ours is
    // moved aside with exactly the bytes it had.
    const std::optional<std::string> check = pragmaText(db, "PRAGMA quick_check");
    if (!check) return failedWithCode(std::move(attempt), db, "cannot check the file");
    if (*check != "ok") return failed(std::move(attempt), Failure::Damaged, "quick_check: " + *check);

    const SchemaVerdict schema = examineSchema(db);
    if (!schema.readable) return failedWithCode(std::move(attempt), db, "cannot read the schema");
    if (!schema.foreign.empty()) return failed(std::move(attempt), Failure::Foreign, schema.foreign);
    if (readOnly && !schema.hasSettings) {
        attempt.connection = std::move(connection);
        return attempt;  // an empty database: nothing to read
    }

    // Each statement is checked as it is made, so the error reported is the one that failed.
    const auto prepareChecked = [db](const char* sql, Statement& into) -> Status {
        into = prepare(db, sql);
        if (!into) return errorOf(db, "cannot prepare statements");
        return {};
    };
    Statement selectAll;
    const auto prepareAll = [&]() -> Status {
        Status first;
        const auto note = [&first](Status made) {
            if (first.ok()) first = std::move(made);
        };
        if (!readOnly) {
            note(prepareChecked(upsertSql, connection->upsert));
            note(prepareChecked(deleteSql, connection->remove));
            note(prepareChecked(deleteAllSql, connection->removeAll));
            note(prepareChecked(deleteRowSql, connection->removeRow));
        }
        note(prepareChecked(selectAllSql, selectAll));
        return first;
    };
    if (schema.hasSettings) {
        if (Status prepared = prepareAll(); !prepared)
            return failed(std::move(attempt), Failure::Damaged, prepared.error());
    }

    if (!readOnly) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        // WAL keeps a crash mid-write from damaging the file. In WAL mode synchronous=NORMAL may lose
        // the last commits on power loss, so FULL: every commit is synced before the write returns.
        // A file system without shared memory support keeps the rollback journal, which is still
        // durable with synchronous=FULL, so any resulting mode is accepted.
        if (!pragmaText(db, "PRAGMA journal_mode = WAL"))
            return failedWithCode(std::move(attempt), db, "cannot switch to WAL");
        if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return failedWithCode(std::move(attempt), db, "cannot set synchronous mode");
    }

    if (!schema.hasSettings) {
        const std::string createAll =
            std::string(createTableSql) + "; PRAGMA user_version = " + std::to_string(schemaVersion) + ";";
        if (sqlite3_exec(db, createAll.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return failedWithCode(std::move(attempt), db, "cannot create the settings table");
        if (!prepareAll()) return failedWithCode(std::move(attempt), db, "cannot prepare statements");
    }

    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(selectAll.get())) == SQLITE_ROW) {
        if (std::optional<StoredValue> value = decodeRow(selectAll.get())) {
            attempt.rows.put(columnText(selectAll.get(), 0), std::move(*value));
        } else {
            attempt.unreadableRows.push_back(sqlite3_column_int64(selectAll.get(), 3));
            attempt.unreadableKeys.emplace_back(columnText(selectAll.get(), 0));
        }
    }
    if (rc != SQLITE_DONE) return failedWithCode(std::move(attempt), db, "cannot read the settings");

    attempt.connection = std::move(connection);
    return attempt;
}

// Removes rows that cannot be read (a value of the wrong type, a number too large), all in one
// transaction, so they are reported once and not at every start.
Status removeUnreadableRows(SqliteStore::Connection& connection, const std::vector<sqlite3_int64>& rows) {
    sqlite3* const db = connection.db.get();
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return errorOf(db, "begin");
    Status done;
    for (const sqlite3_int64 row : rows) {
        if (sqlite3_bind_int64(connection.removeRow.get(), 1, row) != SQLITE_OK)
            done = errorOf(db, "bind");
        else
            done = runToEnd(db, connection.removeRow.get(), "delete");
        if (!done) break;
    }
    if (done && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) done = errorOf(db, "commit");
    if (!done && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return done;
}

std::string quotedKeys(const std::vector<std::string>& keys) {
    constexpr std::size_t shown = 5;
    std::string text;
    for (std::size_t i = 0; i < keys.size() && i < shown; ++i) text += (i ? ", \"" : "\"") + oneLine(keys[i]) + "\"";
    if (keys.size() > shown) text += " and " + std::to_string(keys.size() - shown) + " more";
    return text;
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
Result<fs::path> moveAside(const fs::path& file) {
    const std::string base = ".damaged-" + utcTimestamp();
    fs::path target = withSuffix(file, base);
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = withSuffix(file, base + "-" + std::to_string(n));

    fs::rename(file, target, ec);
    if (ec) return Error{"cannot move it to " + target.string() + ": " + ec.message()};
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = withSuffix(file, companion);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, withSuffix(target, companion), ec);
        if (ec) return Error{"cannot move " + from.string() + " aside: " + ec.message()};
    }
    return target;
}

std::unique_ptr<SettingsStore> inMemory(const std::string& message) {
    Log::line(message, "; keeping settings in memory for this run");
    return std::make_unique<MemoryStore>();
}

}  // namespace

SqliteStore::SqliteStore(fs::path file, std::unique_ptr<Connection> connection, MemoryStore cache, bool readOnly)
    : file_(std::move(file)), connection_(std::move(connection)), cache_(std::move(cache)), readOnly_(readOnly) {}

SqliteStore::~SqliteStore() = default;

std::unique_ptr<SettingsStore> SqliteStore::open(const fs::path& file) {
    try {
        const std::string name = file.string();
        std::error_code ec;
        const fs::path folder = file.parent_path();
        if (!folder.empty()) {
            fs::create_directories(folder, ec);
            if (ec)
                return inMemory("settings store " + name + " cannot be created: cannot create its folder (" +
                                ec.message() + ")");
        }
        // SQLite would open a FIFO or a device as readily as a file, and wait on it or write
        // into it; only a regular file (or a link to one) is a store.
        const fs::file_status status = fs::status(file, ec);
        const bool existed = fs::exists(fs::symlink_status(file, ec));
        if (existed && !fs::is_regular_file(status)) {
            const char* kind = fs::is_directory(status)                                     ? "a folder"
                               : fs::is_fifo(status)                                        ? "a FIFO"
                               : fs::is_character_file(status) || fs::is_block_file(status) ? "a device"
                               : fs::is_socket(status)                                      ? "a socket"
                                                                                            : "not a file";
            return inMemory("settings store " + name + " is " + kind +
                            ", not a file; remove it, or start the game with "
                            "--store PATH (or AEGIS_STORE) naming another file");
        }
        // A store the player cannot write to (a read-only file or folder) is read, never moved aside.
        const fs::path dir = folder.empty() ? fs::path(".") : folder;
        const bool readOnly = existed && (::access(file.c_str(), W_OK) != 0 || ::access(dir.c_str(), W_OK) != 0);

        OpenAttempt attempt = tryOpen(file, readOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite);
        if (readOnly && attempt.failure == Failure::Transient) attempt = tryOpen(file, OpenMode::Immutable);
        if (readOnly) {
            if (attempt.failure != Failure::None)
                return inMemory("settings store " + name + " can only be read, and cannot be read either (" +
                                attempt.error + ")");
            Log::line("settings store ", name, " can only be read (the file or its folder is write-protected); ",
                      "changes are kept for this run only");
        } else if (attempt.failure != Failure::None) {
            if (!existed || attempt.failure == Failure::Transient)
                return inMemory("settings store " + name + " cannot be used (" + attempt.error + ")");
            const char* what =
                attempt.failure == Failure::Foreign ? "is not a settings store of this game" : "is damaged";
            const char* was =
                attempt.failure == Failure::Foreign ? "was not a settings store of this game" : "was damaged";
            const Result<fs::path> target = moveAside(file);
            if (!target)
                return inMemory("settings store " + name + " " + what + " (" + attempt.error + ") and " +
                                target.error());
            const std::string movedTo = target->string();
            const std::string damaged = attempt.error;
            attempt = tryOpen(file, OpenMode::ReadWrite);
            if (attempt.failure != Failure::None)
                return inMemory("settings store " + name + " " + was + " (" + damaged + "); moved it aside to " +
                                movedTo + ", but a new store cannot be created (" + attempt.error + ")");
            Log::line("settings store ", name, " ", was, " (", damaged, "); moved it aside to ", movedTo,
                      " and started a new empty store");
        }
        if (!attempt.unreadableRows.empty()) {
            const std::string keys = quotedKeys(attempt.unreadableKeys);
            const Status removed =
                readOnly ? Status() : removeUnreadableRows(*attempt.connection, attempt.unreadableRows);
            if (readOnly)
                Log::line("settings store ", name, ": ignored ", attempt.unreadableRows.size(),
                          " unreadable settings (", keys, ")");
            else if (removed)
                Log::line("settings store ", name, ": removed ", attempt.unreadableRows.size(),
                          " unreadable settings (", keys, "); they read as their defaults");
            else
                Log::line("settings store ", name, ": ignored ", attempt.unreadableRows.size(),
                          " unreadable settings (", keys, ") and cannot remove them (", oneLine(removed.error()), ")");
        }
        return std::unique_ptr<SettingsStore>(
            new SqliteStore(file, std::move(attempt.connection), std::move(attempt.rows), readOnly));
    } catch (const std::exception& e) {
        return inMemory("settings store " + file.string() + " cannot be opened (" + e.what() + ")");
    }
}

void SqliteStore::noteWriteResult(const Status& written, std::string_view action, std::string_view key) {
    if (written) {
        writesFailing_ = false;
        return;
    }
    if (writesFailing_) return;
    writesFailing_ = true;
    Log::line("settings store ", file_.string(), ": cannot ", action, " \"", key, "\" (", written.error(),
              "); keeping the change in memory for this run, further write failures are not logged "
              "until a write succeeds");
}

Status SqliteStore::storeRow(std::string_view key, const StoredValue& value) {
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

Status SqliteStore::removeRow(std::string_view key) {
    sqlite3* const db = connection_->db.get();
    sqlite3_stmt* const remove = connection_->remove.get();
    if (bindText(remove, 1, key) != SQLITE_OK) return errorOf(db, "bind");
    return runToEnd(db, remove, "delete");
}

void SqliteStore::write(std::string_view key, const StoredValue& value) {
    cache_.put(key, value);
    if (!readOnly_) noteWriteResult(storeRow(key, value), "save", key);
}

void SqliteStore::apply(const StoreBatch& batch) {
    if (batch.empty()) return;
    cache_.apply(batch);
    if (readOnly_) return;
    sqlite3* const db = connection_->db.get();
    // IMMEDIATE takes the write lock up front, so a second copy of the game cannot slip a write
    // between the batch's rows.
    Status written;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) written = errorOf(db, "begin");
    for (auto it = batch.writes().begin(); written && it != batch.writes().end(); ++it)
        written = it->value ? storeRow(it->key, *it->value) : removeRow(it->key);
    if (written && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) written = errorOf(db, "commit");
    if (!written && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    noteWriteResult(written, "save", batch.writes().front().key);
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
    if (!readOnly_) noteWriteResult(removeRow(key), "delete", key);
}

void SqliteStore::deleteAll() {
    cache_.deleteAll();
    if (!readOnly_)
        noteWriteResult(runToEnd(connection_->db.get(), connection_->removeAll.get(), "delete all"), "delete",
                        "every setting");
}

std::optional<StoredValue> SqliteStore::get(std::string_view key) const { return cache_.get(key); }

}  // namespace aegis
