/*
 * Holds finished typing lines in a SQLite file while a class is joined, until the caller removes
 * them. Join writes the single membership row, Add and CatchUp put lines into the waiting table,
 * Waiting reads them in id order and Remove deletes the rows named. The queued table and the
 * membership's since_ms record what has come in already, for when a line is offered again. Join,
 * Leave, Add and Remove each open their own transaction, and SQLite does not nest them, so none
 * may be called while another is under way.
 */
#include "platform/sqlite/ClassQueue.h"

#include <sqlite3.h>
#include <sys/random.h>

#include <algorithm>
#include <cstdio>

#include "platform/Text.h"
#include "platform/Translation.h"
#include "platform/sqlite/HistoryStore.h"
#include "platform/sqlite/HivePath.h"
#include "platform/sqlite/SqliteStatement.h"

namespace {

// The CHECK on the primary key limits membership to one row, which lets Join use an upsert. In
// waiting, text and the three result columns may be NULL: a line can come without its words or
// without a result. In step 2, 2440587.5 is the Julian day of the Unix epoch and 86400000 the
// milliseconds in a day, and length(keys) / 8 gives the keystroke count, as a packed key takes
// eight bytes.
constexpr SchemaStep kSteps[] = {
    {1,
     "CREATE TABLE membership(one INTEGER PRIMARY KEY CHECK(one = 1), conninfo TEXT NOT NULL,"
     " login TEXT NOT NULL, class TEXT NOT NULL, password_file TEXT NOT NULL);"
     "CREATE TABLE waiting(id INTEGER PRIMARY KEY, line_id TEXT NOT NULL UNIQUE,"
     " ended_ms INTEGER NOT NULL, layout TEXT NOT NULL, entry INTEGER NOT NULL,"
     " title TEXT NOT NULL, mode INTEGER NOT NULL, text TEXT, chars INTEGER NOT NULL,"
     " errors INTEGER NOT NULL, time_ms INTEGER NOT NULL,"
     " line_speed INTEGER,"
     " average_speed INTEGER, result_errors INTEGER, keys BLOB NOT NULL);"},
    // Which lines of the history have been queued: those that ended after `since_ms`, and by
    // their end and keystroke count the recent ones, so that a line the history holds but the
    // queue never got (a trainer ended between the two writes) is queued at the next start, and
    // no line twice. A file of the version before counts as having queued everything until now.
    {2,
     "ALTER TABLE membership ADD COLUMN since_ms INTEGER NOT NULL DEFAULT 0;"
     "UPDATE membership SET since_ms = CAST((julianday('now') - 2440587.5) * 86400000 AS INTEGER);"
     "CREATE TABLE queued(ended_ms INTEGER NOT NULL, keys INTEGER NOT NULL,"
     " PRIMARY KEY(ended_ms, keys)) WITHOUT ROWID;"
     "INSERT OR IGNORE INTO queued SELECT ended_ms, length(keys) / 8 FROM waiting;"},
};
// Adding a step without raising kSchemaVersion, or the reverse, stops the build here.
static_assert(kSteps[std::size(kSteps) - 1].version == ClassQueue::kSchemaVersion);

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The keystrokes as the history packs them: expected and typed UTF-16 units and the interval
// word, little-endian.
std::string PackKeys(const std::vector<TypedKey>& keys) {
    // Each key takes eight bytes, and the top bit of the interval word marks a wrong key. For 'a'
    // expected, 's' typed and 300 ms, the word is 0x8000012C and the bytes are 61 00 73 00 2C 01
    // 00 80. A negative interval is stored as 0, since its sign bit would otherwise read as the
    // wrong-key mark.
    std::string out;
    out.reserve(keys.size() * 8);
    auto put16 = [&out](std::uint32_t v) {
        out.push_back(char(v & 0xFF));
        out.push_back(char((v >> 8) & 0xFF));
    };
    for (const TypedKey& key : keys) {
        const std::uint32_t word =
            std::uint32_t(std::max(key.intervalMs, 0)) | (key.correct ? 0u : 0x80000000u);
        put16(key.expected);
        put16(key.typed);
        put16(word & 0xFFFF);
        put16(word >> 16);
    }
    return out;
}

// The inverse of PackKeys; the two must change together. Bytes after the last full group of eight
// are ignored, and an empty blob gives no keys.
std::vector<TypedKey> UnpackKeys(std::span<const unsigned char> p) {
    std::vector<TypedKey> keys(p.size() / 8);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const unsigned char* k = p.data() + i * 8;
        const std::uint32_t word = std::uint32_t(k[4]) | (std::uint32_t(k[5]) << 8) |
                                   (std::uint32_t(k[6]) << 16) | (std::uint32_t(k[7]) << 24);
        keys[i] = {char16_t(k[0] | (k[1] << 8)), char16_t(k[2] | (k[3] << 8)),
                   int(word & 0x7FFFFFFFu), (word & 0x80000000u) == 0};
    }
    return keys;
}

// Characters, not UTF-16 units: a pair of surrogates counts once.
std::size_t Characters(const std::u16string& text) {
    // Only the second half of a surrogate pair is skipped, so a letter followed by one emoji is
    // three units but counts as 2.
    std::size_t n = 0;
    for (char16_t c : text)
        if (c < 0xDC00 || c > 0xDFFF) ++n;
    return n;
}

}  // namespace

const StoreSchema& ClassQueueSchema() {
    // Built at the first call and kept for the rest of the run, so the returned reference stays
    // valid. The words are given by position, so their order matters.
    static const StoreSchema schema{
        // Marks the file as the trainer's class queue, so that no other database is taken for it.
        .applicationId = 0x4F54436C,
        .steps = kSteps,
        .words = {OT_TR8("Message", "cannot open the class file"),
                  OT_TR8("Message", "the class file is not the trainer's"),
                  OT_TR8("Message", "the class file is damaged"),
                  OT_TR8("Message", "the class file is of a newer version"),
                  OT_TR8("Message", "its tables are not the class file's tables"),
                  OT_TR8("Message", "no class has been joined yet")},
        .upgrades = true,
        .setsAsideForeign = false,
    };
    return schema;
}

std::string DefaultClassQueuePath() {
    return UserFile("XDG_DATA_HOME", ".local/share", "class.sqlite3");
}

std::string RandomUuid() {
    unsigned char b[16];
    std::size_t got = 0;
    // getrandom may return fewer bytes than asked for, or be interrupted by a signal, so the loop
    // goes on from where the last call stopped.
    while (got < sizeof b) {
        const ssize_t n = getrandom(b + got, sizeof b - got, 0);
        if (n > 0) got += static_cast<std::size_t>(n);
    }
    // Sets the version 4 and variant bits of a random UUID and leaves the other bits random: a
    // seventh byte of A7 becomes 47, a ninth of C5 becomes 85.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // 32 hex digits, four hyphens and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

std::unique_ptr<ClassQueue> ClassQueue::Open(const std::string& path, StoreProblem& problem) {
    OpenedDatabase file = OpenDatabase(path, ClassQueueSchema(), OpenMode::Write);
    problem = file.problem;
    // The reason for a refusal is already in problem. On success the new object owns the
    // connection, and its destructor closes it.
    if (!file.db) return nullptr;
    return std::unique_ptr<ClassQueue>(new ClassQueue(file.db));
}

ClassQueue::~ClassQueue() {
    sqlite3_close(m_db);
}

std::string ClassQueue::LastError() const {
    // Copied into a string, since SQLite may change its own text at the next call on this
    // connection.
    return sqlite3_errmsg(m_db);
}

std::optional<ClassMembership> ClassQueue::Membership() {
    SqliteStatement statement(m_db, "SELECT conninfo, login, class, password_file FROM membership",
                              SqliteStatement::Once);
    if (!statement.Ok()) return std::nullopt;
    SqliteStatement::Use row(statement);
    if (row.Step() != SQLITE_ROW) return std::nullopt;
    return ClassMembership{row.Text(0), row.Text(1), row.Text(2), row.Text(3)};
}

// Joining again with the same conninfo and login keeps the waiting lines and the old since_ms,
// even if the class or password file differs. Otherwise both line tables are emptied and since_ms
// becomes nowUtcMs, so CatchUp starts from this join. The old membership is read inside the
// transaction so that no other copy can change it before the write.
bool ClassQueue::Join(const ClassMembership& membership, std::int64_t nowUtcMs) {
    if (!Exec(m_db, "BEGIN IMMEDIATE")) return false;
    const std::optional<ClassMembership> before = Membership();
    const bool same =
        before && before->conninfo == membership.conninfo && before->login == membership.login;
    bool ok = true;
    // Lines queued for another learner would be refused by the new server or login; the lines
    // typed before this join are not the class's.
    if (!same) ok = Exec(m_db, "DELETE FROM waiting") && Exec(m_db, "DELETE FROM queued");
    if (ok) {
        SqliteStatement statement(
            m_db,
            "INSERT INTO membership(one, conninfo, login, class, password_file, since_ms)"
            " VALUES(1, ?1, ?2, ?3, ?4, ?5) ON CONFLICT(one) DO UPDATE SET"
            " conninfo = excluded.conninfo, login = excluded.login, class = excluded.class,"
            " password_file = excluded.password_file,"
            " since_ms = CASE WHEN ?6 THEN since_ms ELSE excluded.since_ms END",
            SqliteStatement::Once);
        SqliteStatement::Use insert(statement);
        ok = statement.Ok();
        if (ok) {
            insert.Bind(1, membership.conninfo);
            insert.Bind(2, membership.login);
            insert.Bind(3, membership.className);
            insert.Bind(4, membership.passwordFile);
            insert.Bind(5, nowUtcMs);
            // Parameter 6 goes in as 1 or 0, which the CASE in the statement reads as true or
            // false.
            insert.Bind(6, std::int64_t(same));
            ok = insert.Step() == SQLITE_DONE;
        }
    }
    if (!ok) {
        Exec(m_db, "ROLLBACK");
        return false;
    }
    return Exec(m_db, "COMMIT");
}

// The lines and the membership go together: if one delete fails, the rollback restores all three
// tables.
bool ClassQueue::Leave() {
    if (!Exec(m_db, "BEGIN IMMEDIATE")) return false;
    if (!Exec(m_db, "DELETE FROM waiting") || !Exec(m_db, "DELETE FROM queued") ||
        !Exec(m_db, "DELETE FROM membership")) {
        Exec(m_db, "ROLLBACK");
        return false;
    }
    return Exec(m_db, "COMMIT");
}

// The immediate transaction takes the write lock before Insert looks at the tables, so its checks
// still hold when it writes. Already is committed like Queued, though nothing was written. Queued
// is returned only once the commit has succeeded.
ClassQueue::Added ClassQueue::Add(const FinishedLine& line) {
    if (!Exec(m_db, "BEGIN IMMEDIATE")) return Added::Failed;
    const Added added = Insert(line);
    if (added == Added::Failed || added == Added::NotJoined) {
        Exec(m_db, "ROLLBACK");
        return added;
    }
    return Exec(m_db, "COMMIT") ? added : Added::Failed;
}

// Must run inside the transaction opened by Add. It returns early at several points and leaves it
// to Add to undo what was written up to there, such as a queued row whose waiting row failed.
ClassQueue::Added ClassQueue::Insert(const FinishedLine& line) {
    // Joined or not is read in this transaction, so that a Leave by another copy in between
    // queues nothing.
    std::string joined;
    int rc;
    if (!QueryOneValue(m_db, "SELECT count(*) FROM membership", joined, rc)) return Added::Failed;
    if (joined != "1") return Added::NotJoined;
    {
        SqliteStatement statement(m_db,
                                  "INSERT OR IGNORE INTO queued(ended_ms, keys) VALUES(?1, ?2)",
                                  SqliteStatement::Once);
        if (!statement.Ok()) return Added::Failed;
        SqliteStatement::Use insert(statement);
        insert.Bind(1, line.endedUtcMs);
        insert.Bind(2, std::int64_t(line.keys.size()));
        if (insert.Step() != SQLITE_DONE) return Added::Failed;
        // The insert ignores a pair of end time and keystroke count that is already there, and
        // then changes no row. The count must be read before another statement alters it.
        if (sqlite3_changes(m_db) == 0) return Added::Already;
    }
    // A line of the learner's own text leaves as figures only: no words, no title, no keys.
    const bool figuresOnly = line.mode == LineMode::OwnText;
    // Errors include the first key, the time does not: intervals of 900, 200 and 300 ms give 500
    // ms. The sum is 64 bits wide so that many long pauses cannot overflow it.
    std::int64_t errors = 0, time = 0;
    for (std::size_t i = 0; i < line.keys.size(); ++i) {
        if (!line.keys[i].correct) ++errors;
        // The first key's interval is the time spent reading the line.
        if (i > 0) time += std::max(line.keys[i].intervalMs, 0);
    }
    {
        SqliteStatement statement(
            m_db,
            "INSERT INTO waiting(line_id, ended_ms, layout, entry, title, mode, text, chars,"
            " errors, time_ms, line_speed, average_speed, result_errors, keys)"
            " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)",
            SqliteStatement::Once);
        if (!statement.Ok()) return Added::Failed;
        SqliteStatement::Use insert(statement);
        insert.Bind(1, RandomUuid());
        insert.Bind(2, line.endedUtcMs);
        insert.Bind(3, ToUtf8(line.layout));
        insert.Bind(4, std::int64_t(line.entry));
        // The title column refuses NULL, so an own-text line stores an empty string there. Its
        // text is left unbound below, which SQLite stores as NULL and Waiting reports as withText
        // false. The character count, errors and time are still kept, because they can no longer
        // be worked out from the row.
        insert.Bind(5, figuresOnly ? std::string() : ToUtf8(line.title));
        insert.Bind(6, std::int64_t(line.mode));
        if (!figuresOnly) insert.Bind(7, ToUtf8(line.text));
        insert.Bind(8, std::int64_t(Characters(line.text)));
        insert.Bind(9, errors);
        // Capped at the largest 32-bit int, because Waiting reads the column back into an int.
        insert.Bind(10, std::min<std::int64_t>(time, 0x7FFFFFFF));
        // Without a result the three columns stay unbound and therefore NULL.
        if (line.result) {
            insert.Bind(11, std::int64_t(line.result->lineSpeed));
            insert.Bind(12, std::int64_t(line.result->averageSpeed));
            insert.Bind(13, std::int64_t(line.result->errors));
        }
        insert.BindBlob(14, figuresOnly ? std::string() : PackKeys(line.keys));
        if (insert.Step() != SQLITE_DONE) return Added::Failed;
    }
    // The ends a copy of the trainer may still be about to queue stay known for an hour; a
    // start's catching up reads the history only after the newest line queued.
    for (const char* sql : {"UPDATE membership SET since_ms = max(since_ms, ?1)",
                            "DELETE FROM queued WHERE ended_ms < ?1 - 3600000"}) {
        SqliteStatement statement(m_db, sql, SqliteStatement::Once);
        if (!statement.Ok()) return Added::Failed;
        SqliteStatement::Use step(statement);
        step.Bind(1, line.endedUtcMs);
        if (step.Step() != SQLITE_DONE) return Added::Failed;
    }
    return Added::Queued;
}

// Opens no transaction of its own, since Add opens one for each line; lines queued before a
// failure therefore stay queued and remain counted in added.
bool ClassQueue::CatchUp(HistoryStore& history, int& added) {
    added = 0;
    std::string since;
    int rc;
    if (!QueryOneValue(m_db, "SELECT since_ms FROM membership", since, rc)) return false;
    // With no membership row there is nothing to catch up with, which counts as success.
    if (since.empty()) return true;
    HistoryQuery query;
    // The line that ended exactly at since_ms counts as handled, so a value of 5000 starts the
    // reading at 5001.
    query.sinceUtcMs = std::stoll(since) + 1;
    bool queued = true;
    const bool read = history.ReadEach(query, [&](RecordedLine& recorded) {
        const Added one = Add(recorded.line);
        if (one == Added::Queued) ++added;
        // Only Failed ends the catching up as an error. Already and NotJoined let it go on, but
        // are not counted.
        queued = one != Added::Failed;
        return queued;
    });
    return read && queued;
}

// Reads at most limit lines, lowest id first, and leaves them in the table; they stay there until
// Remove is called with their row ids. Column numbers in the loop follow the order of the SELECT,
// so the two must be changed together.
bool ClassQueue::Waiting(std::size_t limit, std::vector<WaitingLine>& lines) {
    lines.clear();
    SqliteStatement statement(
        m_db,
        "SELECT id, line_id, ended_ms, layout, entry, title, mode, text,"
        " line_speed, average_speed, result_errors, keys, chars, errors, time_ms"
        " FROM waiting"
        " ORDER BY id LIMIT ?1",
        SqliteStatement::Once);
    if (!statement.Ok()) return false;
    SqliteStatement::Use row(statement);
    row.Bind(1, std::int64_t(limit));
    int rc;
    while ((rc = row.Step()) == SQLITE_ROW) {
        WaitingLine w;
        w.row = row.Int(0);
        w.lineId = row.Text(1);
        w.line.endedUtcMs = row.Int(2);
        w.line.layout = FromUtf8(row.TextView(3));
        w.line.entry = int(row.Int(4));
        w.line.title = FromUtf8(row.TextView(5));
        w.line.mode = LineMode(row.Int(6));
        w.withText = !row.IsNull(7);
        if (w.withText) w.line.text = FromUtf8(row.TextView(7));
        // line_speed stands for the whole result: Insert binds the three figures together or not
        // at all.
        if (!row.IsNull(8))
            w.line.result = LineResultFigures{int(row.Int(8)), int(row.Int(9)), int(row.Int(10))};
        w.line.keys = UnpackKeys(row.BlobView(11));
        // These totals come from their own columns rather than from text and keys, which are empty
        // for an own-text line.
        w.chars = int(row.Int(12));
        w.errors = int(row.Int(13));
        w.timeMs = int(row.Int(14));
        lines.push_back(std::move(w));
    }
    // A read that breaks off halfway gives an empty list and false, so the caller gets no partial
    // batch.
    if (rc != SQLITE_DONE) lines.clear();
    return rc == SQLITE_DONE;
}

// All rows go or none. An id that is no longer there deletes nothing and is not an error, so a
// repeated call does no harm, and an empty list just commits an empty transaction.
bool ClassQueue::Remove(const std::vector<std::int64_t>& rows) {
    if (!Exec(m_db, "BEGIN IMMEDIATE")) return false;
    SqliteStatement statement(m_db, "DELETE FROM waiting WHERE id = ?1");
    bool ok = statement.Ok();
    for (std::size_t i = 0; ok && i < rows.size(); ++i) {
        // One prepared statement serves all the rows; each Use covers a single run of it and ends
        // before the next row.
        SqliteStatement::Use del(statement);
        del.Bind(1, rows[i]);
        ok = del.Step() == SQLITE_DONE;
    }
    if (!ok) {
        Exec(m_db, "ROLLBACK");
        return false;
    }
    return Exec(m_db, "COMMIT");
}

std::int64_t ClassQueue::Count() {
    std::string value;
    int rc;
    // -1 tells a failed read apart from an empty queue, which gives 0.
    if (!QueryOneValue(m_db, "SELECT count(*) FROM waiting", value, rc)) return -1;
    return std::stoll(value);
}
