// The SQLite core through a store of its own that is nothing but a schema in two versions, as a
// later store would be: a new file gets its marks and tables, an older one is brought up to date,
// a newer one and another program's database are left as they are, and a damaged one is set
// aside for a new file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "platform/sqlite/SqliteDatabase.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr SchemaStep kSteps[] = {
    {1, "CREATE TABLE queue(id INTEGER PRIMARY KEY, body BLOB NOT NULL);"},
    {2, "ALTER TABLE queue ADD COLUMN tries INTEGER NOT NULL DEFAULT 0;"},
};

const StoreSchema kQueue{
    .applicationId = 0x4F545551,
    .steps = kSteps,
    .words = {"cannot open the queue", "not a queue", "the queue is damaged", "the queue is newer",
              "not the queue's tables", "nothing queued yet"},
    .upgrades = true,
    .setsAsideForeign = false,
};

// Runs SQL on the file past the core's checks.
void Sql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// What the store sees of an open file: its marks and its columns.
std::string Shape(sqlite3* db) {
    std::string shape;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT (SELECT application_id FROM pragma_application_id) || ' v' ||"
                       " (SELECT user_version FROM pragma_user_version) || ' ' ||"
                       " (SELECT group_concat(name, ',') FROM pragma_table_info('queue'))",
                       -1, &stmt, nullptr);
    if (sqlite3_step(stmt) == SQLITE_ROW)
        shape = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return shape;
}

// The store's file as opened, or what its problem says.
std::string Opened(const std::string& path, OpenMode mode) {
    OpenedDatabase file = OpenDatabase(path, kQueue, mode);
    if (!file.db) return ProblemText(file.problem) + (file.unreadable ? " [unreadable]" : "");
    const std::string shape = Shape(file.db);
    sqlite3_close(file.db);
    return shape;
}

}  // namespace

TEST(SqliteDatabase, AStoreIsItsSchema) {
    const std::string current = std::to_string(0x4F545551) + " v2 id,body,tries";
    const struct {
        const char* name;
        std::string make;  // SQL run on the file first; empty for no file
        OpenMode mode;
        std::string opened;  // after the path and ": " when it did not open
    } cases[] = {
        {"a new file", "", OpenMode::Write, current},
        {"nothing to read yet", "", OpenMode::Read, "cannot open the queue (nothing queued yet)"},
        {"an older file is brought up to date",
         std::string(kSteps[0].sql) + "PRAGMA application_id=1330926929; PRAGMA user_version=1",
         OpenMode::Write, current},
        {"an older file is not changed by a reader",
         std::string(kSteps[0].sql) + "PRAGMA application_id=1330926929; PRAGMA user_version=1",
         OpenMode::Read,
         "cannot open the queue (it was written by an older version; start the "
         "trainer once to bring it up to date)"},
        {"a newer file is left alone",
         std::string(kSteps[0].sql) + "PRAGMA application_id=1330926929; PRAGMA user_version=3",
         OpenMode::Write, "the queue is newer (it was written by a newer version of the program)"},
        {"another program's database is left alone", "CREATE TABLE notes(t)", OpenMode::Write,
         "not a queue (it is a database of another program)"},
        {"a column more than the schema has",
         std::string(kSteps[0].sql) + kSteps[1].sql +
             "ALTER TABLE queue ADD COLUMN x; PRAGMA application_id=1330926929;"
             "PRAGMA user_version=2",
         OpenMode::Write, "the queue is damaged (not the queue's tables) [unreadable]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("queue/queue.sqlite3");
        if (!c.make.empty()) {
            fs::create_directories(dir.Path() / "queue");
            Sql(path, c.make);
        }
        const std::string opened = Opened(path, c.mode);
        EXPECT_EQ(opened, c.opened == current ? current : path + ": " + c.opened);
    }
}

TEST(SqliteDatabase, AnUnreadableFileIsSetAsideForANewOne) {
    TempDir dir;
    const std::string path = dir.Write("queue.sqlite3", std::string(3000, 'q'));
    StoreStart start =
        StartDatabase(path, std::time(nullptr), [&](StoreProblem& problem, bool& unreadable) {
            OpenedDatabase file = OpenDatabase(path, kQueue, OpenMode::Write);
            problem = file.problem;
            unreadable = file.unreadable;
            sqlite3_close(file.db);
            return file.db != nullptr;
        });
    EXPECT_EQ(start.found.status, StoreStatus::Foreign);
    EXPECT_EQ(start.fresh.status, StoreStatus::Ok);
    ASSERT_NE(start.keptAs, "");
    EXPECT_EQ(start.keptAs.rfind(path + ".damaged-", 0), 0u) << start.keptAs;
    EXPECT_EQ(ReadFileBytes(start.keptAs), std::string(3000, 'q'));
    EXPECT_EQ(Opened(path, OpenMode::Read), std::to_string(0x4F545551) + " v2 id,body,tries");
}
