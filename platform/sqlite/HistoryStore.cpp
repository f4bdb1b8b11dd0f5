#include "platform/sqlite/HistoryStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/Translation.h"
#include "platform/sqlite/HivePath.h"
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
            why = OT_TR8("Message", "it is a database of another program");
            return S::Foreign;
        }
        if (forReading) {
            why = OT_TR8("Message", "no line has been kept yet");
            return S::CannotOpen;
        }
        stored = 0;
    } else if (std::atoi(id.c_str()) != kApplicationId) {
        why = OT_TR8("Message", "it is a database of another program");
        return S::Foreign;
    }
    if (stored > HistoryStore::kSchemaVersion) {
        why = OT_TR8("Message", "it was written by a newer version of the program");
        return S::Newer;
    }
    if (stored < HistoryStore::kSchemaVersion) {
        if (forReading) {
            why = OT_TR8("Message",
                         "it was written by an older version; start the trainer once to bring it "
                         "up to date");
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

}  // namespace

std::string DefaultHistoryPath() {
    return UserFile("XDG_DATA_HOME", ".local/share", "history.sqlite3");
}

const char* HistoryStatusText(HistoryStore::Status status) {
    switch (status) {
        case HistoryStore::Status::Ok:
            return "ok";
        case HistoryStore::Status::CannotOpen:
            return OT_TR8("Message", "cannot open the history file");
        case HistoryStore::Status::Foreign:
            return OT_TR8("Message", "the history file is not a typing history");
        case HistoryStore::Status::Damaged:
            return OT_TR8("Message", "the history file is damaged");
        case HistoryStore::Status::Newer:
            return OT_TR8("Message", "the history file is of a newer version");
    }
    return "unknown";
}

std::unique_ptr<HistoryStore> HistoryStore::Open(const std::string& path, Status& status,
                                                 std::string& message, bool forReading,
                                                 Problem* problem) {
    auto fail = [&](Status s, const std::string& why) -> std::unique_ptr<HistoryStore> {
        status = s;
        message = path + ": " + HistoryStatusText(s);
        if (!why.empty()) message += " (" + why + ")";
        if (problem) *problem = {s, path, why};
        return nullptr;
    };
    if (path.empty()) return fail(Status::CannotOpen, OT_TR8("Message", "no home folder"));
    std::error_code ec;
    if (forReading) {
        if (!std::filesystem::is_regular_file(path, ec))
            return fail(Status::CannotOpen, OT_TR8("Message", "no line has been kept yet"));
    } else {
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (ec) return fail(Status::CannotOpen, ec.message());
    }
    if (NotADatabase(path)) return fail(Status::Foreign, "");

    Opened o;
    if (forReading) {
        o = OpenWith(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, true);
        if (!o.db && WriteRefused(o.rc))
            o = OpenWith(ImmutableUri(path),
                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, true);
    } else {
        o = OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, false);
    }
    if (!o.db) return fail(o.status, o.why);
    status = Status::Ok;
    message.clear();
    if (problem) *problem = {};
    return std::unique_ptr<HistoryStore>(new HistoryStore(o.db, path));
}

HistoryStore::Start HistoryStore::OpenOrSetAside(const std::string& path, std::time_t now) {
    Start start;
    start.store = Open(path, start.status, start.message, false, &start.problem);
    if (start.store || (start.status != Status::Foreign && start.status != Status::Damaged))
        return start;
    start.keptAs = SetAside(path, now);
    if (start.keptAs.empty()) {
        start.message += "; it could not be moved aside, so no history is kept";
        return start;
    }
    Status status;
    std::string why;
    start.store = Open(path, status, why, false, &start.fresh);
    start.message = "the typing history could not be read; it was kept as " + start.keptAs +
                    (start.store ? " and a new one was started"
                                 : ", but a new one could not be started: " + why);
    return start;
}

HistoryStore::HistoryStore(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}

HistoryStore::~HistoryStore() {
    sqlite3_close(m_db);
}

bool HistoryStore::Clear() {
    int rc;
    // What was typed should not stay readable in free pages or the journal: the deleted rows are
    // overwritten, the file is rebuilt, and the journal is copied back and cut to nothing. A
    // checkpoint that another connection's reading holds up leaves old pages in the journal, so
    // it counts as a failure.
    if (!Exec(m_db, "PRAGMA secure_delete=ON", rc)) return false;
    const bool deleted = Exec(m_db, "DELETE FROM lines", rc);
    Exec(m_db, "PRAGMA secure_delete=OFF", rc);
    if (!deleted || !Exec(m_db, "VACUUM", rc)) return false;
    std::string busy;
    return QueryOneValue(m_db, "PRAGMA wal_checkpoint(TRUNCATE)", busy, rc) && busy == "0";
}
