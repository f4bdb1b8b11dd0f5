#include "platform/sqlite/HiveDatabase.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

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

// Gives a fresh file our tables, or checks that an existing one is ours and sound. `foreign` is
// set when the file is a sound database that is not ours to change. `rc` keeps the SQLite code
// behind a failure.
HiveOpenStatus PrepareFile(sqlite3* db, std::string& why, bool& foreign, int& rc) {
    std::string value;
    rc = SQLITE_OK;
    foreign = false;
    if (!QueryOneValue(db, "PRAGMA application_id", value, rc)) return StatusOf(rc);
    if (std::atoi(value.c_str()) == 0) {
        // Checked again under the write lock: another copy may be making the tables right now.
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return StatusOf(rc);
        std::string id, tables;
        if (!QueryOneValue(db, "PRAGMA application_id", id, rc) ||
            !QueryOneValue(db, "SELECT count(*) FROM sqlite_master", tables, rc)) {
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
        if (!QueryOneValue(db, "PRAGMA application_id", value, rc)) return StatusOf(rc);
    }
    if (std::atoi(value.c_str()) != kApplicationId) {
        why = "it is a database of another program";
        foreign = true;
        return HiveOpenStatus::NotAHive;
    }
    if (!QueryOneValue(db, "PRAGMA user_version", value, rc)) return StatusOf(rc);
    if (std::atoi(value.c_str()) != kSchemaVersion) {
        why = "it was written by another version of the program";
        foreign = true;
        return HiveOpenStatus::NotAHive;
    }
    // Only once the file is known to be ours: the journal mode is written into the file. A file
    // opened for reading keeps its mode.
    if (sqlite3_db_readonly(db, "main") != 1) {
        if (!QueryOneValue(db, "PRAGMA journal_mode=WAL", value, rc)) return StatusOf(rc);
        if (!QueryOneValue(db, "PRAGMA synchronous=NORMAL", value, rc)) return StatusOf(rc);
    }
    if (!QueryOneValue(db, "PRAGMA quick_check", value, rc)) return StatusOf(rc);
    if (value != "ok") {
        why = value;
        return HiveOpenStatus::Damaged;
    }
    return HiveOpenStatus::Ok;
}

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
        return file;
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
        file.unreadable = !o.foreign && (o.status == HiveOpenStatus::NotAHive ||
                                         o.status == HiveOpenStatus::Damaged);
        return fail(o.status, o.why);
    }
    file.db = o.db;
    file.status = HiveOpenStatus::Ok;
    return file;
}
