#pragma once

#include <string>

struct sqlite3;

enum class HiveOpenStatus {
    Ok,
    CannotOpen,  // the file or its folder cannot be created, read or written
    NotAHive,    // not a database, or a database of something else
    Damaged,     // our database, but its pages fail the integrity check
};
const char* HiveOpenStatusText(HiveOpenStatus status);

// What a message for a file that did not open says, in its parts, so that it can be said in
// another language too.
struct HiveProblem {
    HiveOpenStatus status = HiveOpenStatus::Ok;
    std::string path;
    std::string why;  // the reason, when known: ours, SQLite's or the system's words
};

// The database connection under a hive, or why there is none.
struct HiveDatabase {
    sqlite3* db = nullptr;  // the caller's to close
    HiveOpenStatus status = HiveOpenStatus::CannotOpen;
    std::string message;  // for a person, naming the file, when there is no connection
    HiveProblem problem;  // what the message says
    // The file is no database or a damaged one of ours: nothing in it can be read.
    bool unreadable = false;
};

// Opens the database at `path`, creating the file and its folder when missing, and gives a new
// file the hive's tables. A file that cannot be written, or whose folder cannot be, opens for
// reading. A database of another program or of another version is refused and left as it is.
HiveDatabase OpenHiveDatabase(const std::string& path);

// The message for a file that did not open: its path, the status and, when known, the reason.
std::string HiveDatabaseMessage(const std::string& path, HiveOpenStatus status,
                                const std::string& why = {});
