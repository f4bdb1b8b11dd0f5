/*
 * Checks the CSV export of typed lines at two levels. The formatting functions are first compared
 * with literal text, which pins down the format. Then the command-line tool is run on a history
 * file filled through HistoryStore, and its output must equal what those functions give for the
 * same lines from TwoLines. The last test goes through exit codes: 0 for success, 1 for a file
 * that cannot be used, 2 for a wrong command line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sqlite/HistoryStore.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolRun.h"
#include "tools/orvanta-history/HistoryCsv.h"

namespace {

constexpr std::int64_t kEnded = 1797000000123;  // 2026-12-11T14:40:00.123Z

RecordedLine Line(std::int64_t number, FinishedLine line) {
    RecordedLine r;
    r.number = number;
    r.line = std::move(line);
    return r;
}

// A measured line with a wrong key, and a lesson line whose text needs quoting.
std::vector<RecordedLine> TwoLines() {
    FinishedLine measured;
    measured.endedUtcMs = kEnded;
    measured.layout = u"1";
    measured.entry = 1;
    measured.title = u"Lesson 2 - home row";
    measured.mode = LineMode::Measured;
    measured.text = u"ab";
    // Three keys for two characters, since x is typed for b first. The expected time_ms is 400,
    // that is 300 + 100: the first key's 900 is left out, while the wrong key's interval counts.
    measured.keys = {{u'a', u'a', 900, true}, {u'b', u'x', 300, false}, {u'b', u'b', 100, true}};
    // The lesson line below sets no result, so its two speed columns come out empty.
    measured.result = LineResultFigures{150, 140, 1};
    FinishedLine lesson;
    lesson.endedUtcMs = kEnded + 60000;
    lesson.layout = u"2";
    lesson.entry = 0;
    lesson.title = u"Урок 1, \"дом\"";
    lesson.mode = LineMode::Sequential;
    lesson.text = u"a,\"b\"\nж";
    lesson.keys = {{u'a', u'a', 500, true}, {u',', u'"', 200, false}, {u',', u',', 100, true}};
    return {Line(7, measured), Line(9, lesson)};
}

using Result = ToolResult;

// The leading :: names the global RunTool of the test support, which takes the program as its
// first argument; this one fills it in.
Result RunTool(const TempDir& dir, std::vector<std::string> args) {
    return ::RunTool(ORVANTA_HISTORY, dir, std::move(args));
}

}  // namespace

TEST(HistoryCsv, QuotesOnlyFieldsThatNeedIt) {
    struct Case {
        const char* field;
        const char* written;
    };
    // A line break, a comma or a quote brings quotes, outer spaces do not. Inner quotes are
    // doubled, so a lone quote becomes four characters.
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" spaced ", " spaced "},
        {"\"", "\"\"\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvField(c.field), c.written) << c.field;
}

// A wrong key does not move the position on: x and the b after it both stand at position 2.
TEST(HistoryCsv, OneRowALineAndOneRowAKeystroke) {
    const std::vector<RecordedLine> lines = TwoLines();
    // Rows end in CR LF, the last one too, while the break inside the lesson's text stays a bare
    // LF within quotes.
    EXPECT_EQ(
        LinesCsv(lines),
        "ended_utc,layout,entry,title,mode,text,chars,errors,time_ms,line_speed,average_speed\r\n"
        "2026-12-11T14:40:00.123Z,1,1,Lesson 2 - home row,measured,ab,2,1,400,150,140\r\n"
        "2026-12-11T14:41:00.123Z,2,0,\"Урок 1, \"\"дом\"\"\",sequential,"
        "\"a,\"\"b\"\"\nж\",7,1,300,,\r\n");
    // line_no counts the lines exported, whatever their numbers in the store.
    EXPECT_EQ(KeysCsv(lines),
              "ended_utc,layout,entry,line_no,position,expected,typed,interval_ms,correct\r\n"
              "2026-12-11T14:40:00.123Z,1,1,1,1,a,a,900,1\r\n"
              "2026-12-11T14:40:00.123Z,1,1,1,2,b,x,300,0\r\n"
              "2026-12-11T14:40:00.123Z,1,1,1,2,b,b,100,1\r\n"
              "2026-12-11T14:41:00.123Z,2,0,2,1,a,a,500,1\r\n"
              "2026-12-11T14:41:00.123Z,2,0,2,2,\",\",\"\"\"\",200,0\r\n"
              "2026-12-11T14:41:00.123Z,2,0,2,2,\",\",\",\",100,1\r\n");
}

TEST(HistoryExportTool, WritesTheStoredHistoryToAFileOrStandardOutput) {
    TempDir dir;
    const std::string history = dir.File("history.sqlite3");
    const std::vector<RecordedLine> lines = TwoLines();
    {
        // The inner scope closes the store before the tool opens the same file.
        HistoryStore::Status status;
        std::string message;
        auto store = HistoryStore::Open(history, status, message);
        ASSERT_NE(store, nullptr) << message;
        // Only the line is handed over, not its number: the store gives its own, so 7 and 9 are
        // not kept.
        for (const RecordedLine& r : lines) ASSERT_TRUE(store->Append(r.line, 1));
    }
    const Result out = RunTool(dir, {"export", "--history", history});
    EXPECT_EQ(out.code, 0) << out.err;
    EXPECT_EQ(out.out, LinesCsv(lines));
    const std::string file = dir.File("keys.csv");
    const Result keys = RunTool(dir, {"export", "--keys", file, "--history", history});
    EXPECT_EQ(keys.code, 0) << keys.err;
    EXPECT_EQ(keys.out, "");
    EXPECT_EQ(ReadFileBytes(file), KeysCsv(lines));
}

TEST(HistoryExportTool, NoHistoryIsTheHeaderAloneAndErrorsSaySo) {
    TempDir dir;
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* out;
        const char* err;  // a part of it
    };
    const std::string missing = dir.File("none/history.sqlite3");
    const std::string junk = dir.Write("junk.sqlite3", std::string(4096, 'x'));
    const std::string folder = dir.File("folder");
    // An empty folder could be removed to make way for the file; one with something inside cannot,
    // so the write must fail.
    std::filesystem::create_directories(dir.Path() / "folder" / "inside");
    const Case cases[] = {
        {"no history yet",
         {"export", "--history", missing},
         0,
         "ended_utc,layout,entry,title,mode,text,chars,errors,time_ms,line_speed,average_speed\r\n",
         ""},
        {"not a history", {"export", "--history", junk}, 1, "", "not a typing history"},
        {"unknown option", {"export", "--lines"}, 2, "", "unknown option --lines"},
        {"two files", {"export", "a.csv", "b.csv"}, 2, "", "only one FILE"},
        {"no command", {}, 2, "", "a command is needed"},
        {"folder as file", {"export", folder, "--history", missing}, 1, "", "cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = RunTool(dir, c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(r.out, c.out);
        // An empty err is found at 0, so that case rests on the exit code and the output.
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}
