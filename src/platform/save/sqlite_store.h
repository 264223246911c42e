#pragma once
// The progress store on disk: one SQLite file, one committed transaction per save,
// so progress survives the process being killed at any moment.
// One instance is used from one thread at a time (its statements are shared state).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/save/save_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sk {

class SqliteStore : public SaveStore {
public:
    // Written into the database header so a file of another program is recognised.
    static constexpr int32_t kApplicationId = 0x534B524D;  // "SKRM"
    // The layout this build writes; files from a newer build are refused, not guessed at.
    static constexpr int32_t kFormatVersion = 1;

    // Opens the store at path, creating it (and its parent directories) when the
    // file is missing or empty. A file that is not a store of ours is left untouched
    // and reported with StoreError naming the path and the problem.
    static std::unique_ptr<SqliteStore> Open(const std::string& path);

    ~SqliteStore() override;

    const std::string& path() const { return path_; }

protected:
    void Write(const StoreEntry& entry) override;
    void WriteTogether(const std::vector<StoreEntry>& entries) override;
    std::optional<StoreEntry> Read(std::string_view key) const override;
    std::vector<StoreEntry> ReadAll() const override;
    void EraseAll() override;

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Db = std::unique_ptr<sqlite3, DbCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqliteStore(std::string path, Db db);
    Statement Prepare(const char* sql) const;
    StoreEntry Decode(sqlite3_stmt* row) const;
    [[noreturn]] void Fail(const std::string& what) const;

    std::string path_;
    // Declared before the statements so it is closed after they are finalized.
    Db db_;
    Statement upsert_;
    Statement select_;
    Statement select_all_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
};

}  // namespace sk
