// Any bytes as the typing history's file, as a damaged disk, a copy that stopped half-way or
// another program may leave it. F5's reader opens it first; then the recorder's start opens it
// (setting an unreadable file aside for a new history), lines are written, and read back whole
// and into the window's log. What was written must read back as it was, the log must hold what
// the whole reading holds, and afterwards SQLite's own full check must pass on the file and every
// line have its number.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/sqlite/HistoryStore.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Three lines as the engine hands them over, one of them measured with its result.
std::vector<FinishedLine> Lines() {
    std::vector<FinishedLine> lines;
    for (int i = 0; i < 3; ++i) {
        FinishedLine line;
        line.endedUtcMs = 1797000000000 + i * 1000;
        line.layout = u"1";
        line.entry = 7 + i;
        line.title = u"Lesson";
        line.mode = i == 2 ? LineMode::Measured : LineMode::Sequential;
        line.text = u"fuzz";
        line.keys = {{u'f', u'f', 300, true}, {u'u', u'x', 120, false}, {u'u', u'u', 90, true}};
        if (i == 2) line.result = LineResultFigures{120, 110, 1};
        lines.push_back(line);
    }
    return lines;
}

std::string OneValue(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string value = "<" + std::string(sqlite3_errmsg(db)) + ">";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* p = sqlite3_column_text(stmt, 0);
        value = p ? reinterpret_cast<const char*>(p) : "";
    }
    sqlite3_finalize(stmt);
    return value;
}

// The file as SQLite sees it, past the history's own code.
void CheckFile(const std::string& path) {
    sqlite3* db = nullptr;
    if (OpenSqliteFile(path, SQLITE_OPEN_READONLY, db) != SQLITE_OK)
        Fail("the written history does not open");
    const std::string check = OneValue(db, "PRAGMA integrity_check");
    if (check != "ok") Fail("the written history fails the integrity check: " + check);
    const std::string unnumbered = OneValue(db, "SELECT count(*) FROM lines WHERE id IS NULL");
    if (unnumbered != "0") Fail("lines without a number: " + unnumbered);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = ScratchPath("data");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    const std::string path = folder + "/history.sqlite3";
    WriteFileBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));

    {
        // F5 before anything was written: whatever it reads, it must not fail on the way.
        HistoryStore::Status status;
        std::string message;
        if (auto reader = HistoryStore::Open(path, status, message, true)) {
            std::vector<RecordedLine> read;
            HistoryLog log;
            reader->Read({}, read);
            reader->ReadNewer(log, 1);
        } else {
            Check(!message.empty(), "a reader that did not open says nothing");
        }
    }

    HistoryStore::Start start = HistoryStore::OpenOrSetAside(path, 0);
    // A newer version's history is left alone and nothing is written.
    if (!start.store) return 0;
    const std::vector<FinishedLine> lines = Lines();
    for (const FinishedLine& line : lines)
        if (!start.store->Append(line, 42)) Fail("a line was not written");

    std::vector<RecordedLine> read;
    if (!start.store->Read({}, read)) Fail("the history does not read back");
    Check(read.size() >= lines.size(), "lines written are missing");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const RecordedLine& r = read[read.size() - lines.size() + i];
        Check(r.line == lines[i] && r.session == 42, "a line reads back other than written");
    }
    HistoryLog log;
    if (!start.store->ReadNewer(log, 1)) Fail("the history does not read into the log");
    Check(log.Lines().size() == read.size(), "the log holds other lines than the reading");
    start.store.reset();
    CheckFile(path);
    return 0;
}
