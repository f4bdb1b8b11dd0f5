#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "history/HistoryLog.h"
#include "history/LineHistory.h"
#include "platform/sqlite/SqliteDatabase.h"

struct sqlite3;

// Where the typing history lives: $XDG_DATA_HOME/orvanta-tavrin/history.sqlite3, with
// ~/.local/share standing in for an unset or relative XDG_DATA_HOME. Empty when there is no home.
std::string DefaultHistoryPath();

// Which lines a reading wants; the empty layout and a zero session mean any.
struct HistoryQuery {
    std::u16string layout;
    std::int64_t sinceUtcMs = INT64_MIN;  // lines that ended at or after this time
    std::int64_t session = 0;
    bool withKeys = true;
};

// The history of every line typed, in an SQLite database of its own, apart from the progress
// hive: one row a line with its keystrokes packed beside it. Each line is written in one
// transaction, so a killed process leaves every line before it whole. One object holds one
// connection and belongs to one thread; several objects (a writer and readers, or two copies of
// the trainer) may use one file.
class HistoryStore {
public:
    using Status = StoreStatus;
    // What the message about a file that did not open says, in its parts.
    using Problem = StoreProblem;

    // Opens the history at `path`, making the file and its folder when missing; `forReading`
    // opens an existing file without writing to it, also in a folder that cannot be written.
    // On failure returns null and sets `status`, `message` (for a person, in English) and
    // `problem` when given.
    static std::unique_ptr<HistoryStore> Open(const std::string& path, Status& status,
                                              std::string& message, bool forReading = false,
                                              Problem* problem = nullptr);

    struct Start {
        std::unique_ptr<HistoryStore> store;  // null: the trainer runs on without history
        Status status = Status::Ok;           // of the file as it was found
        std::string message;                  // for a person; empty when all went well
        std::string keptAs;                   // where an unreadable file was moved
        Problem problem;                      // the file as found, when it did not open
        Problem fresh;                        // the new one, when it could not be started
    };
    // Opens for writing like Open, but a file that is not a database, another program's
    // database or a damaged one is moved aside, with its journal files, to
    // "<path>.damaged-YYYYMMDD-HHMMSS" (local time `now`; a number is added rather than replace
    // an earlier kept file), and a new history is started in its place.
    static Start OpenOrSetAside(const std::string& path, std::time_t now);

    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // One transaction; false when the line was not written.
    bool Append(const FinishedLine& line, std::int64_t session);
    // Why the last statement failed, in SQLite's words ("database is locked").
    std::string LastError() const;
    // The lines asked for, oldest first.
    bool Read(const HistoryQuery& query, std::vector<RecordedLine>& lines);
    // The lines asked for, oldest first, handed to `each` one at a time in one read transaction,
    // so that a reading of any size holds one line in memory; `each` may take the line's parts.
    // `total`, when given, is set to the number of lines there are to hand over before the first
    // is. False when reading failed or `each` returned false.
    bool ReadEach(const HistoryQuery& query, const std::function<bool(RecordedLine&)>& each,
                  std::int64_t* total = nullptr);
    // Brings `log` up to date with the file: adds the lines written since its last one, without
    // their texts, so that a log kept between readings costs only the new lines. A log whose
    // last line is no longer in the file (the history was cleared since) is emptied and read
    // whole. False when reading failed; the lines added before the failure stay. `threads`: how
    // many connections may share a large reading; 0 lets it choose (one for a few new lines).
    bool ReadNewer(HistoryLog& log, std::size_t threads = 0);
    // Every line and keystroke removed, and the space they took given back.
    bool Clear();
    // What tells this connection's view of the lines from another's: the first and last line
    // numbers and the last line's end and session, read in the transaction under way (or in one
    // of its own). Empty when it cannot be read. A clear and new lines since change it.
    std::string SnapshotMark();

    const std::string& FilePath() const { return m_path; }
    static constexpr int kSchemaVersion = 1;

private:
    HistoryStore(sqlite3* db, std::string path);
    sqlite3* m_db;
    std::string m_path;
};

// The history's schema on the SQLite core, and its words for a status (texts of "Message").
const StoreSchema& HistorySchema();
const char* HistoryStatusText(HistoryStore::Status status);
