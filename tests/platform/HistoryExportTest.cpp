/*
 * Checks the CSV export of the typing history at three depths: the functions that turn lines in
 * memory into text, the export called inside the test's own process, and the command line tool run
 * against a store in a temporary folder. The exact columns and rows are spelled out for the
 * in-memory functions; the other tests mostly compare with what LinesCsv and KeysCsv give for the
 * same lines, so a change of format shows first in the spelled-out rows. Every store is filled and
 * closed before an export reads it. The later tests look at the target itself: its mode, its type,
 * what is refused and what is left beside it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "history/HistoryCsv.h"
#include "history/HistoryExport.h"
#include "platform/sqlite/HistoryStore.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolRun.h"

namespace {

// The 123 ms are there to show that the export keeps milliseconds; a time on a full second would
// not tell.
constexpr std::int64_t kEnded = 1797000000123;  // 2026-12-11T14:40:00.123Z

// Written as .000Z, so the fraction has three digits even when it is zero. Only the lines file has
// a session column; the key rows go without it.
constexpr std::int64_t kSession = 1796990000000;  // 2026-12-11T11:53:20.000Z

// The number stands for the one a store would give. The tests use 7 and 9 so that a row numbered
// by it would show, as the exported rows must be 1 and 2.
RecordedLine Line(std::int64_t number, FinishedLine line) {
    RecordedLine r;
    r.number = number;
    r.session = kSession;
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
    // Three keys for two characters: the wrong x and the b that follows it both belong to position
    // 2. The time of the line is 300 + 100 = 400 ms, as the 900 ms before its first key are left
    // out.
    measured.keys = {{u'a', u'a', 900, true}, {u'b', u'x', 300, false}, {u'b', u'b', 100, true}};
    // 150 and 140 are the last two columns of the row. The lesson line below sets no result, and
    // its row ends in two empty fields instead.
    measured.result = LineResultFigures{150, 140, 1};
    FinishedLine lesson;
    lesson.endedUtcMs = kEnded + 60000;
    lesson.layout = u"2";
    lesson.entry = 0;
    lesson.title = u"Урок 1, \"дом\"";
    lesson.mode = LineMode::Sequential;
    // Seven characters: a, comma, quote, b, quote, line break and ж. The row says 7 although the
    // keys reach only the second, so the count comes from the text and not from what was typed.
    lesson.text = u"a,\"b\"\nж";
    lesson.keys = {{u'a', u'a', 500, true}, {u',', u'"', 200, false}, {u',', u',', 100, true}};
    return {Line(7, measured), Line(9, lesson)};
}

using Result = ToolResult;

Result RunTool(const TempDir& dir, std::vector<std::string> args) {
    // The leading :: picks the shared helper, which takes the program to run as its first
    // argument; this overload fills that in for the tests below.
    return ::RunTool(ORVANTA_HISTORY, dir, std::move(args));
}

}  // namespace

TEST(HistoryCsv, QuotesOnlyFieldsThatNeedIt) {
    struct Case {
        const char* field;
        const char* written;
    };
    // Two separate rules meet here. Quotes go round a field holding a comma, a quote, CR or LF,
    // with inner quotes doubled; an apostrophe goes before a field that starts with =, +, -, @,
    // tab or CR. The apostrophe ends up inside the quotes, as the \rx case shows, while a tab
    // calls for the apostrophe alone. Only the first character counts for it: a=b stays as it is.
    const Case cases[] = {
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\r", "\"cr\r\""},
        {" spaced ", " spaced "},
        {"\"", "\"\"\"\""},
        // What a spreadsheet would run as a formula is shown as text.
        {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},
        {"\rx", "\"'\rx\""},
        {"a=b", "a=b"},
        {"'quoted", "'quoted"},
    };
    for (const Case& c : cases) EXPECT_EQ(CsvField(c.field), c.written) << c.field;
}

TEST(HistoryCsv, OneRowALineAndOneRowAKeystroke) {
    // A wrong key has a row of its own at the position it was typed for, so position 2 comes twice
    // in each line: first with correct 0, then with 1.
    const std::vector<RecordedLine> lines = TwoLines();
    EXPECT_EQ(
        LinesCsv(lines),
        "line_no,session,ended_utc,layout,entry,title,mode,text,chars,errors,time_ms,line_speed,"
        "average_speed\r\n"
        "1,2026-12-11T11:53:20.000Z,2026-12-11T14:40:00.123Z,1,1,Lesson 2 - home row,measured,"
        "ab,2,1,400,150,140\r\n"
        "2,2026-12-11T11:53:20.000Z,2026-12-11T14:41:00.123Z,2,0,\"Урок 1, \"\"дом\"\"\","
        "sequential,\"a,\"\"b\"\"\nж\",7,1,300,,\r\n");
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
        // The block closes the store before the tool opens the same file. Append gets no number,
        // so the stored lines need not be 7 and 9; the comparison holds because line_no counts the
        // exported rows.
        HistoryStore::Status status;
        std::string message;
        auto store = HistoryStore::Open(history, status, message);
        ASSERT_NE(store, nullptr) << message;
        for (const RecordedLine& r : lines) ASSERT_TRUE(store->Append(r.line, r.session));
    }
    const Result out = RunTool(dir, {"export", "--history", history});
    EXPECT_EQ(out.code, 0) << out.err;
    EXPECT_EQ(out.out, LinesCsv(lines));
    const std::string file = dir.File("keys.csv");
    const Result keys = RunTool(dir, {"export", "--keys", file, "--history", history});
    EXPECT_EQ(keys.code, 0) << keys.err;
    // With a file named, the rows go there and standard output stays empty.
    EXPECT_EQ(keys.out, "");
    EXPECT_EQ(ReadFileBytes(file), KeysCsv(lines));
}

TEST(HistoryExportTool, NoHistoryIsTheHeaderAloneAndErrorsSaySo) {
    TempDir dir;
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // 0 for an export that was written, 1 when the history or the target fails, 2 when the
        // command line itself is wrong.
        int code;
        const char* out;
        // An empty string is found in any text, so the first case passes whatever standard error
        // holds.
        const char* err;  // a part of it
    };
    const std::string missing = dir.File("none/history.sqlite3");
    const std::string empty = dir.File("empty.sqlite3");
    {
        HistoryStore::Status status;
        std::string message;
        // Opening creates the file, and the store returned is gone again at the end of the
        // statement; what stays is a history with no lines.
        ASSERT_NE(HistoryStore::Open(empty, status, message), nullptr) << message;
    }
    const std::string junk = dir.Write("junk.sqlite3", std::string(4096, 'x'));
    const std::string folder = dir.File("folder");
    std::filesystem::create_directories(dir.Path() / "folder" / "inside");
    const Case cases[] = {
        {"an empty history",
         {"export", "--history", empty},
         0,
         "line_no,session,ended_utc,layout,entry,title,mode,text,chars,errors,time_ms,line_speed,"
         "average_speed\r\n",
         ""},
        {"no history file", {"export", "--history", missing}, 1, "", missing.c_str()},
        {"not a history", {"export", "--history", junk}, 1, "", "not a typing history"},
        {"unknown option", {"export", "--lines"}, 2, "", "unknown option --lines"},
        {"two files", {"export", "a.csv", "b.csv"}, 2, "", "only one FILE"},
        {"no command", {}, 2, "", "a command is needed"},
        {"folder as file", {"export", folder, "--history", empty}, 1, "", "cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = RunTool(dir, c.args);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

// One row a character typed: control characters by name, a character beyond the Basic
// Multilingual Plane (two UTF-16 units, two keys of the line) as one row with the time of both.
TEST(HistoryCsv, AKeystrokeIsOneCharacterTyped) {
    struct Case {
        const char* name;
        std::u16string text;
        std::vector<TypedKey> keys;
        // Positions count characters and not UTF-16 units: in a, smile, b the last letter is at 3,
        // although it is the fourth unit.
        const char* rows;    // position,expected,typed,interval_ms,correct; one a row
        // The first key's time is left out here too: the control keys give six times 10 = 60,
        // without the 300. A pair typed wrongly is one error, not two, and its time is the sum of
        // both halves, 40 + 0.
        const char* totals;  // chars,errors,time_ms of the lines file
    };
    // The two halves join as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The rows below expect its
    // four UTF-8 bytes, while a half without its partner is written by its code, as U+DE00.
    const char16_t hi = 0xD83D, lo = 0xDE00;  // U+1F600
    const std::u16string smile = {hi, lo};
    const Case cases[] = {
        {"control keys by name",
         u"ab",
         {{u'a', u'\b', 300, false},
          {u'a', 0x1B, 10, false},
          {u'a', u'\t', 10, false},
          {u'a', u'\r', 10, false},
          {u'a', 0x01, 10, false},
          {u'a', u'a', 10, true},
          {u'b', u'b', 10, true}},
         "1,a,Backspace,300,0 1,a,Esc,10,0 1,a,Tab,10,0 1,a,Enter,10,0 1,a,U+0001,10,0 "
         "1,a,a,10,1 2,b,b,10,1",
         "2,5,60"},
        {"a spreadsheet's operators as text",
         u"=-",
         {{u'=', u'=', 300, true}, {u'-', u'+', 20, false}, {u'-', u'-', 30, true}},
         "1,'=,'=,300,1 2,'-,'+,20,0 2,'-,'-,30,1",
         "2,1,50"},
        {"beyond the plane, typed right",
         u"a" + smile + u"b",
         {{u'a', u'a', 300, true}, {hi, hi, 40, true}, {lo, lo, 0, true}, {u'b', u'b', 50, true}},
         "1,a,a,300,1 2,\xF0\x9F\x98\x80,\xF0\x9F\x98\x80,40,1 3,b,b,50,1",
         "3,0,90"},
        {"beyond the plane, typed where a letter was expected",
         u"ab",
         {{u'a', u'a', 300, true},
          {u'b', hi, 40, false},
          {u'b', lo, 0, false},
          {u'b', u'b', 50, true}},
         "1,a,a,300,1 2,b,\xF0\x9F\x98\x80,40,0 2,b,b,50,1",
         "2,1,90"},
        {"a letter typed where one beyond the plane was expected",
         smile,
         {{hi, u'x', 300, false}, {hi, hi, 40, true}, {lo, lo, 0, true}},
         "1,\xF0\x9F\x98\x80,x,300,0 1,\xF0\x9F\x98\x80,\xF0\x9F\x98\x80,40,1",
         "1,1,40"},
        {"half a pair alone",
         u"a",
         {{u'a', lo, 300, false}, {u'a', u'a', 20, true}},
         "1,a,U+DE00,300,0 1,a,a,20,1",
         "1,1,20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entry and result are left unset, which gives the 0 after the layout in every row and the
        // two empty speed fields at the end of the line row.
        RecordedLine r;
        r.session = kSession;
        r.line.endedUtcMs = kEnded;
        r.line.layout = u"1";
        r.line.text = c.text;
        r.line.keys = c.keys;
        std::string rows;
        // The 4 is the line number to write, passed in by the caller; it is the last field of the
        // front that is cut off below.
        AppendKeyRows(rows, r, 4);
        std::string shown;
        const std::string front = "2026-12-11T14:40:00.123Z,1,0,4,";
        // Each row must begin with the same four fields; they are checked, cut off, and the rest
        // joined with spaces to compare with the case. Searching for CR LF finds the row ends
        // because a typed Enter is written by name.
        for (std::size_t at = 0; at < rows.size();) {
            const std::size_t end = rows.find("\r\n", at);
            ASSERT_NE(end, std::string::npos);
            ASSERT_EQ(rows.compare(at, front.size(), front), 0) << rows;
            if (!shown.empty()) shown += ' ';
            shown += rows.substr(at + front.size(), end - at - front.size());
            at = end + 2;
        }
        EXPECT_EQ(shown, c.rows);
        std::string line;
        AppendLineRow(line, r, 4);
        // The comma in front makes the match begin at a whole field, so that 2,5,60 cannot be
        // found within 12,5,60. The two commas after it are the empty speeds.
        EXPECT_NE(line.find(std::string(",") + c.totals + ",,\r\n"), std::string::npos) << line;
    }
}

namespace {

// A store holding the two lines, closed again when the constructor ends, so the exports find a
// file nobody has open. The order of the members matters: path is made from dir.
struct StoredHistory {
    TempDir dir;
    std::string path = dir.File("history.sqlite3");
    std::vector<RecordedLine> lines = TwoLines();
    StoredHistory() {
        HistoryStore::Status status;
        std::string message;
        auto store = HistoryStore::Open(path, status, message);
        // An ASSERT returns from its function and cannot be used in a constructor, hence the
        // EXPECT followed by a return.
        EXPECT_NE(store, nullptr) << message;
        if (!store) return;
        for (const RecordedLine& r : lines) EXPECT_TRUE(store->Append(r.line, r.session));
    }
    Result Export(std::vector<std::string> args) const {
        args.insert(args.begin(), "export");
        args.insert(args.end(), {"--history", path});
        return RunTool(dir, std::move(args));
    }
};

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    // lstat does not follow a link, so a link shows as a link and not as what it points to. A
    // missing path gives 0, which is no file type and fails the checks of one.
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order; sorted, the names can be compared with a list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(HistoryExportTool, AByteOrderMarkOnlyWhenAsked) {
    const StoredHistory h;
    const Result plain = h.Export({});
    const Result marked = h.Export({"--bom"});
    EXPECT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(plain.out, LinesCsv(h.lines));
    EXPECT_EQ(marked.code, 0) << marked.err;
    EXPECT_EQ(marked.out, std::string(kUtf8Bom) + LinesCsv(h.lines));
}

// The target is replaced only when it is a regular file that is not a database, by a new file
// of its mode; a stream is written to as it is; nothing else is touched.
TEST(HistoryExportTool, WritesOnlyWhatItMayAndAsItShould) {
    const StoredHistory h;
    const std::string csv = LinesCsv(h.lines);
    // Starts as an empty file, which opening turns into a history; it serves below as a database
    // that is not the one being exported.
    const std::string hive = h.dir.Write("sub/registry.sqlite3", "");
    {
        HistoryStore::Status status;
        std::string message;
        ASSERT_NE(HistoryStore::Open(hive, status, message), nullptr) << message;
    }
    const std::string hiveBytes = ReadFileBytes(hive);
    const std::string historyBytes = ReadFileBytes(h.path);

    // A new file is the owner's alone; a file there keeps its mode.
    ::umask(022);
    // The tool inherits the umask. With 022 a file created in the ordinary way would be 0644, so
    // 0600 shows that the mode is chosen by the export.
    const std::string fresh = h.dir.File("sub/new.csv");
    Result r = h.Export({fresh});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadFileBytes(fresh), csv);
    EXPECT_EQ(ModeOf(fresh) & 07777, 0600u);
    // 0664 is the telling one: created under the umask 022 it would come out as 0644, so keeping
    // it takes setting the mode explicitly.
    for (mode_t mode : {0600u, 0640u, 0664u}) {
        const std::string there = h.dir.Write("sub/there.csv", "old");
        ASSERT_EQ(::chmod(there.c_str(), mode), 0);
        r = h.Export({there});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(ReadFileBytes(there), csv);
        EXPECT_EQ(ModeOf(there) & 07777, mode);
        EXPECT_TRUE(S_ISREG(ModeOf(there)));
    }

    // Refused, and left as they were.
    const std::string aside = h.dir.Write("aside.txt", "mine");
    const std::string link = h.dir.File("sub/link.csv");
    std::filesystem::create_symlink(aside, link);
    const std::string dangling = h.dir.File("sub/dangling.csv");
    std::filesystem::create_symlink(h.dir.File("sub/nowhere.txt"), dangling);
    const std::string hardLink = h.dir.File("sub/hard.csv");
    // The same file under a second path: comparing paths would not recognise it as the history.
    std::filesystem::create_hard_link(h.path, hardLink);
    struct Refusal {
        const char* name;
        std::string target;
        const char* said;
    };
    const Refusal refusals[] = {
        {"the history itself", h.path, "the typing history or another database"},
        {"the history under another name", hardLink, "the typing history or another database"},
        {"another database", hive, "the typing history or another database"},
        {"a link to a file", link, "not a regular file"},
        {"a dangling link", dangling, "not a regular file"},
    };
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.name);
        r = h.Export({"--keys", c.target});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.target + ": cannot be written: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    }
    EXPECT_EQ(ReadFileBytes(h.path), historyBytes);
    EXPECT_EQ(ReadFileBytes(hive), hiveBytes);
    EXPECT_EQ(ReadFileBytes(aside), "mine");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // Writing through the dangling link would have created this file.
    EXPECT_FALSE(std::filesystem::exists(h.dir.File("sub/nowhere.txt")));
    // Nothing was left behind on the way: no temporary file.
    EXPECT_EQ(Entries(h.dir.Path() / "sub"),
              (std::vector<std::string>{"dangling.csv", "hard.csv", "link.csv", "new.csv",
                                        "registry.sqlite3", "there.csv"}));

    // Standard output by its name.
    r = h.Export({"/dev/stdout"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, csv);

    // A named pipe, and a link to one, are written to and stay what they are.
    const std::string fifo = h.dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string toFifo = h.dir.File("to-pipe.csv");
    std::filesystem::create_symlink(fifo, toFifo);
    for (const std::string& target : {fifo, toFifo}) {
        SCOPED_TRACE(target);
        std::string read;
        // Opening a pipe waits for the other end, so the reading needs a thread of its own while
        // the tool writes. It ends when the tool closes the pipe, and the join must come before
        // `read` is looked at.
        std::thread reader([&] { read = ReadFileBytes(fifo); });
        r = h.Export({target});
        reader.join();
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(read, csv);
        EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(toFifo));
}

// What was planted at the names the export once wrote through (FILE.tmp-PID) stays as it was:
// the temporary file is a new one of a name nobody knows beforehand.
TEST(HistoryExportTarget, NothingPlantedBesideTheTargetIsFollowedOrWaitedOn) {
    const StoredHistory h;
    const std::string out = h.dir.File("out.csv");
    // The name carries this process's number, which is why the export is called directly here: the
    // tool would run under another one.
    const std::string planted = out + ".tmp-" + std::to_string(::getpid());
    const std::string victim = h.dir.Write("victim.txt", "precious");
    struct Case {
        const char* name;
        bool fifo;
    };
    for (const Case& c : {Case{"a link", false}, Case{"a named pipe", true}}) {
        SCOPED_TRACE(c.name);
        if (c.fifo)
            ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink(victim, planted);
        // true asks for the key rows, as the comparison below shows. Following the link would
        // overwrite victim.txt, and opening the pipe to write would wait for a reader that never
        // comes. In the second round out.csv is already there and is replaced.
        const ExportOutcome outcome = ExportHistoryCsv(h.path, {{out, true}}, {});
        EXPECT_EQ(outcome.result, ExportOutcome::Result::Written) << outcome.failure.why;
        EXPECT_EQ(ReadFileBytes(out), KeysCsv(h.lines));
        EXPECT_TRUE(S_ISREG(ModeOf(out)));
        EXPECT_EQ(ReadFileBytes(victim), "precious");
        EXPECT_TRUE(c.fifo ? S_ISFIFO(ModeOf(planted)) : S_ISLNK(ModeOf(planted)));
        // Removes the link and not the file it points to, and frees the name for the next round.
        std::filesystem::remove(planted);
    }

    // Until it is committed, the temporary is a regular file of the owner's alone beside the
    // target; without a commit it goes.
    ExportFailure failure;
    {
        const auto target = ExportTarget::Open(out, h.path, failure);
        ASSERT_NE(target, nullptr) << failure.why;
        ASSERT_TRUE(target->Write("new"));
        // Finish alone does not put the file in place: the temporary is still there afterwards,
        // and goes when the target is destroyed at the end of the block.
        ASSERT_TRUE(target->Finish());
        std::vector<std::string> names = Entries(h.dir.Path());
        // Keeps the names that begin with .out.csv. and drops the rest, so exactly one temporary
        // must remain.
        std::erase_if(names, [](const std::string& n) { return n.rfind(".out.csv.", 0) != 0; });
        ASSERT_EQ(names.size(), 1u);
        // The whole mode is compared, type and permissions together.
        EXPECT_EQ(ModeOf(h.dir.File(names[0])), S_IFREG | 0600u);
    }
    // Still the rows of the loop above and not "new", since nothing was committed.
    EXPECT_EQ(ReadFileBytes(out), KeysCsv(h.lines));
    for (const std::string& name : Entries(h.dir.Path())) EXPECT_NE(name[0], '.') << name;
}

// A history that is not there, or cannot be opened, is said in the store's words, as every
// problem of a store is.
TEST(HistoryExport, AHistoryThatDoesNotOpenSaysWhyInTheStoresWords) {
    TempDir dir;
    const std::string missing = dir.File("none/history.sqlite3");
    const std::string out = dir.File("out.csv");
    const std::string foreign = dir.Write("foreign.sqlite3", std::string(4096, 'x'));
    // A missing file and a file that is no history are told apart by the result as well as by the
    // words, so a caller need not read the text.
    const struct {
        std::string history;
        ExportOutcome::Result result;
        std::string said;
    } cases[] = {
        {missing, ExportOutcome::Result::NoHistory, missing + ": cannot open the history file"},
        {foreign, ExportOutcome::Result::NotOpened,
         foreign + ": the history file is not a typing history"},
    };
    for (const auto& c : cases) {
        const ExportOutcome outcome = ExportHistoryCsv(c.history, {{out, false}}, {});
        EXPECT_EQ(outcome.result, c.result) << c.history;
        EXPECT_EQ(ProblemText(outcome.problem), c.said);
    }
}
