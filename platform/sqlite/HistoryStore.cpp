#include "platform/sqlite/HistoryStore.h"

#include <sqlite3.h>

#include <utility>

#include "platform/Translation.h"
#include "platform/sqlite/HivePath.h"
#include "platform/sqlite/SqliteStatement.h"

namespace {

bool Exec(sqlite3* db, const std::string& sql, int& rc) {
    rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK;
}

// One row a line; the indexes serve the readings by layout and by time.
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

}  // namespace

const StoreSchema& HistorySchema() {
    static const StoreSchema schema{
        // Marks the file as the trainer's history, so that no other database is taken for it.
        .applicationId = 0x4F544869,
        .steps = kSteps,
        .words = {OT_TR8("Message", "cannot open the history file"),
                  OT_TR8("Message", "the history file is not a typing history"),
                  OT_TR8("Message", "the history file is damaged"),
                  OT_TR8("Message", "the history file is of a newer version"),
                  OT_TR8("Message", "its tables are not the history's tables"),
                  OT_TR8("Message", "no line has been kept yet")},
        .upgrades = true,
        .setsAsideForeign = true,
        // A writer appends at the end of each tree and needs a few pages; with SQLite's default
        // cache of 2 MB it would keep every page written in a long session.
        .writerSql = "PRAGMA cache_size=-256",
    };
    return schema;
}

std::string DefaultHistoryPath() {
    return UserFile("XDG_DATA_HOME", ".local/share", "history.sqlite3");
}

const char* HistoryStatusText(HistoryStore::Status status) {
    return HistorySchema().StatusText(status);
}

std::unique_ptr<HistoryStore> HistoryStore::Open(const std::string& path, Status& status,
                                                 std::string& message, bool forReading,
                                                 Problem* problem) {
    OpenedDatabase file =
        OpenDatabase(path, HistorySchema(), forReading ? OpenMode::Read : OpenMode::Write);
    status = file.problem.status;
    if (!file.db) {
        message = ProblemText(file.problem);
        if (problem) *problem = std::move(file.problem);
        return nullptr;
    }
    message.clear();
    if (problem) *problem = {};
    return std::unique_ptr<HistoryStore>(new HistoryStore(file.db, path));
}

HistoryStore::Start HistoryStore::OpenOrSetAside(const std::string& path, std::time_t now) {
    Start start;
    const StoreStart started =
        StartDatabase(path, now, [&](StoreProblem& problem, bool& unreadable) {
            OpenedDatabase file = OpenDatabase(path, HistorySchema(), OpenMode::Write);
            problem = std::move(file.problem);
            unreadable = file.unreadable;
            if (!file.db) return false;
            start.store.reset(new HistoryStore(file.db, path));
            return true;
        });
    start.status = started.found.status;
    if (start.status != Status::Ok) start.problem = started.found;
    if (!started.keptAs.empty() && !start.store) start.fresh = started.fresh;
    start.keptAs = started.keptAs;
    if (start.status == Status::Ok) return start;
    start.message = ProblemText(started.found);
    if (start.keptAs.empty()) {
        // An unreadable file that is still there could not be moved.
        if (start.status == Status::Foreign || start.status == Status::Damaged)
            start.message += "; it could not be moved aside, so no history is kept";
        return start;
    }
    start.message =
        "the typing history could not be read; it was kept as " + start.keptAs +
        (start.store ? " and a new one was started"
                     : ", but a new one could not be started: " + ProblemText(started.fresh));
    return start;
}

HistoryStore::HistoryStore(sqlite3* db, std::string path) : m_db(db), m_path(std::move(path)) {}

HistoryStore::~HistoryStore() {
    sqlite3_close(m_db);
}

std::string HistoryStore::LastError() const {
    return sqlite3_errmsg(m_db);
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
