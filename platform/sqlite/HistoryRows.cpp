#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#include "platform/Text.h"
#include "platform/sqlite/HistoryStore.h"
#include "platform/sqlite/SqliteStatement.h"

// The rows of the history: a line written, lines read back whole or into a HistoryLog.
namespace {

// A keystroke packed in 8 bytes, little-endian: expected and typed UTF-16 units, then the
// interval word of LoggedKey.
constexpr std::size_t kKeyBytes = sizeof(LoggedKey);

void Put16(std::string& out, std::uint32_t v) {
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}

std::string PackKeys(const std::vector<TypedKey>& keys) {
    std::string out;
    out.reserve(keys.size() * kKeyBytes);
    for (const TypedKey& typed : keys) {
        const LoggedKey key = LoggedKey::Of(typed);
        Put16(out, key.expected);
        Put16(out, key.typed);
        Put16(out, key.word & 0xFFFF);
        Put16(out, key.word >> 16);
    }
    return out;
}

void UnpackKeys(const unsigned char* p, std::size_t bytes, std::vector<LoggedKey>& keys) {
    keys.resize(bytes / kKeyBytes);
    if constexpr (std::endian::native == std::endian::little) {
        // The file's byte order is the machine's: the packed keys are the array.
        if (!keys.empty()) std::memcpy(keys.data(), p, keys.size() * kKeyBytes);
        return;
    }
    for (LoggedKey& key : keys) {
        key.expected = char16_t(p[0] | (p[1] << 8));
        key.typed = char16_t(p[2] | (p[3] << 8));
        key.word = std::uint32_t(p[4]) | (std::uint32_t(p[5]) << 8) | (std::uint32_t(p[6]) << 16) |
                   (std::uint32_t(p[7]) << 24);
        p += kKeyBytes;
    }
}

// A line's result figures from three columns, or none when the first is NULL.
std::optional<LineResultFigures> Result(SqliteStatement::Use& row, int column) {
    if (row.IsNull(column)) return std::nullopt;
    return LineResultFigures{int(row.Int(column)), int(row.Int(column + 1)),
                             int(row.Int(column + 2))};
}

void Keys(SqliteStatement::Use& row, int column, std::vector<LoggedKey>& keys) {
    const std::span<const unsigned char> blob = row.BlobView(column);
    UnpackKeys(blob.data(), blob.size(), keys);
}

// Layouts and titles repeat from line to line: each is converted once.
class NameCache {
public:
    const std::u16string& operator()(std::string_view utf8) {
        auto it = m_seen.find(utf8);
        if (it == m_seen.end()) it = m_seen.emplace(std::string(utf8), FromUtf8(utf8)).first;
        return it->second;
    }

private:
    std::map<std::string, std::u16string, std::less<>> m_seen;
};

// A read transaction, so that the statements of one reading see one state of the file.
class ReadScope {
public:
    explicit ReadScope(sqlite3* db) : m_db(db) {
        m_open = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~ReadScope() {
        if (m_open) sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    sqlite3* m_db;
    bool m_open;
};

// Room for the lines numbered above `after` up to `upTo`, about to be read into an empty log, so
// that its arrays do not grow by copying: the keys are guessed from the file's size, which bounds
// them. What is reserved beyond the keys is never touched, so it costs address space, not memory.
void ReserveFor(sqlite3* db, std::int64_t after, std::int64_t upTo, HistoryLog& log) {
    if (!log.Lines().empty() || upTo <= after) return;
    std::string pages, pageSize;
    int rc;
    if (!QueryOneValue(db, "PRAGMA page_count", pages, rc) ||
        !QueryOneValue(db, "PRAGMA page_size", pageSize, rc))
        return;
    const double fileBytes = std::atof(pages.c_str()) * std::atof(pageSize.c_str());
    const double share = std::min(1.0, 1.25 * double(upTo - after) / double(upTo));
    // A damaged file's numbers may be far apart; a line's row holds at least a byte for each of
    // its eleven columns.
    const double lines = std::min(double(upTo - after), fileBytes / 11.0);
    log.Reserve(std::size_t(lines), std::size_t(fileBytes * share / double(kKeyBytes)));
}

// Adds the lines numbered above `after` up to `upTo` to `log`.
bool ReadRange(sqlite3* db, std::int64_t after, std::int64_t upTo, HistoryLog& log) {
    SqliteStatement select(db,
                           "SELECT id, session, ended_ms, layout, entry, title, mode, line_speed,"
                           " average_speed, result_errors, keys FROM lines"
                           " WHERE id > ?1 AND id <= ?2 ORDER BY id",
                           SqliteStatement::Once);
    if (!select.Ok()) return false;
    SqliteStatement::Use row(select);
    row.Bind(1, after);
    row.Bind(2, upTo);
    ReserveFor(db, after, upTo, log);
    std::vector<LoggedKey> keys;
    // Names repeat from line to line: each is looked up once a change.
    std::map<std::string, std::uint16_t, std::less<>> nameIndex;
    std::string lastLayout, lastTitle;
    std::uint16_t layout = 0, title = 0;
    const auto indexOf = [&](std::string_view utf8, std::string& last, std::uint16_t& index) {
        if (utf8 == last && !last.empty()) return true;
        auto it = nameIndex.find(utf8);
        if (it == nameIndex.end()) {
            const std::optional<std::uint16_t> added = log.NameIndex(FromUtf8(utf8));
            if (!added) return false;
            it = nameIndex.emplace(std::string(utf8), *added).first;
        }
        last = utf8;
        index = it->second;
        return true;
    };
    int rc;
    while ((rc = row.Step()) == SQLITE_ROW) {
        sqlite3_stmt* s = row.Handle();
        LoggedLine line;
        line.number = sqlite3_column_int64(s, 0);
        line.session = sqlite3_column_int64(s, 1);
        line.endedUtcMs = sqlite3_column_int64(s, 2);
        line.entry = sqlite3_column_int(s, 4);
        line.mode = LineMode(sqlite3_column_int(s, 6));
        line.result = Result(row, 7);
        if (!indexOf(row.TextView(3), lastLayout, layout) ||
            !indexOf(row.TextView(5), lastTitle, title))
            return false;
        line.layout = layout;
        line.title = title;
        Keys(row, 10, keys);
        if (!log.Add(line, keys)) return false;
    }
    return rc == SQLITE_DONE;
}

}  // namespace

bool HistoryStore::Append(const FinishedLine& line, std::int64_t session) {
    // One statement, so one transaction: the line lands whole or not at all.
    SqliteStatement statement(m_db,
                              "INSERT INTO lines(session, ended_ms, layout, entry, title, mode,"
                              " text, line_speed, average_speed, result_errors, keys)"
                              " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
                              SqliteStatement::Once);
    if (!statement.Ok()) return false;
    SqliteStatement::Use insert(statement);
    insert.Bind(1, session);
    insert.Bind(2, line.endedUtcMs);
    insert.Bind(3, ToUtf8(line.layout));
    insert.Bind(4, std::int64_t(line.entry));
    insert.Bind(5, ToUtf8(line.title));
    insert.Bind(6, std::int64_t(line.mode));
    insert.Bind(7, ToUtf8(line.text));
    if (line.result) {
        insert.Bind(8, std::int64_t(line.result->lineSpeed));
        insert.Bind(9, std::int64_t(line.result->averageSpeed));
        insert.Bind(10, std::int64_t(line.result->errors));
    }
    insert.BindBlob(11, PackKeys(line.keys));
    return insert.Step() == SQLITE_DONE;
}

bool HistoryStore::Read(const HistoryQuery& query, std::vector<RecordedLine>& lines) {
    lines.clear();
    const bool read = ReadEach(query, [&](RecordedLine& r) {
        lines.push_back(std::move(r));
        return true;
    });
    if (!read) lines.clear();
    return read;
}

bool HistoryStore::ReadEach(const HistoryQuery& query,
                            const std::function<bool(RecordedLine&)>& each, std::int64_t* total) {
    // The count and the rows are read in one transaction, so that they agree.
    const ReadScope scope(m_db);
    std::string where = " FROM lines WHERE ended_ms >= ?1";
    if (!query.layout.empty()) where += " AND layout = ?2";
    if (query.session != 0) where += " AND session = ?3";
    const auto bind = [&](SqliteStatement::Use& use) {
        use.Bind(1, query.sinceUtcMs);
        if (!query.layout.empty()) use.Bind(2, ToUtf8(query.layout));
        if (query.session != 0) use.Bind(3, query.session);
    };
    if (total) {
        SqliteStatement count(m_db, ("SELECT count(*)" + where).c_str(), SqliteStatement::Once);
        if (!count.Ok()) return false;
        SqliteStatement::Use counted(count);
        bind(counted);
        if (counted.Step() != SQLITE_ROW) return false;
        *total = counted.Int(0);
    }
    std::string sql = query.withKeys ? "SELECT id, session, ended_ms, layout, entry, title, mode,"
                                       " text, line_speed, average_speed, result_errors, keys"
                                     : "SELECT id, session, ended_ms, layout, entry, title, mode,"
                                       " text, line_speed, average_speed, result_errors, NULL";
    sql += where + " ORDER BY id";
    SqliteStatement select(m_db, sql.c_str(), SqliteStatement::Once);
    if (!select.Ok()) return false;
    SqliteStatement::Use row(select);
    bind(row);
    NameCache layouts, titles;
    std::vector<LoggedKey> keys;
    RecordedLine r;
    int rc;
    while ((rc = row.Step()) == SQLITE_ROW) {
        sqlite3_stmt* s = row.Handle();
        r.number = sqlite3_column_int64(s, 0);
        r.session = sqlite3_column_int64(s, 1);
        r.line.endedUtcMs = sqlite3_column_int64(s, 2);
        r.line.layout = layouts(row.TextView(3));
        r.line.entry = sqlite3_column_int(s, 4);
        r.line.title = titles(row.TextView(5));
        r.line.mode = LineMode(sqlite3_column_int(s, 6));
        r.line.text = FromUtf8(row.TextView(7));
        r.line.result = Result(row, 8);
        Keys(row, 11, keys);
        r.line.keys.clear();
        r.line.keys.reserve(keys.size());
        for (const LoggedKey& key : keys) r.line.keys.push_back(key.Typed());
        if (!each(r)) return false;
    }
    return rc == SQLITE_DONE;
}

std::string HistoryStore::SnapshotMark() {
    std::string mark;
    int rc;
    if (!QueryOneValue(m_db,
                       "SELECT coalesce(min(id), 0) || ',' || coalesce(max(id), 0) || ',' ||"
                       " coalesce((SELECT ended_ms || ',' || session FROM lines"
                       " WHERE id = (SELECT max(id) FROM lines)), '') FROM lines",
                       mark, rc))
        return {};
    return mark;
}

bool HistoryStore::ReadNewer(HistoryLog& log, std::size_t threads) {
    const ReadScope scope(m_db);
    if (!log.Lines().empty()) {
        SqliteStatement statement(m_db, "SELECT ended_ms, session FROM lines WHERE id = ?1",
                                  SqliteStatement::Once);
        if (!statement.Ok()) return false;
        SqliteStatement::Use last(statement);
        last.Bind(1, log.LastNumber());
        const int rc = last.Step();
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) return false;
        // Line numbers start again at 1 after a clear: the same number must be the same line.
        if (rc == SQLITE_DONE || last.Int(0) != log.Lines().back().endedUtcMs ||
            last.Int(1) != log.Lines().back().session)
            log.Clear();
    }
    std::string value;
    int rc;
    if (!QueryOneValue(m_db, "SELECT max(id) FROM lines", value, rc)) return false;
    const std::int64_t after = log.LastNumber();
    const std::int64_t upTo = std::atoll(value.c_str());
    if (upTo <= after) return true;
    const std::string mark = SnapshotMark();
    if (mark.empty()) return false;
    // Most of a reading is SQLite's: a large one is shared between connections of their own,
    // each reading a run of line numbers into a log of its own, joined in order at the end.
    if (threads == 0)
        threads = upTo - after < 20000
                      ? 1
                      : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    const auto each = std::int64_t((std::uint64_t(upTo - after) + threads - 1) / threads);
    std::vector<HistoryLog> parts(threads - 1);
    std::unique_ptr<bool[]> read(new bool[threads]());
    // A helper whose connection sees other lines than this one (another copy of the trainer
    // cleared the history and wrote anew in between) reads nothing: its part is read here.
    std::unique_ptr<bool[]> elsewhere(new bool[threads]());
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        helpers.emplace_back([&, t] {
            const std::int64_t from = after + std::int64_t(t) * each;
            if (from >= upTo) {
                read[t] = true;
                return;
            }
            Status status;
            std::string message;
            const std::unique_ptr<HistoryStore> reader = Open(m_path, status, message, true);
            if (!reader) return;
            const ReadScope helperScope(reader->m_db);
            if (reader->SnapshotMark() != mark) {
                elsewhere[t] = read[t] = true;
                return;
            }
            read[t] = ReadRange(reader->m_db, from, std::min(upTo, from + each), parts[t - 1]);
        });
    }
    read[0] = ReadRange(m_db, after, std::min(upTo, after + each), log);
    for (std::thread& helper : helpers) helper.join();
    // A part that failed ends the reading there: the log keeps every line before it.
    for (std::size_t t = 0; t < threads; ++t) {
        if (t > 0 && elsewhere[t]) {
            const std::int64_t from = after + std::int64_t(t) * each;
            read[t] = ReadRange(m_db, from, std::min(upTo, from + each), parts[t - 1]);
        }
        if (!read[t]) return false;
        if (t > 0 && !log.Append(parts[t - 1])) return false;
    }
    return true;
}
