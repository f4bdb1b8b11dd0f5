#include "platform/sqlite/HistoryStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "platform/Text.h"
#include "platform/sqlite/HiveSetAside.h"
#include "platform/sqlite/SqliteStatement.h"

namespace {

// Marks the file as the trainer's history, so that no other database is taken for it.
constexpr int kApplicationId = 0x4F544869;
constexpr int kBusyTimeoutMs = 5000;

// Each step brings the schema from the version before it to its own; a new file runs them all.
struct SchemaStep {
    int version;
    const char* sql;
};
constexpr SchemaStep kSteps[] = {
    {1,
     "CREATE TABLE lines(id INTEGER PRIMARY KEY, session INTEGER NOT NULL,"
     " ended_ms INTEGER NOT NULL, layout TEXT NOT NULL, entry INTEGER NOT NULL,"
     " title TEXT NOT NULL, mode INTEGER NOT NULL, text TEXT NOT NULL, line_speed INTEGER,"
     " average_speed INTEGER, result_errors INTEGER, keys BLOB NOT NULL);"
     "CREATE INDEX lines_by_layout ON lines(layout, ended_ms);"
     "CREATE INDEX lines_by_time ON lines(ended_ms);"},
};
static_assert(kSteps[std::size(kSteps) - 1].version == HistoryStore::kSchemaVersion);

// A keystroke packed in 8 bytes, little-endian: expected and typed UTF-16 units, then the
// interval in the low 31 bits of a 32-bit word whose top bit marks a wrong key.
constexpr std::size_t kKeyBytes = 8;
constexpr std::uint32_t kWrongBit = 0x80000000u;

void Put16(std::string& out, std::uint32_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

std::string PackKeys(const std::vector<TypedKey>& keys) {
    std::string out;
    out.reserve(keys.size() * kKeyBytes);
    for (const TypedKey& key : keys) {
        Put16(out, key.expected);
        Put16(out, key.typed);
        const std::uint32_t interval =
            key.intervalMs < 0 ? 0u
                               : std::min<std::uint32_t>(std::uint32_t(key.intervalMs), ~kWrongBit);
        const std::uint32_t word = interval | (key.correct ? 0u : kWrongBit);
        Put16(out, word & 0xFFFF);
        Put16(out, word >> 16);
    }
    return out;
}

void UnpackKeys(const unsigned char* p, std::size_t bytes, std::vector<TypedKey>& keys) {
    keys.resize(bytes / kKeyBytes);
    for (TypedKey& key : keys) {
        key.expected = char16_t(p[0] | (p[1] << 8));
        key.typed = char16_t(p[2] | (p[3] << 8));
        const std::uint32_t word = std::uint32_t(p[4]) | (std::uint32_t(p[5]) << 8) |
                                   (std::uint32_t(p[6]) << 16) | (std::uint32_t(p[7]) << 24);
        key.intervalMs = int(word & ~kWrongBit);
        key.correct = (word & kWrongBit) == 0;
        p += kKeyBytes;
    }
}

class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return m_stmt != nullptr; }
    sqlite3_stmt* operator*() const { return m_stmt; }

    void Bind(int i, const std::string& text) {
        sqlite3_bind_text(m_stmt, i, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int i, std::int64_t n) { sqlite3_bind_int64(m_stmt, i, n); }
    std::string Text(int column) const {
        const auto* p = sqlite3_column_text(m_stmt, column);
        return p ? std::string(reinterpret_cast<const char*>(p),
                               std::size_t(sqlite3_column_bytes(m_stmt, column)))
                 : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// The one value a pragma or query yields; false when it fails, with `rc` set.
HistoryStore::Status StatusOf(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_NOTADB:
            return HistoryStore::Status::Foreign;
        case SQLITE_CORRUPT:
            return HistoryStore::Status::Damaged;
        default:
            return HistoryStore::Status::CannotOpen;
    }
}

bool Exec(sqlite3* db, const std::string& sql, int& rc) {
    rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

// Brings a file of version `from` to the current schema, one transaction per step.
HistoryStore::Status Migrate(sqlite3* db, int from, int& rc) {
    for (const SchemaStep& step : kSteps) {
        if (step.version <= from) continue;
        std::string sql = std::string("BEGIN IMMEDIATE;") + step.sql;
        if (from == 0) sql += "PRAGMA application_id=" + std::to_string(kApplicationId) + ";";
        sql += "PRAGMA user_version=" + std::to_string(step.version) + ";COMMIT;";
        if (!Exec(db, sql, rc)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return StatusOf(rc);
        }
        from = step.version;
    }
    return HistoryStore::Status::Ok;
}

// Makes a new file ours, or checks that an existing one is ours, current and sound.
HistoryStore::Status PrepareFile(sqlite3* db, bool forReading, std::string& why, int& rc) {
    using S = HistoryStore::Status;
    std::string id, version, tables;
    if (!QueryOneValue(db, "PRAGMA application_id", id, rc) ||
        !QueryOneValue(db, "PRAGMA user_version", version, rc) ||
        !QueryOneValue(db, "SELECT count(*) FROM sqlite_master", tables, rc))
        return StatusOf(rc);
    int stored = std::atoi(version.c_str());
    if (std::atoi(id.c_str()) == 0) {
        if (std::atoi(tables.c_str()) != 0) {
            why = "it is a database of another program";
            return S::Foreign;
        }
        if (forReading) {
            why = "no line has been kept yet";
            return S::CannotOpen;
        }
        stored = 0;
    } else if (std::atoi(id.c_str()) != kApplicationId) {
        why = "it is a database of another program";
        return S::Foreign;
    }
    if (stored > HistoryStore::kSchemaVersion) {
        why = "it was written by a newer version of the program";
        return S::Newer;
    }
    if (stored < HistoryStore::kSchemaVersion) {
        if (forReading) {
            why =
                "it was written by an older version; start the trainer once to bring it up to date";
            return S::CannotOpen;
        }
        // Another copy may be doing the same: the steps run under the write lock, and a step
        // already made shows in the version read again there.
        if (!Exec(db, "BEGIN IMMEDIATE", rc)) return StatusOf(rc);
        const bool read = QueryOneValue(db, "PRAGMA user_version", version, rc);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (!read) return StatusOf(rc);
        if (const S s = Migrate(db, std::atoi(version.c_str()), rc); s != S::Ok) return s;
    }
    if (forReading) return S::Ok;
    std::string value;
    if (!QueryOneValue(db, "PRAGMA journal_mode=WAL", value, rc) ||
        !QueryOneValue(db, "PRAGMA synchronous=NORMAL", value, rc) ||
        !QueryOneValue(db, "PRAGMA quick_check", value, rc))
        return StatusOf(rc);
    if (value != "ok") {
        why = value;
        return S::Damaged;
    }
    // A writer appends at the end of each tree and needs a few pages; with SQLite's default
    // cache of 2 MB it would keep every page written in a long session.
    if (!Exec(db, "PRAGMA cache_size=-256", rc)) return StatusOf(rc);
    return S::Ok;
}

struct Opened {
    sqlite3* db = nullptr;
    HistoryStore::Status status = HistoryStore::Status::CannotOpen;
    std::string why;
    int rc = SQLITE_OK;
};

Opened OpenWith(const std::string& name, int flags, bool forReading) {
    Opened o;
    o.rc = sqlite3_open_v2(name.c_str(), &o.db, flags, nullptr);
    if (o.rc == SQLITE_OK) {
        sqlite3_extended_result_codes(o.db, 1);
        sqlite3_busy_timeout(o.db, kBusyTimeoutMs);
        o.status = PrepareFile(o.db, forReading, o.why, o.rc);
        if (o.status == HistoryStore::Status::Ok) return o;
    }
    if (o.why.empty()) o.why = o.db ? sqlite3_errmsg(o.db) : sqlite3_errstr(o.rc);
    sqlite3_close(o.db);
    o.db = nullptr;
    return o;
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

std::string DefaultHistoryPath() {
    std::string data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        data = xdg;
    } else {
        const std::string home = HomeFolder();
        if (home.empty()) return {};
        data = home + "/.local/share";
    }
    return data + "/orvanta-tavrin/history.sqlite3";
}

const char* HistoryStatusText(HistoryStore::Status status) {
    switch (status) {
        case HistoryStore::Status::Ok:
            return "ok";
        case HistoryStore::Status::CannotOpen:
            return "cannot open the history file";
        case HistoryStore::Status::Foreign:
            return "the history file is not a typing history";
        case HistoryStore::Status::Damaged:
            return "the history file is damaged";
        case HistoryStore::Status::Newer:
            return "the history file is of a newer version";
    }
    return "unknown";
}

std::unique_ptr<HistoryStore> HistoryStore::Open(const std::string& path, Status& status,
                                                 std::string& message, bool forReading) {
    auto fail = [&](Status s, const std::string& why) -> std::unique_ptr<HistoryStore> {
        status = s;
        message = path + ": " + HistoryStatusText(s);
        if (!why.empty()) message += " (" + why + ")";
        return nullptr;
    };
    if (path.empty()) return fail(Status::CannotOpen, "no home folder");
    std::error_code ec;
    if (forReading) {
        if (!std::filesystem::is_regular_file(path, ec))
            return fail(Status::CannotOpen, "no line has been kept yet");
    } else {
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (ec) return fail(Status::CannotOpen, ec.message());
    }
    if (NotADatabase(path)) return fail(Status::Foreign, "");

    Opened o;
    if (forReading) {
        o = OpenWith(path, SQLITE_OPEN_READONLY, true);
        if (!o.db && WriteRefused(o.rc))
            o = OpenWith(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, true);
    } else {
        o = OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false);
    }
    if (!o.db) return fail(o.status, o.why);
    status = Status::Ok;
    message.clear();
    return std::unique_ptr<HistoryStore>(new HistoryStore(o.db, path));
}

HistoryStore::Start HistoryStore::OpenOrSetAside(const std::string& path, std::time_t now) {
    Start start;
    start.store = Open(path, start.status, start.message);
    if (start.store || (start.status != Status::Foreign && start.status != Status::Damaged))
        return start;
    start.keptAs = SetAside(path, now);
    if (start.keptAs.empty()) {
        start.message += "; it could not be moved aside, so no history is kept";
        return start;
    }
    Status status;
    std::string why;
    start.store = Open(path, status, why);
    start.message = "the typing history could not be read; it was kept as " + start.keptAs +
                    (start.store ? " and a new one was started"
                                 : ", but a new one could not be started: " + why);
    return start;
}

HistoryStore::HistoryStore(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}

HistoryStore::~HistoryStore() {
    sqlite3_close(m_db);
}

bool HistoryStore::Append(const FinishedLine& line, std::int64_t session) {
    // One statement, so one transaction: the line lands whole or not at all.
    Statement insert(m_db,
                     "INSERT INTO lines(session, ended_ms, layout, entry, title, mode, text,"
                     " line_speed, average_speed, result_errors, keys)"
                     " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
    if (!insert.Ok()) return false;
    insert.Bind(1, session);
    insert.Bind(2, line.endedUtcMs);
    insert.Bind(3, ToUtf8(line.layout));
    insert.Bind(4, std::int64_t(line.entry));
    insert.Bind(5, ToUtf8(line.title));
    insert.Bind(6, std::int64_t(line.mode));
    insert.Bind(7, ToUtf8(line.text));
    if (line.result) {
        insert.Bind(8, std::int64_t(line.result->lineSpeed));
        insert.Bind(9, std::int64_t(line.result->averageSpeed));
        insert.Bind(10, std::int64_t(line.result->errors));
    }
    const std::string keys = PackKeys(line.keys);
    sqlite3_bind_blob(*insert, 11, keys.data(), int(keys.size()), SQLITE_TRANSIENT);
    return sqlite3_step(*insert) == SQLITE_DONE;
}

bool HistoryStore::Read(const HistoryQuery& query, std::vector<RecordedLine>& lines) {
    lines.clear();
    std::string sql = query.withKeys ? "SELECT id, session, ended_ms, layout, entry, title, mode,"
                                       " text, line_speed, average_speed, result_errors, keys"
                                     : "SELECT id, session, ended_ms, layout, entry, title, mode,"
                                       " text, line_speed, average_speed, result_errors, NULL";
    sql += " FROM lines WHERE ended_ms >= ?1";
    if (!query.layout.empty()) sql += " AND layout = ?2";
    if (query.session != 0) sql += " AND session = ?3";
    sql += " ORDER BY id";
    Statement select(m_db, sql.c_str());
    if (!select.Ok()) return false;
    select.Bind(1, query.sinceUtcMs);
    if (!query.layout.empty()) select.Bind(2, ToUtf8(query.layout));
    if (query.session != 0) select.Bind(3, query.session);
    std::map<std::string, std::u16string> layouts, titles;
    const auto Cached = [](std::map<std::string, std::u16string>& seen, std::string utf8) {
        auto it = seen.find(utf8);
        if (it == seen.end()) it = seen.emplace(utf8, FromUtf8(utf8)).first;
        return it->second;
    };
    int rc;
    while ((rc = sqlite3_step(*select)) == SQLITE_ROW) {
        sqlite3_stmt* s = *select;
        RecordedLine& r = lines.emplace_back();
        r.number = sqlite3_column_int64(s, 0);
        r.session = sqlite3_column_int64(s, 1);
        r.line.endedUtcMs = sqlite3_column_int64(s, 2);
        // Layouts and titles repeat from line to line: each is converted once.
        r.line.layout = Cached(layouts, select.Text(3));
        r.line.entry = sqlite3_column_int(s, 4);
        r.line.title = Cached(titles, select.Text(5));
        r.line.mode = LineMode(sqlite3_column_int(s, 6));
        r.line.text = FromUtf8(select.Text(7));
        if (sqlite3_column_type(s, 8) != SQLITE_NULL) {
            r.line.result = LineResultFigures{sqlite3_column_int(s, 8), sqlite3_column_int(s, 9),
                                              sqlite3_column_int(s, 10)};
        }
        if (const void* blob = sqlite3_column_blob(s, 11)) {
            UnpackKeys(static_cast<const unsigned char*>(blob),
                       std::size_t(sqlite3_column_bytes(s, 11)), r.line.keys);
        }
    }
    if (rc != SQLITE_DONE) {
        lines.clear();
        return false;
    }
    return true;
}

bool HistoryStore::Clear() {
    int rc;
    if (!Exec(m_db, "DELETE FROM lines", rc)) return false;
    // What was typed should not stay readable in free pages or the journal.
    Exec(m_db, "VACUUM", rc);
    Exec(m_db, "PRAGMA wal_checkpoint(TRUNCATE)", rc);
    return true;
}
