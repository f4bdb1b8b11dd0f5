#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/sqlite/HistoryRecorder.h"
#include "platform/sqlite/HistoryStore.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "tests/support/HistoryGen.h"
#include "tests/support/RecordingLineHistory.h"
#include "tests/support/RunAsNobody.h"
#include "tests/support/StoreFiles.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// In milliseconds, as endedUtcMs is: 24 * 60 * 60 * 1000.
constexpr std::int64_t kDay = 86400000;
constexpr std::int64_t kStart = 1797000000000;  // 2026-12-11

// The default query sets no filter. A failed reading is reported here, but whatever lines it had
// gathered are still returned.
std::vector<RecordedLine> ReadAll(HistoryStore& store, const HistoryQuery& query = {}) {
    std::vector<RecordedLine> lines;
    EXPECT_TRUE(store.Read(query, lines));
    return lines;
}

// One text line for each typed line, so that a mismatch is shown by gtest as readable text. Number
// and session are left out, which lets stored lines be compared with generated ones through the
// overload below.
std::string Texts(const std::vector<RecordedLine>& lines) {
    std::string text;
    for (const RecordedLine& r : lines) text += LineText(r.line) + '\n';
    return text;
}

std::string Texts(const std::vector<FinishedLine>& lines) {
    std::string text;
    for (const FinishedLine& line : lines) text += LineText(line) + '\n';
    return text;
}

// The ASSERT leaves only this helper, not the test that called it. The length is passed on, so
// zero bytes inside the data are written too.
void WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void Sql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

TEST(HistoryStore, KeepsEveryLineAndKeyAsHandedOver) {
    TempDir dir;
    const std::string path = dir.File("data/orvanta-tavrin/history.sqlite3");
    std::vector<FinishedLine> lines = GenerateLines(11, 300, kStart, kDay / 10);
    // What the generator does not make: characters outside the keyboard, a surrogate pair typed
    // as two keys, a control key typed, an interval past what 31 bits hold is kept at the most.
    FinishedLine odd;
    // The 300 generated lines, a tenth of a day apart, end before day 30, so this one is the last
    // in time as well as in order.
    odd.endedUtcMs = kStart + 31 * kDay;
    odd.layout = u"2";
    odd.entry = 39;
    odd.title = u"Тест 575";
    odd.mode = LineMode::Measured;
    odd.text = u"ж, \"x\"\n\U0001F600";
    odd.keys = {{u'ж', u'ж', 4000, true}, {u',', u'\b', 120, false}, {u',', u',', 130, true}};
    odd.result = LineResultFigures{0, 575, 1};
    lines.push_back(odd);
    {
        // The scope ends the writing connection, so the lines below are read by a new one from the
        // file.
        auto store = OpenStore(path);
        ASSERT_NE(store, nullptr);
        for (const FinishedLine& line : lines) ASSERT_TRUE(store->Append(line, 7));
    }
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    const std::vector<RecordedLine> read = ReadAll(*store);
    ASSERT_EQ(read.size(), lines.size());
    // The texts come first for a readable difference; the loop then compares the whole lines, the
    // numbers, which count from 1 in a new file, and the session given to Append.
    EXPECT_EQ(Texts(read), Texts(lines));
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].line, lines[i]) << i;
        EXPECT_EQ(read[i].number, std::int64_t(i) + 1);
        EXPECT_EQ(read[i].session, 7);
    }
}

TEST(HistoryStore, ReadsTheLinesAskedFor) {
    TempDir dir;
    auto store = OpenStore(dir.File("history.sqlite3"));
    ASSERT_NE(store, nullptr);
    // One line a day, so that line i belongs to day i and the cases can be stated by index.
    const std::vector<FinishedLine> lines = GenerateLines(5, 40, kStart, kDay);
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_TRUE(store->Append(lines[i], i < 30 ? 100 : 200));
    const auto count = [&](const std::function<bool(std::size_t)>& wanted) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) n += wanted(i) ? 1 : 0;
        return n;
    };
    struct Case {
        const char* name;
        HistoryQuery query;
        std::function<bool(std::size_t)> wanted;
    };
    const Case cases[] = {
        {"all", {}, [](std::size_t) { return true; }},
        {"layout 0", {u"0"}, [&](std::size_t i) { return lines[i].layout == u"0"; }},
        {"last 7 days", {u"", kStart + 33 * kDay}, [](std::size_t i) { return i >= 33; }},
        {"a session", {u"", INT64_MIN, 200}, [](std::size_t i) { return i >= 30; }},
        {"layout 1 in a session since day 35",
         {u"1", kStart + 35 * kDay, 200},
         [&](std::size_t i) { return i >= 35 && lines[i].layout == u"1"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RecordedLine> read = ReadAll(*store, c.query);
        // The right count and every line being a wanted one together mean that none is missing or
        // too many. Numbers start at 1, hence the index number - 1.
        EXPECT_EQ(read.size(), count(c.wanted));
        for (const RecordedLine& r : read) EXPECT_TRUE(c.wanted(std::size_t(r.number - 1)));
    }
    // Without keys the rest of the line is still filled in, the text included.
    HistoryQuery noKeys;
    noKeys.withKeys = false;
    const std::vector<RecordedLine> bare = ReadAll(*store, noKeys);
    ASSERT_EQ(bare.size(), lines.size());
    EXPECT_TRUE(bare[0].line.keys.empty());
    EXPECT_EQ(bare[0].line.text, lines[0].text);
}

// A child writes lines as fast as it can and says after each which one is in; it is killed in
// the middle of writing. Every line it reported, and any it wrote after, must be whole.
TEST(HistoryStore, AKilledWriterLeavesEveryEarlierLineWhole) {
    TempDir dir;
    const std::string path = dir.File("history.sqlite3");
    const std::vector<FinishedLine> lines = GenerateLines(23, 5000, kStart, 1000);
    // Creates the file and closes it again at the end of this statement. An SQLite connection must
    // not be carried across a fork, so the child opens its own.
    ASSERT_NE(OpenStore(path), nullptr);
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves by _exit, so that destructors and exit handlers copied from the parent do
    // not run twice. It uses no assertions; a failure shows in the parent as too few bytes.
    if (child == 0) {
        ::close(pipe[0]);
        HistoryStore::Status status;
        std::string message;
        auto store = HistoryStore::Open(path, status, message);
        for (std::size_t i = 0; store && i < lines.size(); ++i) {
            // The byte is sent only after Append has succeeded, so each byte the parent counts
            // stands for a line that must survive the kill.
            if (!store->Append(lines[i], 1)) break;
            const char byte = 1;
            if (::write(pipe[1], &byte, 1) != 1) break;
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    // With the parent's writing end closed, read returns 0 once the child is gone. A child that
    // fails early thus ends the loop instead of leaving the parent waiting.
    int reported = 0;
    char byte;
    while (reported < 200 && ::read(pipe[0], &byte, 1) == 1) ++reported;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipe[0]);
    // Had the child written all 5000 lines and left by itself, nothing would have been interrupted
    // and the test would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";
    ASSERT_EQ(reported, 200);

    HistoryStore::Start start = HistoryStore::OpenOrSetAside(path, Moment());
    ASSERT_NE(start.store, nullptr) << start.message;
    // An interrupted write must not count as damage: the file stays in place and is opened as it
    // is.
    EXPECT_EQ(start.keptAs, "");
    const std::vector<RecordedLine> read = ReadAll(*start.store);
    // At least, not exactly: the child may have stored more lines between its 200th byte and the
    // kill. Those must be whole too, so the loop goes over everything read.
    ASSERT_GE(read.size(), std::size_t(reported));
    for (std::size_t i = 0; i < read.size(); ++i) ASSERT_EQ(read[i].line, lines[i]) << i;
}

TEST(HistoryStore, AnUnreadableFileIsSetAsideAndANewHistoryStarted) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        HistoryStore::Status found;
        bool keptAside;
    };
    const auto ours = [](const std::string& p, int lines) {
        auto store = OpenStore(p);
        ASSERT_NE(store, nullptr);
        for (const FinishedLine& line : GenerateLines(3, lines, kStart, 1000))
            ASSERT_TRUE(store->Append(line, 1));
    };
    const Case cases[] = {
        {"random bytes",
         [](const std::string& p) {
             std::mt19937 random(7);
             std::string bytes(5000, '\0');
             for (char& c : bytes) c = char(random());
             WriteBytes(p, bytes);
             WriteBytes(p + "-wal", "leftover journal");
         },
         HistoryStore::Status::Foreign, true},
        {"another program's database",
         [](const std::string& p) {
             Sql(p, "CREATE TABLE notes(t TEXT); INSERT INTO notes VALUES('x')");
         },
         HistoryStore::Status::Foreign, true},
        {"a history cut off in the middle",
         [&](const std::string& p) {
             ours(p, 400);
             fs::resize_file(p, fs::file_size(p) / 2);
         },
         HistoryStore::Status::Damaged, true},
        {"a newer version's history is left alone",
         [&](const std::string& p) {
             ours(p, 3);
             Sql(p, "PRAGMA user_version=9");
         },
         HistoryStore::Status::Newer, false},
        {"an empty file is a new history", [](const std::string& p) { WriteBytes(p, ""); },
         HistoryStore::Status::Ok, false},
        {"a sound history", [&](const std::string& p) { ours(p, 3); }, HistoryStore::Status::Ok,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("history.sqlite3");
        c.make(path);
        const std::string before = ReadFileBytes(path);
        HistoryStore::Start start = HistoryStore::OpenOrSetAside(path, Moment());
        EXPECT_EQ(start.status, c.found) << start.message;
        if (c.keptAside) {
            EXPECT_EQ(start.keptAs, path + kMomentStamp);
            EXPECT_EQ(ReadFileBytes(start.keptAs), before);
            EXPECT_NE(
                start.message.find("kept as " + path + kMomentStamp + " and a new one was started"),
                std::string::npos)
                << start.message;
            ASSERT_NE(start.store, nullptr);
            EXPECT_TRUE(ReadAll(*start.store).empty());
            EXPECT_TRUE(start.store->Append(GenerateLines(1, 1, kStart, 0)[0], 1));
            start.store.reset();
            HistoryStore::Start next = HistoryStore::OpenOrSetAside(path, Moment());
            ASSERT_NE(next.store, nullptr) << next.message;
            EXPECT_EQ(next.message, "");
            EXPECT_EQ(ReadAll(*next.store).size(), 1u);
        } else if (c.found == HistoryStore::Status::Ok) {
            ASSERT_NE(start.store, nullptr) << start.message;
            EXPECT_EQ(start.keptAs, "");
            EXPECT_EQ(start.message, "");
        } else {
            EXPECT_EQ(start.store, nullptr);
            EXPECT_EQ(start.keptAs, "");
            EXPECT_NE(start.message.find("newer version"), std::string::npos) << start.message;
            EXPECT_EQ(ReadFileBytes(path), before);
        }
    }
}

TEST(HistoryStore, ClearEmptiesTheFile) {
    TempDir dir;
    const std::string path = dir.File("history.sqlite3");
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    for (const FinishedLine& line : GenerateLines(9, 2000, kStart, 1000))
        ASSERT_TRUE(store->Append(line, 1));
    // Deleting rows in SQLite only marks pages as free, so the size is what tells whether the file
    // was really shrunk.
    const auto full = fs::file_size(path);
    ASSERT_TRUE(store->Clear());
    EXPECT_TRUE(ReadAll(*store).empty());
    EXPECT_LT(fs::file_size(path), full / 10);
    EXPECT_TRUE(store->Append(GenerateLines(1, 1, kStart, 0)[0], 1));
    EXPECT_EQ(ReadAll(*store).size(), 1u);
}

// A cleared history keeps none of what was typed, neither in the file's free pages nor in its
// journal; while another connection's reading keeps the journal's old pages, clearing says it
// failed rather than report an empty history.
TEST(HistoryStore, ClearLeavesNoTypedTextInTheFileOrItsJournal) {
    TempDir dir;
    const std::string path = dir.File("history.sqlite3");
    auto store = OpenStore(path);
    ASSERT_NE(store, nullptr);
    const std::string marker = "quizzical-zephyr-marker";
    for (FinishedLine line : GenerateLines(3, 300, kStart, 1000)) {
        line.text = u"quizzical-zephyr-marker " + line.text;
        ASSERT_TRUE(store->Append(line, 1));
    }
    const auto holds = [&](const std::string& file) {
        return fs::exists(file) && ReadFileBytes(file).find(marker) != std::string::npos;
    };
    ASSERT_TRUE(holds(path) || holds(path + "-wal"));

    sqlite3* reading = nullptr;
    ASSERT_EQ(OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reading), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(reading, "BEGIN; SELECT count(*) FROM lines;", nullptr, nullptr, nullptr),
        SQLITE_OK);
    EXPECT_FALSE(store->Clear());
    sqlite3_exec(reading, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reading);

    ASSERT_TRUE(store->Clear());
    EXPECT_FALSE(holds(path));
    EXPECT_FALSE(holds(path + "-wal"));
    EXPECT_TRUE(ReadAll(*store).empty());
}

TEST(HistoryStore, AFolderThatCannotBeWrittenMeansNoHistoryAndNoFault) {
    TempDir dir;
    const fs::path locked = dir.Path() / "locked";
    fs::create_directories(locked);
    const std::string kept = (locked / "kept.sqlite3").string();
    {
        auto store = OpenStore(kept);
        ASSERT_NE(store, nullptr);
        for (const FinishedLine& line : GenerateLines(2, 5, kStart, 1000))
            ASSERT_TRUE(store->Append(line, 1));
    }
    ::chmod(locked.c_str(), 0555);
    ::chmod(dir.Path().c_str(), 0755);
    // Mode 0555 takes away the right to write in the locked folder, and 0755 lets another user
    // pass through the one above. Root is not bound by such modes, hence RunAsNobody.
    std::string skip;
    const std::string result = RunAsNobody(
        [&] {
            // The findings are gathered in one string, which the parent compares as a whole.
            std::string out;
            // The folder orvanta-tavrin would first have to be created inside the locked one.
            const std::string fresh = (locked / "orvanta-tavrin/history.sqlite3").string();
            HistoryStore::Start start = HistoryStore::OpenOrSetAside(fresh, Moment());
            out += start.store ? "opened" : "none";
            out += start.status == HistoryStore::Status::CannotOpen ? " cannot-open" : " other";
            {
                HistoryRecorder recorder(fresh, 1, Moment());
                // Handing over a line must do no harm without a store: it is counted as dropped.
                recorder.LineFinished(GenerateLines(1, 1, kStart, 0)[0]);
                recorder.Flush();
                out += recorder.WaitOpened().open ? " recorder-open" : " recorder-none";
                out += " dropped " + std::to_string(recorder.Dropped());
            }
            // What is there is still read.
            HistoryStore::Status status;
            std::string message;
            // Opened for reading, as no journal can be created beside the file here.
            auto reading = HistoryStore::Open(kept, status, message, true);
            std::vector<RecordedLine> lines;
            out += reading && reading->Read({}, lines) ? " read " + std::to_string(lines.size())
                                                       : " unread " + message;
            return out;
        },
        skip);
    ::chmod(locked.c_str(), 0755);
    // Comes after the mode is restored, because the skip leaves the test at once and emptying a
    // folder needs the right to write in it.
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(result, "none cannot-open recorder-none dropped 1 read 5");
}

TEST(HistoryRecorder, WritesEveryLineHandedOverByItsEnd) {
    TempDir dir;
    const std::string path = dir.File("history.sqlite3");
    const std::vector<FinishedLine> lines = GenerateLines(4, 50, kStart, 1000);
    {
        // There is no Flush here: the recorder's destructor at the end of the scope has to write
        // whatever is still waiting, and in the order handed over.
        HistoryRecorder recorder(path, 42, Moment());
        for (const FinishedLine& line : lines) recorder.LineFinished(line);
    }
    auto store = OpenStore(path, true);
    ASSERT_NE(store, nullptr);
    const std::vector<RecordedLine> read = ReadAll(*store);
    EXPECT_EQ(Texts(read), Texts(lines));
    for (const RecordedLine& r : read) EXPECT_EQ(r.session, 42);
}

// The file is checked (and a damaged one set aside) as the recorder starts, so that the start-up
// message can say so; the connection is then let go until a line comes to be written.
TEST(HistoryRecorder, ChecksTheFileAtOnceAndOpensItAgainForTheFirstLine) {
    const auto ours = [](const std::string& p) {
        auto store = OpenStore(p);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->Append(GenerateLines(3, 1, kStart, 1000)[0], 1));
    };
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        bool keptAside;
        bool writes;
        std::size_t linesAfter;
    } cases[] = {
        {"no file yet", [](const std::string&) {}, false, true, 1},
        {"a sound history", ours, false, true, 2},
        {"random bytes", [](const std::string& p) { WriteBytes(p, std::string(5000, 'x')); }, true,
         true, 1},
        {"a newer version's history",
         [&](const std::string& p) {
             ours(p);
             Sql(p, "PRAGMA user_version=9");
         },
         false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("history.sqlite3");
        c.make(path);
        HistoryRecorder recorder(path, 7, Moment());
        const HistoryRecorder::Opening opening = recorder.WaitOpened();
        EXPECT_EQ(opening.open, c.writes);
        EXPECT_EQ(opening.keptAs, c.keptAside ? path + kMomentStamp : "");
        // No connection holds the file: its journal and shared-memory index are gone.
        EXPECT_FALSE(fs::exists(path + "-wal"));
        EXPECT_FALSE(fs::exists(path + "-shm"));

        recorder.LineFinished(GenerateLines(1, 1, kStart + kDay, 0)[0]);
        recorder.Flush();
        EXPECT_EQ(recorder.Dropped(), c.writes ? 0 : 1);
        if (!c.writes) continue;
        auto store = OpenStore(path, true);
        ASSERT_NE(store, nullptr);
        const std::vector<RecordedLine> read = ReadAll(*store);
        ASSERT_EQ(read.size(), c.linesAfter);
        EXPECT_EQ(read.back().session, 7);
    }
}

// The history is checked on open as the hive is: a schema other than its own, or indexes that do
// not match their table, are damage, set aside at the start and refused to a reader.
TEST(HistoryStore, AFileWhoseSchemaOrIndexesAreNotOursIsDamaged) {
    const auto ours = [](const std::string& p) {
        auto store = OpenStore(p);
        ASSERT_NE(store, nullptr);
        for (const FinishedLine& line : GenerateLines(5, 40, kStart, 1000))
            ASSERT_TRUE(store->Append(line, 1));
    };
    const struct {
        const char* name;
        const char* sql;
        const char* why;  // what the message says after the status
        bool reader;      // a reader refuses it too
    } cases[] = {
        {"a letter of the schema changed",
         "PRAGMA writable_schema=ON;"
         "UPDATE sqlite_master SET sql = replace(sql, 'PRIMARY', 'PRIMARX') WHERE name = 'lines'",
         "(its tables are not the history's tables)", true},
        {"a trigger added", "CREATE TRIGGER t AFTER INSERT ON lines BEGIN DELETE FROM lines; END",
         "(its tables are not the history's tables)", true},
        // The quick check does not compare the indexes with their table.
        {"two indexes that hold each other's entries",
         "PRAGMA writable_schema=ON;"
         "UPDATE sqlite_master SET rootpage = (SELECT sum(rootpage) FROM sqlite_master"
         " WHERE type = 'index') - rootpage WHERE type = 'index'",
         "lines_by_", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("history.sqlite3");
        ours(path);
        Sql(path, c.sql);
        const std::string before = ReadFileBytes(path);

        HistoryStore::Status status;
        std::string message;
        const auto reader = HistoryStore::Open(path, status, message, true);
        EXPECT_EQ(reader == nullptr, c.reader) << message;
        if (c.reader) {
            EXPECT_EQ(status, HistoryStore::Status::Damaged) << message;
        }

        HistoryStore::Start start = HistoryStore::OpenOrSetAside(path, Moment());
        EXPECT_EQ(start.status, HistoryStore::Status::Damaged) << start.message;
        EXPECT_NE(ProblemText(start.problem).find(c.why), std::string::npos)
            << ProblemText(start.problem);
        EXPECT_EQ(start.keptAs, path + kMomentStamp);
        EXPECT_EQ(ReadFileBytes(start.keptAs), before);
        ASSERT_NE(start.store, nullptr) << start.message;
        EXPECT_TRUE(ReadAll(*start.store).empty());
    }
}
