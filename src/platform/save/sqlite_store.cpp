#include "platform/save/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace sk {
namespace {

constexpr std::string_view kSqliteMagic{"SQLite format 3\0", 16};

constexpr const char* kSchema =
    "CREATE TABLE progress("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'bool')),"
    " value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647"
    "                               AND (type = 'int' OR value IN (0, 1)))"
    ") WITHOUT ROWID";

std::string Quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

// Every connection to a store waits this long for another process's lock before giving up.
constexpr int kBusyTimeoutMs = 2000;

// SQLite's message, or what the failure means for the player where SQLite's is cryptic.
std::string Reason(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the store is locked by another process (is another game running on this file?); waited " +
                   std::to_string(kBusyTimeoutMs) + " ms";
        case SQLITE_READONLY: return "the store cannot be written: the file or its folder is read-only";
        default: return db ? sqlite3_errmsg(db) : "out of memory";
    }
}

const char* StorageClass(int t) {
    switch (t) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real number";
        case SQLITE_TEXT: return "text";
        case SQLITE_BLOB: return "a blob";
        default: return "null";
    }
}

std::string ErrnoText(int err) { return std::strerror(err); }

// The name handed to SQLite for a file path. SQLite gives some names a meaning of their own
// (":memory:" is a database in memory, "file:..." a URI where URIs are on); a store is always
// the file of that name, so a relative path is spelled from the current folder.
std::string SqliteName(const std::string& path) {
    if (path == ":memory:" || path.rfind("file:", 0) == 0) return "./" + path;
    return path;
}

// Runs SQL that carries no user data (pragmas, schema); user data only ever goes
// through bound parameters.
void Exec(sqlite3* db, const std::string& sql, const std::string& path, const char* doing) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw StoreError(path + ": cannot " + doing + ": " + msg);
    }
}

struct DbHandle {
    sqlite3* db = nullptr;
    ~DbHandle() { sqlite3_close(db); }
};

struct StmtHandle {
    sqlite3_stmt* stmt = nullptr;
    ~StmtHandle() { sqlite3_finalize(stmt); }
};

// What a file whose header or layout SQLite cannot read is: a damaged database, or one that
// cannot be read for another reason (an I/O error, say).
std::string Unreadable(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? "damaged progress store"
                                                                 : "not a readable progress store";
}

int64_t QueryInt(sqlite3* db, const char* sql, const std::string& path, const char* what) {
    StmtHandle h;
    int rc = sqlite3_prepare_v2(db, sql, -1, &h.stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(h.stmt);
    if (rc != SQLITE_ROW) {
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) throw StoreError(path + ": " + Reason(db, rc));
        throw StoreError(path + ": " + Unreadable(rc) + ": cannot read " + what + ": " + sqlite3_errmsg(db));
    }
    return sqlite3_column_int64(h.stmt, 0);
}

// The exact table this build creates: a file with our id but another layout is not written to.
void CheckSchema(sqlite3* db, const std::string& path) {
    StmtHandle h;
    int rc = sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'progress'", -1,
                                &h.stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(h.stmt);
    if (rc == SQLITE_DONE) throw StoreError(path + ": damaged progress store: it has no progress table");
    if (rc != SQLITE_ROW)
        throw StoreError(path + ": " + Unreadable(rc) + ": cannot read its layout: " + Reason(db, rc));
    const unsigned char* sql = sqlite3_column_text(h.stmt, 0);
    if (!sql || std::string_view(reinterpret_cast<const char*>(sql)) != kSchema)
        throw StoreError(path + ": damaged progress store: its progress table is not the one this build writes");
}

// A read-only connection to a database in WAL mode creates the -wal and -shm files beside it
// when they are missing and, unlike a writer, leaves them there when it closes. When the check
// refuses the file, the ones it created go again, so a refused file leaves its folder as it was.
// A WAL that holds anything was written by another connection and stays, with its -shm.
class SidecarsOfACheck {
public:
    explicit SidecarsOfACheck(const std::string& path) : wal_(path + "-wal"), shm_(path + "-shm") {
        struct stat st {};
        walWasThere_ = ::stat(wal_.c_str(), &st) == 0;
        shmWasThere_ = ::stat(shm_.c_str(), &st) == 0;
    }
    ~SidecarsOfACheck() {
        if (keep_) return;
        struct stat st {};
        if (::stat(wal_.c_str(), &st) == 0) {
            if (walWasThere_ || st.st_size != 0) return;
            ::unlink(wal_.c_str());
        }
        if (!shmWasThere_) ::unlink(shm_.c_str());
    }
    SidecarsOfACheck(const SidecarsOfACheck&) = delete;
    SidecarsOfACheck& operator=(const SidecarsOfACheck&) = delete;
    // The check passed: the files now belong to the store's own connection.
    void Keep() { keep_ = true; }

private:
    std::string wal_, shm_;
    bool walWasThere_ = false, shmWasThere_ = false, keep_ = false;
};

// Decides whether an existing, non-empty file is a store we may open for writing,
// without changing a byte of it: a read-only connection never rolls back a journal
// or checkpoints a WAL into the main file.
void CheckExistingStore(const std::string& path) {
    std::array<char, 16> head{};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw StoreError(path + ": cannot read: " + ErrnoText(errno));
    const ssize_t n = ::read(fd, head.data(), head.size());
    const int read_err = errno;
    ::close(fd);
    if (n < 0) throw StoreError(path + ": cannot read: " + ErrnoText(read_err));
    if (std::string_view(head.data(), static_cast<size_t>(n)) != kSqliteMagic) {
        throw StoreError(path + ": not a progress store: the file is not an SQLite database");
    }

    // A rollback journal beside the file would be played back into it by the first writer; it
    // belongs to a crash of some other program (a store of ours journals in WAL mode).
    struct stat journal {};
    if (::stat((path + "-journal").c_str(), &journal) == 0)
        throw StoreError(path + ": a stray journal " + path +
                         "-journal lies beside it (left by a crash of another program?); "
                         "move it away to open the store, nothing was changed");

    // Saving needs the file and its folder (for the write-ahead log) writable; say so now rather
    // than at the first save of a level, and before SQLite, which in a read-only folder can only
    // tell that it cannot read the file.
    if (::access(path.c_str(), W_OK) != 0)
        throw StoreError(path + ": the progress file is read-only (" + ErrnoText(errno) +
                         "); progress could not be saved");
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? "." : parent.string();
    if (::access(folder.c_str(), W_OK) != 0)
        throw StoreError(path + ": its folder " + folder + " is read-only (" + ErrnoText(errno) +
                         "); the store keeps its write-ahead log beside the file");

    SidecarsOfACheck sidecars(path);
    DbHandle h;
    if (sqlite3_open_v2(SqliteName(path).c_str(), &h.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        throw StoreError(path + ": cannot open: " + (h.db ? sqlite3_errmsg(h.db) : "out of memory"));
    }
    sqlite3_busy_timeout(h.db, kBusyTimeoutMs);
    const int64_t app_id = QueryInt(h.db, "PRAGMA application_id", path, "application_id");
    if (app_id != SqliteStore::kApplicationId) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08llx", static_cast<unsigned long long>(app_id) & 0xffffffffULL);
        throw StoreError(path + ": not a progress store: an SQLite database of another application (application_id " +
                         hex + ")");
    }
    const int64_t version = QueryInt(h.db, "PRAGMA user_version", path, "user_version");
    if (version > SqliteStore::kFormatVersion) {
        throw StoreError(path + ": progress store written by a newer version (format " + std::to_string(version) +
                         ", this build reads up to " + std::to_string(SqliteStore::kFormatVersion) + ")");
    }
    if (version < 1) {
        throw StoreError(path + ": damaged progress store: no format version");
    }
    CheckSchema(h.db, path);
    sidecars.Keep();
}

void RemoveIfPresent(const std::string& file) {
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        throw StoreError(file + ": cannot remove stale file: " + ErrnoText(errno));
    }
}

void SyncPath(const std::string& file, int flags) {
    const int fd = ::open(file.c_str(), flags | O_CLOEXEC);
    if (fd < 0) throw StoreError(file + ": cannot open to sync: " + ErrnoText(errno));
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    if (rc != 0) throw StoreError(file + ": cannot sync: " + ErrnoText(err));
}

// Builds the new store beside its final place and renames it in, so a crash during
// creation leaves either no store or a complete one, never a database of unknown origin.
void CreateStore(const std::string& path) {
    const std::string tmp = path + ".init";
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) RemoveIfPresent(tmp + suffix);
    {
        DbHandle h;
        if (sqlite3_open_v2(SqliteName(tmp).c_str(), &h.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            throw StoreError(path + ": cannot create: " + (h.db ? sqlite3_errmsg(h.db) : "out of memory"));
        }
        Exec(h.db,
             "PRAGMA synchronous=FULL;"
             "BEGIN;"
             "PRAGMA application_id=" +
                 std::to_string(SqliteStore::kApplicationId) +
                 ";"
                 "PRAGMA user_version=" +
                 std::to_string(SqliteStore::kFormatVersion) + ";" + kSchema +
                 ";"
                 "COMMIT;"
                 "PRAGMA journal_mode=WAL;",
             path, "create the store");
        if (sqlite3_close(h.db) != SQLITE_OK) throw StoreError(path + ": cannot create: " + sqlite3_errmsg(h.db));
        h.db = nullptr;
    }
    SyncPath(tmp, O_RDONLY);
    // Journals left from an earlier file of this name would be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) RemoveIfPresent(path + suffix);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        throw StoreError(path + ": cannot create: " + ErrnoText(errno));
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    SyncPath(parent.empty() ? "." : parent.string(), O_RDONLY | O_DIRECTORY);
}

// Undoes the bindings and the read cursor when a statement use ends, however it ends:
// an unreset SELECT would hold a read snapshot and keep the WAL from being checkpointed.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~StatementUse() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* stmt_;
};

}  // namespace

void SqliteStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close(db); }

void SqliteStore::StatementFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path) {
    if (path.empty()) throw StoreError("progress store path is empty");

    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        if (ec) throw StoreError(path + ": cannot create directory " + parent.string() + ": " + ec.message());
    }

    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) throw StoreError(path + ": " + ErrnoText(errno));
        CreateStore(path);
    } else if (!S_ISREG(st.st_mode)) {
        throw StoreError(path + ": not a progress store: not a regular file");
    } else if (st.st_size == 0) {
        CreateStore(path);
    } else {
        CheckExistingStore(path);
    }

    sqlite3* raw = nullptr;
    // No SQLITE_OPEN_CREATE: the file was checked or created above and must still be there.
    const int rc = sqlite3_open_v2(SqliteName(path).c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) throw StoreError(path + ": cannot open: " + (raw ? sqlite3_errmsg(raw) : "out of memory"));
    sqlite3_extended_result_codes(raw, 1);
    // Another process on the same file (a second game instance) waits briefly instead of failing at once.
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    {
        StmtHandle h;
        int step = sqlite3_prepare_v2(raw, "PRAGMA journal_mode=WAL", -1, &h.stmt, nullptr);
        if (step == SQLITE_OK) step = sqlite3_step(h.stmt);
        const unsigned char* mode = step == SQLITE_ROW ? sqlite3_column_text(h.stmt, 0) : nullptr;
        if (!mode || std::strcmp(reinterpret_cast<const char*>(mode), "wal") != 0) {
            throw StoreError(path + ": cannot switch to write-ahead logging: " +
                             Reason(raw, step == SQLITE_ROW ? sqlite3_errcode(raw) : step));
        }
    }
    // FULL syncs the WAL on every commit: a save that returned survives power loss, not just a crash.
    Exec(raw, "PRAGMA synchronous=FULL", path, "set synchronous mode");

    return std::unique_ptr<SqliteStore>(new SqliteStore(path, std::move(db)));
}

SqliteStore::SqliteStore(std::string path, Db db) : path_(std::move(path)), db_(std::move(db)) {
    upsert_ = Prepare(
        "INSERT INTO progress(key, type, value) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value");
    select_ = Prepare("SELECT key, type, value FROM progress WHERE key = ?1");
    select_all_ = Prepare("SELECT key, type, value FROM progress ORDER BY key");
    // IMMEDIATE takes the write lock at once, so a second game on the file waits at the start
    // rather than failing half way through.
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
}

SqliteStore::~SqliteStore() = default;

SqliteStore::Statement SqliteStore::Prepare(const char* sql) const {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        Fail("cannot prepare statement");
    }
    return Statement(stmt);
}

void SqliteStore::Fail(const std::string& what) const {
    throw StoreError(path_ + ": " + what + ": " + Reason(db_.get(), sqlite3_extended_errcode(db_.get())));
}

namespace {

void BindKey(sqlite3_stmt* stmt, std::string_view key, const std::string& path) {
    if (key.size() > static_cast<size_t>(INT_MAX)) throw StoreError(path + ": save key too long");
    // SQLITE_STATIC: the key outlives the statement use, which clears the binding.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

}  // namespace

StoreEntry SqliteStore::Decode(sqlite3_stmt* row) const {
    // Each column must hold what the layout says: a value stored as text or a real number is
    // reported under its key, never read as some number and later overwritten.
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT)
        throw StoreError(path_ + ": damaged entry: a key stored as " + StorageClass(sqlite3_column_type(row, 0)) +
                         ", not text");
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    StoreEntry entry{std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(row, 0))),
                     StoreEntry::Type::Int, 0};
    const char* type = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    const std::string_view type_name = type ? type : "";
    if (type_name == StoreTypeName(StoreEntry::Type::Int)) {
        entry.type = StoreEntry::Type::Int;
    } else if (type_name == StoreTypeName(StoreEntry::Type::Bool)) {
        entry.type = StoreEntry::Type::Bool;
    } else {
        throw StoreError(path_ + ": damaged entry " + Quoted(entry.key) + ": unknown type \"" + std::string(type_name) +
                         "\"");
    }
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT || sqlite3_column_type(row, 2) != SQLITE_INTEGER)
        throw StoreError(path_ + ": damaged entry " + Quoted(entry.key) + ": its " + StoreTypeName(entry.type) +
                         " value is stored as " + StorageClass(sqlite3_column_type(row, 2)) + ", not an integer");
    const int64_t value = sqlite3_column_int64(row, 2);
    if (entry.type == StoreEntry::Type::Bool && value != 0 && value != 1)
        throw StoreError(path_ + ": damaged entry " + Quoted(entry.key) + ": a bool holds " + std::to_string(value) +
                         ", not 0 or 1");
    if (value < INT32_MIN || value > INT32_MAX) {
        throw StoreError(path_ + ": damaged entry " + Quoted(entry.key) + ": value out of range");
    }
    entry.value = static_cast<int32_t>(value);
    return entry;
}

void SqliteStore::Write(const StoreEntry& entry) {
    sqlite3_stmt* stmt = upsert_.get();
    StatementUse use(stmt);
    BindKey(stmt, entry.key, path_);
    sqlite3_bind_text(stmt, 2, StoreTypeName(entry.type), -1, SQLITE_STATIC);
    sqlite3_bind_int(stmt, 3, entry.value);
    // Autocommit (outside WriteTogether): the statement is its own transaction, committed and
    // synced when step returns.
    if (sqlite3_step(stmt) != SQLITE_DONE) Fail("cannot save " + Quoted(entry.key));
}

void SqliteStore::WriteTogether(const std::vector<StoreEntry>& entries) {
    auto step = [](sqlite3_stmt* stmt) {
        StatementUse use(stmt);
        return sqlite3_step(stmt);
    };
    if (step(begin_.get()) != SQLITE_DONE) Fail("cannot start a change of " + std::to_string(entries.size()) + " keys");
    try {
        for (const StoreEntry& e : entries) Write(e);
        // Synced by synchronous=FULL when the commit returns, like a single save.
        if (step(commit_.get()) != SQLITE_DONE)
            Fail("cannot commit a change of " + std::to_string(entries.size()) + " keys");
    } catch (...) {
        // After a failed statement or commit SQLite may already have rolled back; then there is
        // no transaction left and this is a harmless error.
        if (!sqlite3_get_autocommit(db_.get())) step(rollback_.get());
        throw;
    }
}

std::optional<StoreEntry> SqliteStore::Read(std::string_view key) const {
    sqlite3_stmt* stmt = select_.get();
    StatementUse use(stmt);
    BindKey(stmt, key, path_);
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return std::nullopt;
    if (rc != SQLITE_ROW) Fail("cannot read " + Quoted(key));
    return Decode(stmt);
}

std::vector<StoreEntry> SqliteStore::ReadAll() const {
    sqlite3_stmt* stmt = select_all_.get();
    StatementUse use(stmt);
    std::vector<StoreEntry> out;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) out.push_back(Decode(stmt));
    if (rc != SQLITE_DONE) Fail("cannot list entries");
    return out;
}

void SqliteStore::EraseAll() {
    // One statement in autocommit: every key goes, or none does.
    if (sqlite3_exec(db_.get(), "DELETE FROM progress", nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail("cannot clear the progress");
}

}  // namespace sk
