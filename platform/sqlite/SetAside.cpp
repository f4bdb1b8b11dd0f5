#include "platform/sqlite/SetAside.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteStatement.h"

namespace {

constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Moves `from` to `to` unless `to` exists. Where the file system cannot rename without replacing,
// a second name is made first, which fails as well when `to` exists.
bool MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

std::optional<FileIdentity> IdentityOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{static_cast<unsigned long long>(st.st_dev),
                        static_cast<unsigned long long>(st.st_ino)};
}

bool NotADatabase(const std::string& path) {
    static const char kMagic[] = "SQLite format 3";  // with its NUL, the first 16 bytes
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
    // Read through SQLite, never with a descriptor of our own: closing one would release every
    // POSIX lock this process holds on the file, those of its open connections too, and another
    // copy would then take itself for the last user and delete the live journal. SQLite keeps a
    // closed descriptor open while the process holds locks on the file. Opened immutable, SQLite
    // reads no journal and takes no lock.
    sqlite3* db = nullptr;
    bool foreign = false;
    if (OpenSqliteFile(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, db) ==
        SQLITE_OK) {
        sqlite3_file* file = nullptr;
        sqlite3_int64 size = 0;
        char head[sizeof kMagic] = {};
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK &&
            file && file->pMethods && file->pMethods->xFileSize(file, &size) == SQLITE_OK &&
            size > 0) {
            // A short read fills the rest with zeros, which the mark does not end in.
            const int rc = file->pMethods->xRead(file, head, int(sizeof head), 0);
            foreign = (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) ||
                      std::memcmp(head, kMagic, sizeof head) != 0 ||
                      size < sqlite3_int64(sizeof head);
        }
    }
    sqlite3_close(db);
    return foreign;
}

std::string SetAside(const std::string& path, std::time_t now) {
    std::tm local = {};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    for (int n = 1; n < 1000; ++n) {
        const std::string kept = n == 1 ? base : base + "-" + std::to_string(n);
        bool free = !Exists(kept);
        for (const char* side : kSideFiles) free = free && !Exists(kept + side);
        if (!free) continue;
        if (!MoveWithoutReplacing(path, kept)) {
            if (errno == EEXIST) continue;
            return {};
        }
        // A journal left beside the new hive would be played into it, so one that cannot be
        // moved is removed.
        for (const char* side : kSideFiles) {
            const std::string from = path + side;
            if (Exists(from) && !MoveWithoutReplacing(from, kept + side)) ::unlink(from.c_str());
        }
        return kept;
    }
    return {};
}
