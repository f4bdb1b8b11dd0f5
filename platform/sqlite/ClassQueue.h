#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/LineHistory.h"
#include "platform/sqlite/SqliteDatabase.h"

struct sqlite3;
class HistoryStore;

// Where the class the learner joined is kept, with the lines waiting to go to its server:
// $XDG_DATA_HOME/orvanta-tavrin/class.sqlite3. Empty when there is no home.
std::string DefaultClassQueuePath();

// The class this trainer belongs to. No password: that stays in the libpq password file.
struct ClassMembership {
    std::string conninfo;      // how to reach the server, without a password
    std::string login;         // the learner's login role
    std::string className;     // as the server names it
    std::string passwordFile;  // the libpq password file the join wrote; empty: libpq's own
};

// A line waiting to be uploaded, with the id it was given when it was queued: the same id goes
// with every try, so that the server keeps it once however often it is sent.
struct WaitingLine {
    std::int64_t row = 0;  // its place in the queue
    std::string lineId;    // a random UUID, made when the line was queued
    FinishedLine line;
    bool withText = true;  // false: the learner's own text, sent as figures only
    // The line's figures, kept also when its text and keys are not: the characters of the text,
    // the wrong keystrokes and the time of the keys but the first (the time spent reading it).
    int chars = 0;
    int errors = 0;
    int timeMs = 0;
};

// The upload queue, a store of its own on the SQLite core beside the history. A line is queued
// in one transaction with its id, and leaves the queue only once the server has it, so a killed
// trainer neither loses a line nor sends one twice (the server keeps each id once). Written and
// read on the background worker; another copy of the trainer may use the same file.
class ClassQueue {
public:
    static std::unique_ptr<ClassQueue> Open(const std::string& path, StoreProblem& problem);
    ~ClassQueue();
    ClassQueue(const ClassQueue&) = delete;
    ClassQueue& operator=(const ClassQueue&) = delete;

    std::optional<ClassMembership> Membership();
    // Joins `membership`'s class in place of any other; the lines of a class left behind go.
    // Lines that ended after `nowUtcMs` are the class's; joining the same class again keeps the
    // time of the first join.
    bool Join(const ClassMembership& membership, std::int64_t nowUtcMs);
    // Forgets the class and every line still waiting for it.
    bool Leave();

    enum class Added { Queued, Already, NotJoined, Failed };
    // Queues `line` under a new id, unless a line of its end and keystroke count was queued
    // already (Already). A line of the learner's own text is kept as figures only, without its
    // text, title or keystrokes.
    Added Add(const FinishedLine& line);
    // Queues the lines of `history` that ended after the newest line queued (or after the join)
    // and were never queued: those the history took from a trainer that ended before the
    // queue did. `added`: how many.
    bool CatchUp(HistoryStore& history, int& added);
    // The oldest `limit` lines waiting.
    bool Waiting(std::size_t limit, std::vector<WaitingLine>& lines);
    // The lines the server has taken leave the queue.
    bool Remove(const std::vector<std::int64_t>& rows);
    // How many lines wait; -1 when it cannot be read.
    std::int64_t Count();

    std::string LastError() const;
    static constexpr int kSchemaVersion = 2;

private:
    explicit ClassQueue(sqlite3* db) : m_db(db) {}
    Added Insert(const FinishedLine& line);
    sqlite3* m_db;
};

const StoreSchema& ClassQueueSchema();

// A version 4 UUID from the system's random source, in its usual text form.
std::string RandomUuid();
