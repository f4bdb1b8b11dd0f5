#include "platform/sqlite/SqliteHive.h"

#include <sqlite3.h>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Bytes.h"
#include "platform/Text.h"
#include "platform/Translation.h"
#include "platform/sqlite/SqliteStatement.h"

namespace {

// The hive's status for an SQLite result code: busy and locked are ERROR_BUSY, other failures
// ERROR_WRITE_FAULT.
reg::LSTATUS StatusFromSqlite(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_OK:
        case SQLITE_DONE:
        case SQLITE_ROW:
            return reg::ERROR_SUCCESS;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return reg::ERROR_BUSY;
        default:
            return reg::ERROR_WRITE_FAULT;
    }
}

// A write that lands whole or not at all: a transaction of its own, or a savepoint inside the
// transaction already running. IMMEDIATE takes the write lock up front, so a second process waits
// for it in the busy handler instead of failing when it upgrades a read.
class SqliteWriteScope {
public:
    explicit SqliteWriteScope(sqlite3* db);
    ~SqliteWriteScope();
    SqliteWriteScope(const SqliteWriteScope&) = delete;
    SqliteWriteScope& operator=(const SqliteWriteScope&) = delete;

    reg::LSTATUS Status() const { return m_status; }
    reg::LSTATUS Commit();

private:
    sqlite3* m_db;
    bool m_outer;
    bool m_open = false;
    reg::LSTATUS m_status;
};

SqliteWriteScope::SqliteWriteScope(sqlite3* db)
    : m_db(db), m_outer(sqlite3_get_autocommit(db) != 0) {
    m_status = StatusFromSqlite(
        sqlite3_exec(db, m_outer ? "BEGIN IMMEDIATE" : "SAVEPOINT w", nullptr, nullptr, nullptr));
    m_open = m_status == reg::ERROR_SUCCESS;
}

SqliteWriteScope::~SqliteWriteScope() {
    if (!m_open) return;
    if (m_outer) {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        sqlite3_exec(m_db, "ROLLBACK TO w; RELEASE w", nullptr, nullptr, nullptr);
    }
}

reg::LSTATUS SqliteWriteScope::Commit() {
    const reg::LSTATUS status = StatusFromSqlite(
        sqlite3_exec(m_db, m_outer ? "COMMIT" : "RELEASE w", nullptr, nullptr, nullptr));
    if (status == reg::ERROR_SUCCESS) m_open = false;
    return status;
}

// How long a write waits in all for another process's lock: a transaction shares one wait among
// all its statements, so a save gives up after this time however many values it holds.
constexpr std::chrono::milliseconds kLockWait(5000);

// A name is stored as UTF-8 text, which holds any name without NUL and unpaired surrogates.
bool StorableName(std::u16string_view name) {
    return name.find(u'\0') == std::u16string_view::npos &&
           FindUnpairedSurrogate(name) == std::u16string_view::npos;
}

// Splits a key path into its names; false when a name is empty or cannot be stored.
bool SplitPath(const std::u16string& path, std::vector<std::u16string>& names) {
    // "A\B" gives "A" and then "B". An empty path, a doubled backslash or one at either end yields
    // an empty name and is refused; `names` then holds just the names before it.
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

// Whether `fold` is the folded form of the stored name `stored`. ASCII names, nearly all of
// them, are compared as they are.
bool FoldsTo(std::string_view stored, std::string_view fold) {
    // "Ab" against "ab" is settled here: 'A' is 65, plus 32 is 97, 'a'. A byte of 0x80 or more
    // stops the loop, and lengths that differ skip it; neither decides anything yet, as the full
    // folding below does.
    if (stored.size() == fold.size()) {
        std::size_t i = 0;
        for (; i < stored.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(stored[i]);
            if (c >= 0x80) break;
            if (char(c >= 'A' && c <= 'Z' ? c + 32 : c) != fold[i]) return false;
        }
        if (i == stored.size()) return true;
    }
    return ToUtf8(FoldName(FromUtf8(std::string(stored)))) == fold;
}

// `ok` turns false for a path that SplitPath refuses, which the callers report as
// ERROR_BAD_PATHNAME. Look at it before using the result, which is empty then.
std::string FoldedPath(const std::u16string& path, bool& ok) {
    std::vector<std::u16string> names;
    ok = SplitPath(path, names);
    return ok ? ToUtf8(FoldName(path)) : std::string();
}

}  // namespace

const char* HiveOpenStatusText(StoreStatus status) {
    return HiveSchema().StatusText(status);
}

const StoreSchema& HiveSchema() {
    static const SchemaStep kSteps[] = {
        {1,
         "CREATE TABLE keys(id INTEGER PRIMARY KEY, fold TEXT NOT NULL UNIQUE, path TEXT NOT NULL);"
         "CREATE TABLE vals(key INTEGER NOT NULL REFERENCES keys(id), fold TEXT NOT NULL,"
         " name TEXT NOT NULL, type INTEGER NOT NULL, data BLOB NOT NULL,"
         " PRIMARY KEY(key, fold)) WITHOUT ROWID;"},
    };
    static const StoreSchema schema{
        // Marks the file as ours in its header, so that another program's database is not taken
        // for it.
        .applicationId = 0x4F547652,
        .steps = kSteps,
        .words = {OT_TR8("Message", "cannot open the settings file"),
                  OT_TR8("Message", "the settings file is not a settings database"),
                  OT_TR8("Message", "the settings file is damaged"),
                  OT_TR8("Message", "the settings file is not a settings database"),
                  OT_TR8("Message", "its tables are not the settings tables"), ""},
        // A database of another program or of another version is refused and left as it is.
        .upgrades = false,
        .setsAsideForeign = false,
    };
    return schema;
}

OpenedHive SqliteHive::OpenHive(const std::string& path, bool& unreadable) {
    OpenedHive opened;
    const auto fail = [&](StoreStatus status, const char* why) {
        opened.status = status;
        opened.problem = {status, path, why, HiveOpenStatusText(status)};
        opened.message = ProblemText(opened.problem);
        unreadable = true;
        return std::move(opened);
    };
    OpenedDatabase file = OpenDatabase(path, HiveSchema(), OpenMode::WriteOrRead);
    opened.status = file.problem.status;
    unreadable = file.unreadable;
    if (!file.db) {
        opened.problem = std::move(file.problem);
        opened.message = ProblemText(opened.problem);
        return opened;
    }
    std::unique_ptr<SqliteHive> hive(new SqliteHive(file.db, path));
    // Ours by its marks, but its tables are not what they must be.
    if (!hive->Prepare()) return fail(StoreStatus::Foreign, "");
    if (!hive->NamesMatchTheirFolds())
        return fail(StoreStatus::Damaged,
                    OT_TR8("Message", "a name is stored apart from the form it is found by"));
    opened.hive = std::move(hive);
    return opened;
}

OpenedHive SqliteHive::Open(const std::string& path) {
    bool unreadable = false;
    return OpenHive(path, unreadable);
}

OpenedHive SqliteHive::OpenOrSetAside(const std::string& path, std::time_t now) {
    OpenedHive opened;
    const StoreStart start = StartDatabase(path, now, [&](StoreProblem& problem, bool& unreadable) {
        opened = OpenHive(path, unreadable);
        problem = opened.problem;
        return bool(opened);
    });
    opened.keptAs = start.keptAs;
    opened.status = start.found.status;
    // The file as it was found, or when it was set aside and no new hive could be started, the
    // new one's failure.
    opened.problem = !start.keptAs.empty() && !opened.hive ? start.fresh : start.found;
    opened.message =
        opened.problem.status == StoreStatus::Ok ? std::string() : ProblemText(opened.problem);
    if (opened.problem.status == StoreStatus::Ok) opened.problem = {};
    return opened;
}

SqliteHive::SqliteHive(sqlite3* db, std::string path)
    : m_db(db), m_path(std::move(path)), m_readOnly(sqlite3_db_readonly(db, "main") == 1) {
    // SQLite keeps one busy handler a connection, so this replaces the timeout set while the file
    // was being opened.
    sqlite3_busy_handler(m_db, &SqliteHive::OnBusy, this);
}

// SQLite calls this while a lock is held elsewhere; `count` is how often it has already done so
// for the same lock. Returning 0 gives up, and the statement fails as busy; 1 makes SQLite try
// again.
int SqliteHive::OnBusy(void* self, int count) {
    SqliteHive& hive = *static_cast<SqliteHive*>(self);
    const auto now = std::chrono::steady_clock::now();
    // Outside a transaction every statement has a wait of its own.
    if (count == 0 && hive.m_depth == 0) hive.m_waitUntil = now + kLockWait;
    if (now >= hive.m_waitUntil) return 0;
    static constexpr int kStepMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    // The fourth call, count 3, sleeps 10 ms; from count 11 on each sleep is 100 ms. The last one
    // is cut to what remains, so with 30 ms left it sleeps 30.
    const auto step = std::chrono::milliseconds(kStepMs[std::min(count, 11)]);
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(step, hive.m_waitUntil - now));
    return 1;
}

// Lookups go by the fold alone, so a row whose fold does not belong to its name could not be found
// under that name. Reads every row of both tables, once at each opening.
bool SqliteHive::NamesMatchTheirFolds() {
    SqliteStatement keys(m_db, "SELECT fold, path FROM keys");
    SqliteStatement values(m_db, "SELECT fold, name FROM vals");
    if (!keys.Ok() || !values.Ok()) return false;
    SqliteStatement::Use keyRows(keys);
    int rc;
    while ((rc = keyRows.Step()) == SQLITE_ROW) {
        if (!FoldsTo(keyRows.TextView(1), keyRows.TextView(0))) return false;
    }
    if (rc != SQLITE_DONE) return false;
    SqliteStatement::Use valueRows(values);
    while ((rc = valueRows.Step()) == SQLITE_ROW) {
        if (!FoldsTo(valueRows.TextView(1), valueRows.TextView(0))) return false;
    }
    return rc == SQLITE_DONE;
}

reg::LSTATUS SqliteHive::WriteAllowed() {
    if (m_depth == 0) return reg::ERROR_SUCCESS;
    if (m_doomed != reg::ERROR_SUCCESS) return m_doomed;
    // SQLite itself ends a transaction after some failures (a full disk); what follows would be
    // written on its own.
    if (sqlite3_get_autocommit(m_db)) return WriteFailed(reg::ERROR_WRITE_FAULT);
    return reg::ERROR_SUCCESS;
}

reg::LSTATUS SqliteHive::WriteFailed(reg::LSTATUS status) {
    if (m_depth > 0 && m_doomed != reg::ERROR_SUCCESS) return m_doomed;
    m_lastWriteStatus = status;
    m_lastWriteError = sqlite3_errmsg(m_db);
    if (m_depth > 0) m_doomed = status;
    return status;
}

reg::LSTATUS SqliteHive::WriteLanded() {
    if (m_depth == 0) {
        m_lastWriteStatus = reg::ERROR_SUCCESS;
        m_lastWriteError.clear();
    }
    return reg::ERROR_SUCCESS;
}

SqliteHive::~SqliteHive() {
    // Members would otherwise outlive this body, and sqlite3_close refuses to close a connection
    // that still has prepared statements.
    m_findKey.reset();
    m_insertKey.reset();
    m_queryValue.reset();
    m_setValue.reset();
    m_listKeys.reset();
    m_listValues.reset();
    sqlite3_close(m_db);
}

bool SqliteHive::Prepare() {
    m_findKey = std::make_unique<SqliteStatement>(m_db, "SELECT path FROM keys WHERE fold = ?1");
    m_insertKey =
        std::make_unique<SqliteStatement>(m_db, "INSERT INTO keys(fold, path) VALUES(?1, ?2)");
    m_queryValue = std::make_unique<SqliteStatement>(
        m_db,
        "SELECT v.name, v.type, v.data FROM vals v JOIN keys k ON v.key = k.id"
        " WHERE k.fold = ?1 AND v.fold = ?2");
    // A missing key selects no row, so nothing is inserted and SetValue sees zero changes. On a
    // conflict the name keeps its first spelling: setting "SPEED" over "Speed" changes the type
    // and data but leaves "Speed".
    m_setValue = std::make_unique<SqliteStatement>(
        m_db,
        "INSERT INTO vals(key, fold, name, type, data) SELECT id, ?2, ?3, ?4, ?5 FROM keys"
        " WHERE fold = ?1 ON CONFLICT(key, fold) DO UPDATE SET type = excluded.type,"
        " data = excluded.data");
    m_listKeys = std::make_unique<SqliteStatement>(m_db, "SELECT path FROM keys");
    m_listValues = std::make_unique<SqliteStatement>(
        m_db,
        "SELECT v.name, v.type, v.data FROM vals v JOIN keys k ON v.key = k.id"
        " WHERE k.fold = ?1 ORDER BY v.fold, v.name");
    return m_findKey->Ok() && m_insertKey->Ok() && m_queryValue->Ok() && m_setValue->Ok() &&
           m_listKeys->Ok() && m_listValues->Ok();
}

reg::LSTATUS SqliteHive::FindKey(const std::string& fold, std::string* path) {
    SqliteStatement::Use use(*m_findKey);
    use.Bind(1, fold);
    const int rc = use.Step();
    if (rc == SQLITE_ROW) {
        if (path) *path = use.Text(0);
        return reg::ERROR_SUCCESS;
    }
    return rc == SQLITE_DONE ? reg::ERROR_FILE_NOT_FOUND : StatusFromSqlite(rc);
}

reg::LSTATUS SqliteHive::KeyExists(const std::u16string& path) {
    bool ok = false;
    const std::string fold = FoldedPath(path, ok);
    if (!ok) return reg::ERROR_BAD_PATHNAME;
    return FindKey(fold, nullptr);
}

reg::LSTATUS SqliteHive::CreateKey(const std::u16string& path) {
    std::vector<std::u16string> names;
    if (!SplitPath(path, names)) return reg::ERROR_BAD_PATHNAME;
    if (const reg::LSTATUS allowed = WriteAllowed(); allowed != reg::ERROR_SUCCESS) return allowed;
    const reg::LSTATUS exists = FindKey(ToUtf8(FoldName(path)), nullptr);
    if (exists != reg::ERROR_FILE_NOT_FOUND) return exists;

    SqliteWriteScope scope(m_db);
    if (scope.Status() != reg::ERROR_SUCCESS) return WriteFailed(scope.Status());
    std::u16string prefix;
    std::string stored;  // the stored spelling of the key made or found so far
    for (const std::u16string& name : names) {
        if (!prefix.empty()) prefix += u'\\';
        prefix += name;
        const std::string fold = ToUtf8(FoldName(prefix));
        std::string found;
        const reg::LSTATUS status = FindKey(fold, &found);
        if (status == reg::ERROR_SUCCESS) {
            stored = found;
            continue;
        }
        if (status != reg::ERROR_FILE_NOT_FOUND) return WriteFailed(status);
        stored = stored.empty() ? ToUtf8(name) : stored + '\\' + ToUtf8(name);
        SqliteStatement::Use use(*m_insertKey);
        use.Bind(1, fold);
        use.Bind(2, stored);
        const int rc = use.Step();
        if (rc != SQLITE_DONE) return WriteFailed(StatusFromSqlite(rc));
    }
    const reg::LSTATUS committed = scope.Commit();
    return committed == reg::ERROR_SUCCESS ? WriteLanded() : WriteFailed(committed);
}

reg::LSTATUS SqliteHive::QueryValue(const std::u16string& key, const std::u16string& name,
                                    Value& out) {
    bool ok = false;
    const std::string keyFold = FoldedPath(key, ok);
    if (!ok) return reg::ERROR_BAD_PATHNAME;
    if (!StorableName(name)) return reg::ERROR_FILE_NOT_FOUND;
    SqliteStatement::Use use(*m_queryValue);
    use.Bind(1, keyFold);
    use.Bind(2, ToUtf8(FoldName(name)));
    const int rc = use.Step();
    if (rc == SQLITE_DONE) {
        // A missing key and a missing value are both "not found".
        return reg::ERROR_FILE_NOT_FOUND;
    }
    if (rc != SQLITE_ROW) return StatusFromSqlite(rc);
    out.name = FromUtf8(use.Text(0));
    out.type = std::uint32_t(use.Int(1));
    out.data = use.Blob(2);
    return reg::ERROR_SUCCESS;
}

reg::LSTATUS SqliteHive::SetValue(const std::u16string& key, const Value& value) {
    bool ok = false;
    const std::string keyFold = FoldedPath(key, ok);
    if (!ok) return reg::ERROR_BAD_PATHNAME;
    if (!StorableName(value.name)) return reg::ERROR_INVALID_PARAMETER;
    if (const reg::LSTATUS allowed = WriteAllowed(); allowed != reg::ERROR_SUCCESS) return allowed;
    // One statement, so one atomic write; it finds the key and writes the value together.
    SqliteStatement::Use use(*m_setValue);
    use.Bind(1, keyFold);
    use.Bind(2, ToUtf8(FoldName(value.name)));
    use.Bind(3, ToUtf8(value.name));
    use.Bind(4, std::int64_t(value.type));
    use.BindBlob(5, value.data);
    const int rc = use.Step();
    if (rc != SQLITE_DONE) return WriteFailed(StatusFromSqlite(rc));
    return sqlite3_changes(m_db) == 0 ? reg::ERROR_FILE_NOT_FOUND : WriteLanded();
}

reg::LSTATUS SqliteHive::ListKeys(std::vector<std::u16string>& paths) {
    paths.clear();
    std::vector<std::pair<std::vector<std::u16string>, std::u16string>> keys;
    {
        SqliteStatement::Use use(*m_listKeys);
        int rc;
        while ((rc = use.Step()) == SQLITE_ROW) {
            std::u16string path = FromUtf8(use.Text(0));
            std::vector<std::u16string> names;
            SplitPath(FoldName(path), names);
            keys.emplace_back(std::move(names), std::move(path));
        }
        if (rc != SQLITE_DONE) return StatusFromSqlite(rc);
    }
    // Name by name, so that every key is followed by its own subtree.
    std::sort(keys.begin(), keys.end());
    for (auto& key : keys) paths.push_back(std::move(key.second));
    return reg::ERROR_SUCCESS;
}

reg::LSTATUS SqliteHive::ListValues(const std::u16string& key, std::vector<Value>& values) {
    values.clear();
    bool ok = false;
    const std::string keyFold = FoldedPath(key, ok);
    if (!ok) return reg::ERROR_BAD_PATHNAME;
    const reg::LSTATUS exists = FindKey(keyFold, nullptr);
    if (exists != reg::ERROR_SUCCESS) return exists;
    SqliteStatement::Use use(*m_listValues);
    use.Bind(1, keyFold);
    int rc;
    while ((rc = use.Step()) == SQLITE_ROW) {
        values.push_back(Value{FromUtf8(use.Text(0)), std::uint32_t(use.Int(1)), use.Blob(2)});
    }
    return rc == SQLITE_DONE ? reg::ERROR_SUCCESS : StatusFromSqlite(rc);
}

// Opens a second connection to the same path, and never sets a file aside. Null when that fails;
// the reason is dropped.
std::unique_ptr<Hive> SqliteHive::Reopen() {
    return Open(m_path).hive;
}

reg::LSTATUS SqliteHive::Transaction(const std::function<reg::LSTATUS()>& apply) {
    const bool outermost = m_depth == 0;
    if (outermost) {
        m_doomed = reg::ERROR_SUCCESS;
        m_waitUntil = std::chrono::steady_clock::now() + kLockWait;
    } else if (m_doomed != reg::ERROR_SUCCESS) {
        return m_doomed;
    }
    // Left after the scope below has committed or rolled back.
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{++m_depth};
    SqliteWriteScope scope(m_db);
    if (scope.Status() != reg::ERROR_SUCCESS) return WriteFailed(scope.Status());
    reg::LSTATUS status = apply();
    if (status == reg::ERROR_SUCCESS && m_doomed != reg::ERROR_SUCCESS) status = m_doomed;
    if (status != reg::ERROR_SUCCESS) return status;
    status = scope.Commit();
    if (status != reg::ERROR_SUCCESS) return WriteFailed(status);
    if (outermost) {
        m_lastWriteStatus = reg::ERROR_SUCCESS;
        m_lastWriteError.clear();
    }
    return reg::ERROR_SUCCESS;
}
