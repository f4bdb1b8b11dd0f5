#include "platform/sqlite/SqliteHive.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/Text.h"

namespace {

// Marks the file as ours in its header, so that another program's database is not taken for it.
constexpr int kApplicationId = 0x4F547652;
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 5000;

constexpr const char* kSchema =
    "CREATE TABLE keys(id INTEGER PRIMARY KEY, fold TEXT NOT NULL UNIQUE, path TEXT NOT NULL);"
    "CREATE TABLE vals(key INTEGER NOT NULL REFERENCES keys(id), fold TEXT NOT NULL,"
    " name TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL,"
    " PRIMARY KEY(key, fold)) WITHOUT ROWID;";

// A name is stored as UTF-8 text, which holds any name without NUL and unpaired surrogates.
bool StorableName(std::u16string_view name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        if (c == 0) return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= name.size() || name[i + 1] < 0xDC00 || name[i + 1] > 0xDFFF) return false;
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

// Splits a key path into its names; false when a name is empty or cannot be stored.
bool SplitPath(const std::u16string& path, std::vector<std::u16string>& names) {
    names.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find(u'\\', start);
        std::u16string name = path.substr(start, end == std::u16string::npos ? end : end - start);
        if (name.empty() || !StorableName(name)) return false;
        names.push_back(std::move(name));
        if (end == std::u16string::npos) return true;
        start = end + 1;
    }
}

std::string FoldedPath(const std::u16string& path, bool& ok) {
    std::vector<std::u16string> names;
    ok = SplitPath(path, names);
    return ok ? ToUtf8(FoldName(path)) : std::string();
}

LSTATUS FromSqlite(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return ERROR_SUCCESS;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return ERROR_BUSY;
        default:
            return ERROR_WRITE_FAULT;
    }
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

std::string DefaultHivePath() {
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        config = xdg;
    } else {
        const std::string home = HomeFolder();
        if (home.empty()) return {};
        config = home + "/.config";
    }
    return config + "/orvanta-tavrin/registry.sqlite3";
}

const char* HiveOpenStatusText(HiveOpenStatus status) {
    switch (status) {
        case HiveOpenStatus::Ok:
            return "ok";
        case HiveOpenStatus::CannotOpen:
            return "cannot open the settings file";
        case HiveOpenStatus::NotAHive:
            return "the settings file is not a settings database";
        case HiveOpenStatus::Damaged:
            return "the settings file is damaged";
    }
    return "unknown";
}

// One prepared statement, kept for the life of the hive; a Use resets it after every run.
class SqliteHive::Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr) !=
            SQLITE_OK) {
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return m_stmt != nullptr; }

    class Use {
    public:
        explicit Use(Statement& s) : m_stmt(s.m_stmt) {}
        ~Use() {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

        void Bind(int i, const std::string& text) {
            sqlite3_bind_text(m_stmt, i, text.data(), int(text.size()), SQLITE_TRANSIENT);
        }
        void BindBlob(int i, const std::string& bytes) {
            sqlite3_bind_blob(m_stmt, i, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
        }
        void Bind(int i, std::int64_t n) { sqlite3_bind_int64(m_stmt, i, n); }
        int Step() { return sqlite3_step(m_stmt); }
        std::string Text(int column) {
            const auto* p = sqlite3_column_text(m_stmt, column);
            return p ? std::string(reinterpret_cast<const char*>(p),
                                   std::size_t(sqlite3_column_bytes(m_stmt, column)))
                     : std::string();
        }
        std::string Blob(int column) {
            const void* p = sqlite3_column_blob(m_stmt, column);
            return p ? std::string(static_cast<const char*>(p),
                                   std::size_t(sqlite3_column_bytes(m_stmt, column)))
                     : std::string();
        }
        std::int64_t Int(int column) { return sqlite3_column_int64(m_stmt, column); }

    private:
        sqlite3_stmt* m_stmt;
    };

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// A write that lands whole or not at all: a transaction of its own, or a savepoint inside the
// transaction already running. IMMEDIATE takes the write lock up front, so a second process waits
// for it in the busy handler instead of failing when it upgrades a read.
class SqliteHive::WriteScope {
public:
    explicit WriteScope(sqlite3* db) : m_db(db), m_outer(sqlite3_get_autocommit(db) != 0) {
        m_status = FromSqlite(sqlite3_exec(db, m_outer ? "BEGIN IMMEDIATE" : "SAVEPOINT w", nullptr,
                                           nullptr, nullptr));
        m_open = m_status == ERROR_SUCCESS;
    }
    ~WriteScope() {
        if (!m_open) return;
        if (m_outer) {
            if (!sqlite3_get_autocommit(m_db))
                sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        } else {
            sqlite3_exec(m_db, "ROLLBACK TO w; RELEASE w", nullptr, nullptr, nullptr);
        }
    }
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    LSTATUS Status() const { return m_status; }
    LSTATUS Commit() {
        const LSTATUS status = FromSqlite(
            sqlite3_exec(m_db, m_outer ? "COMMIT" : "RELEASE w", nullptr, nullptr, nullptr));
        if (status == ERROR_SUCCESS) m_open = false;
        return status;
    }

private:
    sqlite3* m_db;
    bool m_outer;
    bool m_open = false;
    LSTATUS m_status;
};

namespace {

// Runs a pragma or statement that yields one value; false when it fails.
bool QueryOne(sqlite3* db, const char* sql, std::string& value, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(stmt);
    value.clear();
    if (rc == SQLITE_ROW) {
        if (const auto* p = sqlite3_column_text(stmt, 0)) value = reinterpret_cast<const char*>(p);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

HiveOpenStatus StatusOf(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_NOTADB:
            return HiveOpenStatus::NotAHive;
        case SQLITE_CORRUPT:
            return HiveOpenStatus::Damaged;
        default:
            return HiveOpenStatus::CannotOpen;
    }
}

// Gives a fresh file our tables, or checks that an existing one is ours and sound. `foreign` is
// set when the file is a sound database that is not ours to change. `rc` keeps the SQLite code
// behind a failure.
HiveOpenStatus PrepareFile(sqlite3* db, std::string& why, bool& foreign, int& rc) {
    std::string value;
    rc = SQLITE_OK;
    foreign = false;
    if (!QueryOne(db, "PRAGMA application_id", value, rc)) return StatusOf(rc);
    if (std::atoi(value.c_str()) == 0) {
        // Checked again under the write lock: another copy may be making the tables right now.
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return StatusOf(rc);
        std::string id, tables;
        if (!QueryOne(db, "PRAGMA application_id", id, rc) ||
            !QueryOne(db, "SELECT count(*) FROM sqlite_master", tables, rc)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return StatusOf(rc);
        }
        if (std::atoi(id.c_str()) == 0) {
            if (std::atoi(tables.c_str()) != 0) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                why = "it is a database of another program";
                foreign = true;
                return HiveOpenStatus::NotAHive;
            }
            const std::string create = std::string(kSchema) +
                                       "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                       ";PRAGMA user_version=" + std::to_string(kSchemaVersion);
            rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return StatusOf(rc);
            }
        }
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return StatusOf(rc);
        }
        if (!QueryOne(db, "PRAGMA application_id", value, rc)) return StatusOf(rc);
    }
    if (std::atoi(value.c_str()) != kApplicationId) {
        why = "it is a database of another program";
        foreign = true;
        return HiveOpenStatus::NotAHive;
    }
    if (!QueryOne(db, "PRAGMA user_version", value, rc)) return StatusOf(rc);
    if (std::atoi(value.c_str()) != kSchemaVersion) {
        why = "it was written by another version of the program";
        foreign = true;
        return HiveOpenStatus::NotAHive;
    }
    // Only once the file is known to be ours: the journal mode is written into the file. A file
    // opened for reading keeps its mode.
    if (sqlite3_db_readonly(db, "main") != 1) {
        if (!QueryOne(db, "PRAGMA journal_mode=WAL", value, rc)) return StatusOf(rc);
        if (!QueryOne(db, "PRAGMA synchronous=NORMAL", value, rc)) return StatusOf(rc);
    }
    if (!QueryOne(db, "PRAGMA quick_check", value, rc)) return StatusOf(rc);
    if (value != "ok") {
        why = value;
        return HiveOpenStatus::Damaged;
    }
    return HiveOpenStatus::Ok;
}

}  // namespace

namespace {

// The failures that mean the file or its folder cannot be written, so that reading may still work.
bool WriteRefused(int rc) {
    return (rc & 0xFF) == SQLITE_READONLY || (rc & 0xFF) == SQLITE_CANTOPEN ||
           (rc & 0xFF) == SQLITE_PERM;
}

// A URI that opens `path` as a file nobody changes: the way SQLite reads a WAL database whose
// folder is not writable, where it could not make the shared-memory file readers need.
std::string ImmutableUri(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            uri += char(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri + "?immutable=1";
}

struct Opened {
    sqlite3* db = nullptr;
    HiveOpenStatus status = HiveOpenStatus::CannotOpen;
    std::string why;
    bool foreign = false;
    int rc = SQLITE_OK;
};

Opened OpenWith(const std::string& name, int flags) {
    Opened o;
    o.rc = sqlite3_open_v2(name.c_str(), &o.db, flags, nullptr);
    if (o.rc != SQLITE_OK) {
        o.why = o.db ? sqlite3_errmsg(o.db) : sqlite3_errstr(o.rc);
        sqlite3_close(o.db);
        o.db = nullptr;
        return o;
    }
    sqlite3_extended_result_codes(o.db, 1);
    sqlite3_busy_timeout(o.db, kBusyTimeoutMs);
    o.status = PrepareFile(o.db, o.why, o.foreign, o.rc);
    if (o.status != HiveOpenStatus::Ok) {
        if (o.why.empty()) o.why = sqlite3_errmsg(o.db);
        sqlite3_close(o.db);
        o.db = nullptr;
    }
    return o;
}

}  // namespace

sqlite3* SqliteHive::OpenDatabase(const std::string& path, HiveOpenStatus& status,
                                  std::string& message, bool* unreadable) {
    if (unreadable) *unreadable = false;
    auto fail = [&](HiveOpenStatus s, const std::string& why) -> sqlite3* {
        status = s;
        message = path + ": " + HiveOpenStatusText(s);
        if (!why.empty()) message += " (" + why + ")";
        return nullptr;
    };
    if (path.empty()) return fail(HiveOpenStatus::CannotOpen, "no home folder");
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) return fail(HiveOpenStatus::CannotOpen, ec.message());

    // A file that cannot be written opens for reading by itself; a folder that cannot be written
    // fails on the first read, and is read again without the journal files it would need.
    Opened o = OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!o.db && WriteRefused(o.rc) && std::filesystem::is_regular_file(path, ec)) {
        Opened reading = OpenWith(path, SQLITE_OPEN_READONLY);
        if (!reading.db && WriteRefused(reading.rc))
            reading = OpenWith(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (reading.db || !WriteRefused(reading.rc)) o = reading;
    }
    if (!o.db) {
        if (unreadable)
            *unreadable = !o.foreign && (o.status == HiveOpenStatus::NotAHive ||
                                         o.status == HiveOpenStatus::Damaged);
        return fail(o.status, o.why);
    }
    status = HiveOpenStatus::Ok;
    message.clear();
    return o.db;
}

std::unique_ptr<SqliteHive> SqliteHive::OpenHive(const std::string& path, HiveOpenStatus& status,
                                                 std::string& message, bool* unreadable) {
    sqlite3* db = OpenDatabase(path, status, message, unreadable);
    if (!db) return nullptr;
    std::unique_ptr<SqliteHive> hive(new SqliteHive(db, path));
    if (!hive->Prepare()) {
        // Ours by its marks, but its tables are not what they must be.
        status = HiveOpenStatus::NotAHive;
        message = path + ": " + HiveOpenStatusText(status);
        if (unreadable) *unreadable = true;
        return nullptr;
    }
    return hive;
}

std::unique_ptr<SqliteHive> SqliteHive::Open(const std::string& path, HiveOpenStatus& status,
                                             std::string* message) {
    std::string text;
    auto hive = OpenHive(path, status, text, nullptr);
    if (message) *message = text;
    return hive;
}

namespace {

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

// The same file as when it was judged: another copy of the program may have replaced it since.
bool SameFile(const std::string& path, const struct stat& judged) {
    struct stat now;
    return ::stat(path.c_str(), &now) == 0 && now.st_dev == judged.st_dev &&
           now.st_ino == judged.st_ino;
}

constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// A file that does not even begin as an SQLite database. Told apart before SQLite opens it, as
// SQLite deletes the journal files beside a file it cannot read; an empty file is a new hive.
bool NotADatabase(const std::string& path) {
    static const char kMagic[] = "SQLite format 3";  // with its NUL, the first 16 bytes
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char head[sizeof kMagic] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    return got < sizeof head || std::memcmp(head, kMagic, sizeof head) != 0;
}

// Moves the file at `path` and its journal files to the first free kept name; empty when the
// file could not be moved.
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

}  // namespace

SqliteHive::Start SqliteHive::OpenOrSetAside(const std::string& path, std::time_t now) {
    Start start;
    // A few rounds, for another copy that sets the same file aside at the same time.
    for (int round = 0; round < 3; ++round) {
        struct stat before;
        const bool existed = ::stat(path.c_str(), &before) == 0;
        bool unreadable = false;
        HiveOpenStatus status = HiveOpenStatus::Ok;
        std::string message;
        if (start.keptAs.empty() && existed && NotADatabase(path)) {
            unreadable = true;
            status = HiveOpenStatus::NotAHive;
            message = path + ": " + HiveOpenStatusText(status);
        } else {
            start.hive = OpenHive(path, status, message, &unreadable);
        }
        if (start.keptAs.empty()) {
            start.status = status;
            start.message = message;
        } else if (!start.hive) {
            start.message = message;  // the new hive's own failure
        }
        if (start.hive || !unreadable || !existed || !start.keptAs.empty()) return start;
        if (!SameFile(path, before)) continue;
        start.keptAs = SetAside(path, now);
        if (start.keptAs.empty()) return start;
    }
    return start;
}

sqlite3* SqliteHive::OpenOrThrow(const std::string& path) {
    HiveOpenStatus status;
    std::string message;
    sqlite3* db = OpenDatabase(path, status, message);
    if (!db) throw std::runtime_error(message);
    return db;
}

// The delegated constructor has run, so the destructor closes the database if this throws.
SqliteHive::SqliteHive(const std::string& path) : SqliteHive(OpenOrThrow(path), path) {
    if (!Prepare()) {
        throw std::runtime_error(path + ": " + HiveOpenStatusText(HiveOpenStatus::NotAHive));
    }
}

SqliteHive::SqliteHive(sqlite3* db, std::string path)
    : m_db(db), m_path(std::move(path)), m_readOnly(sqlite3_db_readonly(db, "main") == 1) {}

SqliteHive::~SqliteHive() {
    m_findKey.reset();
    m_insertKey.reset();
    m_queryValue.reset();
    m_setValue.reset();
    m_listKeys.reset();
    m_listValues.reset();
    sqlite3_close(m_db);
}

bool SqliteHive::Prepare() {
    m_findKey = std::make_unique<Statement>(m_db, "SELECT path FROM keys WHERE fold = ?1");
    m_insertKey = std::make_unique<Statement>(m_db, "INSERT INTO keys(fold, path) VALUES(?1, ?2)");
    m_queryValue = std::make_unique<Statement>(
        m_db,
        "SELECT v.name, v.type, v.data FROM vals v JOIN keys k ON v.key = k.id"
        " WHERE k.fold = ?1 AND v.fold = ?2");
    m_setValue = std::make_unique<Statement>(
        m_db,
        "INSERT INTO vals(key, fold, name, type, data) SELECT id, ?2, ?3, ?4, ?5 FROM keys"
        " WHERE fold = ?1 ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type,"
        " data = excluded.data");
    m_listKeys = std::make_unique<Statement>(m_db, "SELECT path FROM keys");
    m_listValues = std::make_unique<Statement>(
        m_db,
        "SELECT v.name, v.type, v.data FROM vals v JOIN keys k ON v.key = k.id"
        " WHERE k.fold = ?1 ORDER BY v.fold, v.name");
    return m_findKey->Ok() && m_insertKey->Ok() && m_queryValue->Ok() && m_setValue->Ok() &&
           m_listKeys->Ok() && m_listValues->Ok();
}

LSTATUS SqliteHive::FindKey(const std::string& fold, std::string* path) {
    Statement::Use use(*m_findKey);
    use.Bind(1, fold);
    const int rc = use.Step();
    if (rc == SQLITE_ROW) {
        if (path) *path = use.Text(0);
        return ERROR_SUCCESS;
    }
    return rc == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : FromSqlite(rc);
}

LSTATUS SqliteHive::KeyExists(const std::u16string& path) {
    bool ok = false;
    const std::string fold = FoldedPath(path, ok);
    if (!ok) return ERROR_BAD_PATHNAME;
    return FindKey(fold, nullptr);
}

LSTATUS SqliteHive::CreateKey(const std::u16string& path) {
    std::vector<std::u16string> names;
    if (!SplitPath(path, names)) return ERROR_BAD_PATHNAME;
    const LSTATUS exists = FindKey(ToUtf8(FoldName(path)), nullptr);
    if (exists != ERROR_FILE_NOT_FOUND) return exists;

    WriteScope scope(m_db);
    if (scope.Status() != ERROR_SUCCESS) return scope.Status();
    std::u16string prefix;
    std::string stored;  // the stored spelling of the key made or found so far
    for (const std::u16string& name : names) {
        if (!prefix.empty()) prefix += u'\\';
        prefix += name;
        const std::string fold = ToUtf8(FoldName(prefix));
        std::string found;
        const LSTATUS status = FindKey(fold, &found);
        if (status == ERROR_SUCCESS) {
            stored = found;
            continue;
        }
        if (status != ERROR_FILE_NOT_FOUND) return status;
        stored = stored.empty() ? ToUtf8(name) : stored + '\\' + ToUtf8(name);
        Statement::Use use(*m_insertKey);
        use.Bind(1, fold);
        use.Bind(2, stored);
        const int rc = use.Step();
        if (rc != SQLITE_DONE) return FromSqlite(rc);
    }
    return scope.Commit();
}

LSTATUS SqliteHive::QueryValue(const std::u16string& key, const std::u16string& name, Value& out) {
    bool ok = false;
    const std::string keyFold = FoldedPath(key, ok);
    if (!ok) return ERROR_BAD_PATHNAME;
    if (!StorableName(name)) return ERROR_FILE_NOT_FOUND;
    Statement::Use use(*m_queryValue);
    use.Bind(1, keyFold);
    use.Bind(2, ToUtf8(FoldName(name)));
    const int rc = use.Step();
    if (rc == SQLITE_DONE) {
        // A missing key and a missing value are both "not found".
        return ERROR_FILE_NOT_FOUND;
    }
    if (rc != SQLITE_ROW) return FromSqlite(rc);
    out.name = FromUtf8(use.Text(0));
    out.type = std::uint32_t(use.Int(1));
    out.data = use.Blob(2);
    return ERROR_SUCCESS;
}

LSTATUS SqliteHive::SetValue(const std::u16string& key, const Value& value) {
    bool ok = false;
    const std::string keyFold = FoldedPath(key, ok);
    if (!ok) return ERROR_BAD_PATHNAME;
    if (!StorableName(value.name)) return ERROR_INVALID_PARAMETER;
    // One statement, so one atomic write; it finds the key and writes the value together.
    Statement::Use use(*m_setValue);
    use.Bind(1, keyFold);
    use.Bind(2, ToUtf8(FoldName(value.name)));
    use.Bind(3, ToUtf8(value.name));
    use.Bind(4, std::int64_t(value.type));
    use.BindBlob(5, value.data);
    const int rc = use.Step();
    if (rc != SQLITE_DONE) return FromSqlite(rc);
    return sqlite3_changes(m_db) == 0 ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
}

LSTATUS SqliteHive::ListKeys(std::vector<std::u16string>& paths) {
    paths.clear();
    std::vector<std::pair<std::vector<std::u16string>, std::u16string>> keys;
    {
        Statement::Use use(*m_listKeys);
        int rc;
        while ((rc = use.Step()) == SQLITE_ROW) {
            std::u16string path = FromUtf8(use.Text(0));
            std::vector<std::u16string> names;
            SplitPath(FoldName(path), names);
            keys.emplace_back(std::move(names), std::move(path));
        }
        if (rc != SQLITE_DONE) return FromSqlite(rc);
    }
    // Name by name, so that every key is followed by its own subtree.
    std::sort(keys.begin(), keys.end());
    for (auto& key : keys) paths.push_back(std::move(key.second));
    return ERROR_SUCCESS;
}

LSTATUS SqliteHive::ListValues(const std::u16string& key, std::vector<Value>& values) {
    values.clear();
    bool ok = false;
    const std::string keyFold = FoldedPath(key, ok);
    if (!ok) return ERROR_BAD_PATHNAME;
    const LSTATUS exists = FindKey(keyFold, nullptr);
    if (exists != ERROR_SUCCESS) return exists;
    Statement::Use use(*m_listValues);
    use.Bind(1, keyFold);
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW) {
        values.push_back(Value{FromUtf8(use.Text(0)), std::uint32_t(use.Int(1)), use.Blob(2)});
    }
    return rc == SQLITE_DONE ? ERROR_SUCCESS : FromSqlite(rc);
}

LSTATUS SqliteHive::Transaction(const std::function<LSTATUS()>& apply) {
    WriteScope scope(m_db);
    if (scope.Status() != ERROR_SUCCESS) return scope.Status();
    const LSTATUS status = apply();
    if (status != ERROR_SUCCESS) return status;
    return scope.Commit();
}
