#include "platform/sqlite/HiveDatabase.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Translation.h"
#include "platform/sqlite/SqliteStatement.h"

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

// The failure behind `code`, kept before anything else runs on the connection: a ROLLBACK after
// a failed statement would put its own message in place of the one that tells why.
HiveOpenStatus Failed(sqlite3* db, int code, int& rc, std::string& why) {
    rc = code;
    if (why.empty()) why = sqlite3_errmsg(db);
    return StatusOf(code);
}

// The rows that describe a schema, one line each, in name order.
bool SchemaOf(sqlite3* db, std::string& rows, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(
        db, "SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_master ORDER BY name", -1,
        &stmt, nullptr);
    if (rc != SQLITE_OK) return false;
    rows.clear();
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int column = 0; column < 4; ++column) {
            if (const auto* p = sqlite3_column_text(stmt, column))
                rows += reinterpret_cast<const char*>(p);
            rows += column < 3 ? '|' : '\n';
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return false;
    rc = SQLITE_OK;
    return true;
}

// What a new hive's schema holds, as SchemaOf gives it.
const std::string& ExpectedSchema() {
    static const std::string rows = [] {
        std::string made;
        sqlite3* db = nullptr;
        int rc = SQLITE_OK;
        if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) ==
                SQLITE_OK &&
            sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) == SQLITE_OK)
            SchemaOf(db, made, rc);
        sqlite3_close(db);
        return made;
    }();
    return rows;
}

// Gives a fresh file our tables, or checks that an existing one is ours and sound. `foreign` is
// set when the file is a sound database that is not ours to change. `rc` keeps the SQLite code
// behind a failure.
HiveOpenStatus PrepareFile(sqlite3* db, std::string& why, bool& foreign, int& rc) {
    std::string value;
    rc = SQLITE_OK;
    foreign = false;
    if (!QueryOneValue(db, "PRAGMA application_id", value, rc)) return Failed(db, rc, rc, why);
    if (std::atoi(value.c_str()) == 0) {
        // Checked again under the write lock: another copy may be making the tables right now.
        const int begun = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (begun != SQLITE_OK) return Failed(db, begun, rc, why);
        const auto rollBack = [&](HiveOpenStatus status) {
            if (!sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return status;
        };
        std::string id, tables;
        if (!QueryOneValue(db, "PRAGMA application_id", id, rc) ||
            !QueryOneValue(db, "SELECT count(*) FROM sqlite_master", tables, rc))
            return rollBack(Failed(db, rc, rc, why));
        if (std::atoi(id.c_str()) == 0) {
            if (std::atoi(tables.c_str()) != 0) {
                why = OT_TR8("Message", "it is a database of another program");
                foreign = true;
                return rollBack(HiveOpenStatus::NotAHive);
            }
            const std::string create = std::string(kSchema) +
                                       "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                       ";PRAGMA user_version=" + std::to_string(kSchemaVersion);
            const int made = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
            if (made != SQLITE_OK) return rollBack(Failed(db, made, rc, why));
        }
        const int committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        if (committed != SQLITE_OK) return rollBack(Failed(db, committed, rc, why));
        if (!QueryOneValue(db, "PRAGMA application_id", value, rc)) return Failed(db, rc, rc, why);
    }
    if (std::atoi(value.c_str()) != kApplicationId) {
        why = OT_TR8("Message", "it is a database of another program");
        foreign = true;
        return HiveOpenStatus::NotAHive;
    }
    if (!QueryOneValue(db, "PRAGMA user_version", value, rc)) return Failed(db, rc, rc, why);
    if (std::atoi(value.c_str()) != kSchemaVersion) {
        why = OT_TR8("Message", "it was written by another version of the program");
        foreign = true;
        return HiveOpenStatus::NotAHive;
    }
    // Ours by its marks, so anything else in its schema (a trigger, a lost constraint) is damage.
    std::string schema;
    if (!SchemaOf(db, schema, rc)) return Failed(db, rc, rc, why);
    if (schema != ExpectedSchema()) {
        why = OT_TR8("Message", "its tables are not the settings tables");
        return HiveOpenStatus::Damaged;
    }
    // Only once the file is known to be ours: the journal mode is written into the file. A file
    // opened for reading keeps its mode.
    if (sqlite3_db_readonly(db, "main") != 1) {
        if (!QueryOneValue(db, "PRAGMA journal_mode=WAL", value, rc))
            return Failed(db, rc, rc, why);
        if (!QueryOneValue(db, "PRAGMA synchronous=NORMAL", value, rc))
            return Failed(db, rc, rc, why);
    }
    // The full check, as the quick one does not compare the indexes with their tables: an index
    // that lost a key's name would hide the key, and the next save would store it a second time.
    if (!QueryOneValue(db, "PRAGMA integrity_check(1)", value, rc)) return Failed(db, rc, rc, why);
    if (value != "ok") {
        why = value;
        return HiveOpenStatus::Damaged;
    }
    return HiveOpenStatus::Ok;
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

const char* HiveOpenStatusText(HiveOpenStatus status) {
    switch (status) {
        case HiveOpenStatus::Ok:
            return "ok";
        case HiveOpenStatus::CannotOpen:
            return OT_TR8("Message", "cannot open the settings file");
        case HiveOpenStatus::NotAHive:
            return OT_TR8("Message", "the settings file is not a settings database");
        case HiveOpenStatus::Damaged:
            return OT_TR8("Message", "the settings file is damaged");
    }
    return "unknown";
}

std::string HiveDatabaseMessage(const std::string& path, HiveOpenStatus status,
                                const std::string& why) {
    std::string message = path + ": " + HiveOpenStatusText(status);
    if (!why.empty()) message += " (" + why + ")";
    return message;
}

HiveDatabase OpenHiveDatabase(const std::string& path) {
    HiveDatabase file;
    auto fail = [&](HiveOpenStatus s, const std::string& why) {
        file.status = s;
        file.message = HiveDatabaseMessage(path, s, why);
        file.problem = {s, path, why};
        return file;
    };
    if (path.empty()) return fail(HiveOpenStatus::CannotOpen, OT_TR8("Message", "no home folder"));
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
        file.unreadable = !o.foreign && (o.status == HiveOpenStatus::NotAHive ||
                                         o.status == HiveOpenStatus::Damaged);
        return fail(o.status, o.why);
    }
    file.db = o.db;
    file.status = HiveOpenStatus::Ok;
    return file;
}
