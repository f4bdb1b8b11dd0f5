#pragma once

#include <ctime>
#include <functional>
#include <span>
#include <string>

struct sqlite3;

// How a store's file was found, for every store on SQLite.
enum class StoreStatus {
    Ok,
    CannotOpen,  // the file or its folder cannot be made, read or written
    Foreign,     // not a database, or a database of another program (or version)
    Damaged,     // the store's database, but its pages or its schema are not sound
    Newer,       // written by a newer version of the program: left alone
};

// What a message about a file that did not open says, in its parts, so that it can be said in
// another language too. The words are English texts marked for translation ("Message").
struct StoreProblem {
    StoreStatus status = StoreStatus::Ok;
    std::string path;
    std::string why;  // ours, SQLite's or the system's words; empty when none is known
    // The store's words for the status ("the history file is damaged"): its schema's StatusText,
    // to be set with any status but Ok.
    const char* what = "";
};

// "PATH: WHAT (WHY)" in English, for logs, the tools and the tests.
std::string ProblemText(const StoreProblem& problem);

// One step of a schema: brings a file from the version before to `version`.
struct SchemaStep {
    int version;
    const char* sql;
};

// A store's own words for its file, marked for translation where they are defined.
struct StoreWords {
    const char* cannotOpen;   // "cannot open the history file"
    const char* foreign;      // "the history file is not a typing history"
    const char* damaged;      // "the history file is damaged"
    const char* newer;        // "the history file is of a newer version"
    const char* otherTables;  // why a file of ours with other tables is damaged
    const char* nothingYet;   // why there is nothing to read in a new or missing file
};

// What the core needs to know of a store: its mark in the file's header, its schema as steps,
// its words and its policy for files it did not write.
struct StoreSchema {
    int applicationId;
    std::span<const SchemaStep> steps;  // in order; the last one's version is the current one
    StoreWords words;
    // An older file is brought up to date by the steps after its version; otherwise a file of
    // another version is refused as foreign and left as it is.
    bool upgrades = false;
    // Another program's database counts as unreadable and is set aside, like a damaged file;
    // otherwise it is left as it is.
    bool setsAsideForeign = false;
    // Run on a connection that may write, once the file is known to be sound.
    const char* writerSql = "";

    int Version() const { return steps.empty() ? 0 : steps.back().version; }
    const char* StatusText(StoreStatus status) const;
};

enum class OpenMode {
    Write,        // makes the file and its folder when missing; fails when they cannot be written
    WriteOrRead,  // the same, but a file that cannot be written, or in such a folder, is read
    Read,         // an existing file only, never written, not checked beyond its marks and schema
};

// One store's file on SQLite: the only place that opens an SQLite file. It opens the file,
// tells a file that is no database before SQLite reads it as one, gives a new file the store's
// mark (application_id), version (user_version) and tables, brings an older one up to date,
// checks that the file's schema is the store's own and that its pages pass SQLite's full
// integrity check, and sets an unreadable file aside with its journal files for a new one.
// What it does not do: the store's rows, and messages for people (shell/ says them from a
// StoreProblem).
//
// A new store is a StoreSchema (its application id, its steps, its words) and a class that
// holds the connection OpenDatabase gives, or StartDatabase at the program's start: nothing of
// opening, checking or setting aside is written again.
struct OpenedDatabase {
    sqlite3* db = nullptr;    // the caller's to close; null when the file did not open
    StoreProblem problem;     // status Ok when it opened
    bool unreadable = false;  // nothing in the file can be read: a candidate to set aside
    bool readOnly = false;    // opened for reading only
};
OpenedDatabase OpenDatabase(const std::string& path, const StoreSchema& schema, OpenMode mode);

// What a start gave: the file as it was found, and when it was set aside, where it went and
// how the new file fared.
struct StoreStart {
    StoreProblem found;  // status Ok when the file opened as it was
    StoreProblem fresh;  // the new file's problem, when it could not be started
    std::string keptAs;  // where an unreadable file was moved; empty when none was
};
// Opens a store with `open` (OpenDatabase and the store's own checks: it fills the problem and
// says whether the file is unreadable, and returns whether the store is open); a file that is
// unreadable is moved to "<path>.damaged-YYYYMMDD-HHMMSS" (local time `now`; a number is added
// rather than replace an earlier kept file) and `open` is tried again on a new file. A file that
// another copy of the program has replaced meanwhile is opened, not moved.
StoreStart StartDatabase(const std::string& path, std::time_t now,
                         const std::function<bool(StoreProblem& problem, bool& unreadable)>& open);

// Opens `name` (a path, a "file:" URI with SQLITE_OPEN_URI, or ":memory:") as SQLite does: the
// one call that opens an SQLite file, under OpenDatabase and for the tests, fuzz targets and
// benchmarks that read or damage a file past the stores' own code. Returns the SQLite code; `db`
// is null unless it is SQLITE_OK.
int OpenSqliteFile(const std::string& name, int flags, sqlite3*& db);
