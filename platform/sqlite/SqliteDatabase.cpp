#include "platform/sqlite/SqliteDatabase.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/Translation.h"
#include "platform/sqlite/SetAside.h"
#include "platform/sqlite/SqliteStatement.h"

namespace {

constexpr int kBusyTimeoutMs = 5000;

StoreStatus StatusOf(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_NOTADB:
            return StoreStatus::Foreign;
        case SQLITE_CORRUPT:
            return StoreStatus::Damaged;
        default:
            return StoreStatus::CannotOpen;
    }
}

// The rows that describe a schema, one line each, in name order.
bool SchemaOf(sqlite3* db, std::string& rows, int& rc) {
    SqliteStatement select(db,
                           "SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_master"
                           " ORDER BY name",
                           SqliteStatement::Once);
    if (!select.Ok()) {
        rc = sqlite3_errcode(db);
        return false;
    }
    SqliteStatement::Use use(select);
    rows.clear();
    while ((rc = use.Step()) == SQLITE_ROW) {
        for (int column = 0; column < 4; ++column) {
            rows += use.TextView(column);
            rows += column < 3 ? '|' : '\n';
        }
    }
    if (rc != SQLITE_DONE) return false;
    rc = SQLITE_OK;
    return true;
}

// Every step from `from` up to the current version, with the mark and the version, in one
// transaction.
std::string StepsFrom(const StoreSchema& schema, int from) {
    std::string sql;
    for (const SchemaStep& step : schema.steps)
        if (step.version > from) sql += step.sql;
    if (from == 0) sql += "PRAGMA application_id=" + std::to_string(schema.applicationId) + ";";
    return sql + "PRAGMA user_version=" + std::to_string(schema.Version()) + ";";
}

// What a new file of the store's schema holds, as SchemaOf gives it.
std::string ExpectedSchema(const StoreSchema& schema) {
    static std::mutex mutex;
    static std::map<int, std::string> made;
    const std::lock_guard lock(mutex);
    const auto it = made.find(schema.applicationId);
    if (it != made.end()) return it->second;
    std::string rows;
    sqlite3* db = nullptr;
    int rc = OpenSqliteFile(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, db);
    if (rc == SQLITE_OK &&
        sqlite3_exec(db, StepsFrom(schema, 0).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        SchemaOf(db, rows, rc);
    sqlite3_close(db);
    return made.emplace(schema.applicationId, rows).first->second;
}

struct Marks {
    int id = 0;
    int version = 0;
    int tables = 0;
};

bool ReadMarks(sqlite3* db, Marks& marks, int& rc) {
    std::string id, version, tables;
    if (!QueryOneValue(db, "PRAGMA application_id", id, rc) ||
        !QueryOneValue(db, "PRAGMA user_version", version, rc) ||
        !QueryOneValue(db, "SELECT count(*) FROM sqlite_master", tables, rc))
        return false;
    marks = {std::atoi(id.c_str()), std::atoi(version.c_str()), std::atoi(tables.c_str())};
    return true;
}

// Checks one file against a schema, making or bringing it up to date where the mode allows.
class Preparation {
public:
    Preparation(sqlite3* db, const StoreSchema& schema, OpenMode mode)
        : m_db(db), m_schema(schema), m_mode(mode) {}

    StoreStatus Run();

    std::string why;
    // A sound database that is not ours to change: left as it is, never set aside.
    bool leftAlone = false;
    int rc = SQLITE_OK;

private:
    // The failure behind `code`, kept before anything else runs on the connection: a ROLLBACK
    // after a failed statement would put its own message in place of the one that tells why.
    StoreStatus Failed(int code) {
        rc = code;
        if (why.empty()) why = sqlite3_errmsg(m_db);
        return StatusOf(code);
    }
    StoreStatus Foreign(const char* reason, bool keep) {
        why = reason;
        leftAlone = keep;
        return StoreStatus::Foreign;
    }
    StoreStatus OtherProgram() {
        return Foreign(OT_TR8("Message", "it is a database of another program"),
                       !m_schema.setsAsideForeign);
    }
    // Makes the tables of a new file, or brings an older file up to date, under the write lock:
    // another copy may be doing the same right now, and what it made shows in the marks read
    // again there.
    StoreStatus Build();

    sqlite3* m_db;
    const StoreSchema& m_schema;
    OpenMode m_mode;
};

StoreStatus Preparation::Build() {
    const int begun = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (begun != SQLITE_OK) return Failed(begun);
    const auto rollBack = [&](StoreStatus status) {
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return status;
    };
    Marks marks;
    if (!ReadMarks(m_db, marks, rc)) return rollBack(Failed(rc));
    if (marks.id == 0 && marks.tables != 0) return rollBack(OtherProgram());
    const int from = marks.id == 0 ? 0 : marks.version;
    if ((marks.id == 0 || marks.id == m_schema.applicationId) && from < m_schema.Version() &&
        (from == 0 || m_schema.upgrades)) {
        const int made =
            sqlite3_exec(m_db, StepsFrom(m_schema, from).c_str(), nullptr, nullptr, nullptr);
        if (made != SQLITE_OK) return rollBack(Failed(made));
    }
    const int committed = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (committed != SQLITE_OK) return rollBack(Failed(committed));
    return StoreStatus::Ok;
}

StoreStatus Preparation::Run() {
    Marks marks;
    if (!ReadMarks(m_db, marks, rc)) return Failed(rc);
    if (marks.id == 0) {
        if (marks.tables != 0) return OtherProgram();
        if (m_mode == OpenMode::Read) {
            why = m_schema.words.nothingYet;
            return StoreStatus::CannotOpen;
        }
        if (const StoreStatus s = Build(); s != StoreStatus::Ok) return s;
        if (!ReadMarks(m_db, marks, rc)) return Failed(rc);
    }
    if (marks.id != m_schema.applicationId) return OtherProgram();
    if (marks.version != m_schema.Version() && !m_schema.upgrades)
        return Foreign(OT_TR8("Message", "it was written by another version of the program"), true);
    if (marks.version > m_schema.Version()) {
        why = OT_TR8("Message", "it was written by a newer version of the program");
        leftAlone = true;
        return StoreStatus::Newer;
    }
    if (marks.version < m_schema.Version()) {
        if (m_mode == OpenMode::Read) {
            why = OT_TR8("Message",
                         "it was written by an older version; start the trainer once to bring it "
                         "up to date");
            return StoreStatus::CannotOpen;
        }
        if (const StoreStatus s = Build(); s != StoreStatus::Ok) return s;
    }
    // Ours by its marks, so anything else in its schema (a trigger, a lost constraint, a changed
    // column) is damage.
    std::string schema;
    if (!SchemaOf(m_db, schema, rc)) return Failed(rc);
    if (schema != ExpectedSchema(m_schema)) {
        why = m_schema.words.otherTables;
        return StoreStatus::Damaged;
    }
    if (m_mode == OpenMode::Read) return StoreStatus::Ok;
    const bool writable = sqlite3_db_readonly(m_db, "main") != 1;
    std::string value;
    // Only once the file is known to be ours: the journal mode is written into the file. A file
    // opened for reading keeps its mode.
    if (writable && (!QueryOneValue(m_db, "PRAGMA journal_mode=WAL", value, rc) ||
                     !QueryOneValue(m_db, "PRAGMA synchronous=NORMAL", value, rc)))
        return Failed(rc);
    // The full check, as the quick one does not compare the indexes with their tables: an index
    // that lost an entry would hide its row from the readings that go through it.
    if (!QueryOneValue(m_db, "PRAGMA integrity_check(1)", value, rc)) return Failed(rc);
    if (value != "ok") {
        why = value;
        return StoreStatus::Damaged;
    }
    if (writable && *m_schema.writerSql) {
        const int done = sqlite3_exec(m_db, m_schema.writerSql, nullptr, nullptr, nullptr);
        if (done != SQLITE_OK) return Failed(done);
    }
    return StoreStatus::Ok;
}

struct Attempt {
    sqlite3* db = nullptr;
    StoreStatus status = StoreStatus::CannotOpen;
    std::string why;
    bool leftAlone = false;
    int rc = SQLITE_OK;
};

Attempt OpenWith(const std::string& name, int flags, const StoreSchema& schema, OpenMode mode) {
    Attempt a;
    a.rc = OpenSqliteFile(name, flags | SQLITE_OPEN_NOMUTEX, a.db);
    if (a.rc != SQLITE_OK) {
        a.why = sqlite3_errstr(a.rc);
        return a;
    }
    sqlite3_extended_result_codes(a.db, 1);
    sqlite3_busy_timeout(a.db, kBusyTimeoutMs);
    Preparation preparation(a.db, schema, mode);
    a.status = preparation.Run();
    a.rc = preparation.rc;
    a.leftAlone = preparation.leftAlone;
    a.why = std::move(preparation.why);
    if (a.status != StoreStatus::Ok) {
        if (a.why.empty()) a.why = sqlite3_errmsg(a.db);
        sqlite3_close(a.db);
        a.db = nullptr;
    }
    return a;
}

}  // namespace

int OpenSqliteFile(const std::string& name, int flags, sqlite3*& db) {
    db = nullptr;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        db = nullptr;
        return rc;
    }
    return rc;
}

const char* StoreSchema::StatusText(StoreStatus status) const {
    switch (status) {
        case StoreStatus::Ok:
            return "ok";
        case StoreStatus::CannotOpen:
            return words.cannotOpen;
        case StoreStatus::Foreign:
            return words.foreign;
        case StoreStatus::Damaged:
            return words.damaged;
        case StoreStatus::Newer:
            return words.newer;
    }
    return "unknown";
}

std::string ProblemText(const StoreProblem& problem) {
    std::string text = problem.path + ": " + problem.what;
    if (!problem.why.empty()) text += " (" + problem.why + ")";
    return text;
}

OpenedDatabase OpenDatabase(const std::string& path, const StoreSchema& schema, OpenMode mode) {
    OpenedDatabase file;
    auto fail = [&](StoreStatus status, std::string why) {
        file.problem = {status, path, std::move(why), schema.StatusText(status)};
        return std::move(file);
    };
    if (path.empty()) return fail(StoreStatus::CannotOpen, OT_TR8("Message", "no home folder"));
    std::error_code ec;
    if (mode == OpenMode::Read) {
        if (!std::filesystem::is_regular_file(path, ec))
            return fail(StoreStatus::CannotOpen, schema.words.nothingYet);
    } else {
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        if (ec) return fail(StoreStatus::CannotOpen, ec.message());
    }
    if (NotADatabase(path)) {
        file.unreadable = true;
        return fail(StoreStatus::Foreign, {});
    }

    Attempt a;
    if (mode == OpenMode::Read) {
        a = OpenWith(path, SQLITE_OPEN_READONLY, schema, mode);
        // A folder that cannot be written fails on the first read, and is read again without
        // the journal files it would need.
        if (!a.db && WriteRefused(a.rc))
            a = OpenWith(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, schema, mode);
    } else {
        a = OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, schema, mode);
        // A file that cannot be written opens for reading by itself; a folder that cannot be
        // written fails on the first read, and is read again without its journal files.
        if (mode == OpenMode::WriteOrRead && !a.db && WriteRefused(a.rc) &&
            std::filesystem::is_regular_file(path, ec)) {
            Attempt reading = OpenWith(path, SQLITE_OPEN_READONLY, schema, mode);
            if (!reading.db && WriteRefused(reading.rc))
                reading = OpenWith(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                                   schema, mode);
            if (reading.db || !WriteRefused(reading.rc)) a = std::move(reading);
        }
    }
    if (!a.db) {
        file.unreadable =
            !a.leftAlone && (a.status == StoreStatus::Foreign || a.status == StoreStatus::Damaged);
        return fail(a.status, std::move(a.why));
    }
    file.db = a.db;
    file.readOnly = sqlite3_db_readonly(a.db, "main") == 1;
    file.problem = {StoreStatus::Ok, path, {}, "ok"};
    return file;
}

StoreStart StartDatabase(const std::string& path, std::time_t now,
                         const std::function<bool(StoreProblem&, bool&)>& open) {
    StoreStart start;
    // A few rounds, for another copy that sets the same file aside at the same time.
    for (int round = 0; round < 3; ++round) {
        const std::optional<FileIdentity> before = IdentityOf(path);
        StoreProblem problem;
        bool unreadable = false;
        const bool opened = open(problem, unreadable);
        if (start.keptAs.empty())
            start.found = problem;
        else if (!opened)
            start.fresh = problem;
        if (opened || !unreadable || !before || !start.keptAs.empty()) return start;
        if (IdentityOf(path) != before) continue;
        start.keptAs = SetAside(path, now);
        if (start.keptAs.empty()) return start;
    }
    return start;
}
