#pragma once
// Helpers shared by the progress store tests: raw access to a store file, to look at it the
// way another program would, and a body run in a child process.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>

#include "platform/save/save_store.h"
#include "scratch_dir.h"

namespace sk {

// Readable failure messages for entry comparisons (found by gtest through ADL).
inline void PrintTo(const StoreEntry& e, std::ostream* os) {
    *os << testing::PrintToString(e.key) << ':' << StoreTypeName(e.type) << '=' << e.value;
}

}  // namespace sk

namespace sk::test {

inline std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A plain SQLite connection, independent of the store under test.
class RawDb {
public:
    explicit RawDb(const std::string& file, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot open " + file + ": " + sqlite3_errmsg(db_));
        }
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : "?";
            sqlite3_free(err);
            throw std::runtime_error(sql + ": " + msg);
        }
    }

    // Leaves the WAL unmerged at close, as a crashed or still running program would.
    void KeepWalOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

    // Every row of a query, columns joined with '|', rows with '\n'.
    std::string Query(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
        }
        std::string out;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!out.empty()) out += '\n';
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                if (c) out += '|';
                const auto* text = sqlite3_column_text(stmt, c);
                out.append(reinterpret_cast<const char*>(text ? text : reinterpret_cast<const unsigned char*>("")),
                           static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
            }
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Runs body in a child process and returns what it reported: empty when it passed, else what
// went wrong. With unprivileged, a child running as root first becomes nobody: root may write
// read-only files and folders, and CI runs the tests as root. nullopt when it cannot, or when
// nobody then cannot work in the folder `workDir` (a temporary folder inside root's home).
inline std::optional<std::string> InChild(const std::function<std::string()>& body, bool unprivileged = false,
                                          const std::string& workDir = ".") {
    constexpr int kCannotDrop = 77;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return "pipe failed";
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        ::close(fds[0]);
        if (unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0 ||
             ::access(workDir.c_str(), W_OK | X_OK) != 0))
            ::_exit(kCannotDrop);
        std::string report;
        try {
            report = body();
        } catch (const std::exception& e) {
            report = std::string("threw: ") + e.what();
        } catch (...) {
            report = "threw";
        }
        for (size_t done = 0; done < report.size();) {
            const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
            if (n <= 0) ::_exit(3);
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    char chunk[512];
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        report.append(chunk, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child died (status " + std::to_string(status) + ")";
    return report;
}

}  // namespace sk::test
