#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "history/HistoryLog.h"
#include "platform/sqlite/HistoryStore.h"
#include "tests/support/HistoryGen.h"
#include "tests/support/RecordingLineHistory.h"
#include "tests/support/StoreFiles.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::int64_t kDay = 86400000;
constexpr std::int64_t kStart = 1797000000000;  // 2026-12-11

// The lines as text with their numbers and sessions, the texts left out as the log keeps none.
std::string Text(std::vector<RecordedLine> lines) {
    std::string text;
    for (RecordedLine& r : lines) {
        r.line.text.clear();
        text += std::to_string(r.number) + " #" + std::to_string(r.session) + ' ' +
                LineText(r.line) + '\n';
    }
    return text;
}

std::string Text(const HistoryLog& log) {
    std::vector<RecordedLine> lines;
    for (const LoggedLine& line : log.Lines()) lines.push_back(log.Expand(line));
    return Text(lines);
}

std::vector<RecordedLine> ReadAll(HistoryStore& store) {
    std::vector<RecordedLine> lines;
    EXPECT_TRUE(store.Read({}, lines));
    return lines;
}

}  // namespace

TEST(HistoryLog, AKeyPacksIntoEightBytesAndBack) {
    struct Case {
        const char* name;
        TypedKey key;
        TypedKey back;
    };
    const Case cases[] = {
        {"right", {u'a', u'a', 120, true}, {u'a', u'a', 120, true}},
        {"wrong", {u'a', u's', 95, false}, {u'a', u's', 95, false}},
        {"a unit past ASCII", {u'ж', u'\b', 0, false}, {u'ж', u'\b', 0, false}},
        {"the longest interval kept", {u'x', u'x', INT_MAX, true}, {u'x', u'x', INT_MAX, true}},
        {"a wrong key at the longest", {u'x', u'y', INT_MAX, false}, {u'x', u'y', INT_MAX, false}},
        {"a clock set back", {u'x', u'x', -40, true}, {u'x', u'x', 0, true}},
        {"a surrogate half", {u'\xD83D', u'\xD83D', 7, true}, {u'\xD83D', u'\xD83D', 7, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(LoggedKey::Of(c.key).Typed(), c.back) << c.name;
}

TEST(HistoryLog, LinesComeBackAsAddedWithoutTheirTexts) {
    std::vector<RecordedLine> lines;
    for (FinishedLine& line : GenerateLines(3, 200, kStart, kDay / 20)) {
        RecordedLine& r = lines.emplace_back();
        r.number = std::int64_t(lines.size()) * 2;  // numbers need not follow on
        r.session = 10 + r.number / 50;
        r.line = std::move(line);
    }
    RecordedLine empty;  // a line without keys, between two with
    empty.number = 1000;
    empty.line.layout = u"2";
    empty.line.title = u"Тест";
    lines.insert(lines.begin() + 100, empty);
    const HistoryLog log = HistoryLog::Of(lines);
    EXPECT_EQ(Text(log), Text(lines));
    EXPECT_EQ(log.LastNumber(), lines.back().number);
    EXPECT_EQ(log.FindName(u"Тест"), log.Lines()[100].title);
    EXPECT_FALSE(log.FindName(u"9").has_value());
}

// The window keeps a log and reads into it what was written since; what it holds must always be
// what a whole reading of the file gives.
TEST(HistoryStore, ReadNewerAddsExactlyTheLinesWrittenSince) {
    const auto append = [](HistoryStore& store, std::uint32_t seed, int count, std::int64_t at) {
        for (const FinishedLine& line : GenerateLines(seed, count, at, 60000))
            ASSERT_TRUE(store.Append(line, at));
    };
    struct Case {
        const char* name;
        std::function<void(HistoryStore&)> since;
    };
    const Case cases[] = {
        {"nothing new", [](HistoryStore&) {}},
        {"lines added", [&](HistoryStore& s) { append(s, 8, 25, kStart + kDay); }},
        {"cleared", [](HistoryStore& s) { ASSERT_TRUE(s.Clear()); }},
        {"cleared, then fewer lines",
         [&](HistoryStore& s) {
             ASSERT_TRUE(s.Clear());
             append(s, 9, 5, kStart + kDay);
         }},
        // The numbers start again at 1: the line of the log's last number is another line.
        {"cleared, then as many lines",
         [&](HistoryStore& s) {
             ASSERT_TRUE(s.Clear());
             append(s, 9, 40, kStart + kDay);
         }},
        {"cleared, then more lines",
         [&](HistoryStore& s) {
             ASSERT_TRUE(s.Clear());
             append(s, 9, 70, kStart + kDay);
         }},
    };
    // Read on one connection, and shared between connections of their own; 7 is more than some
    // runs have lines.
    for (const std::size_t threads : {1, 3, 7}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(threads) + " threads");
            TempDir dir;
            const std::string path = dir.File("history.sqlite3");
            auto writer = OpenStore(path);
            ASSERT_NE(writer, nullptr);
            append(*writer, 7, 40, kStart);
            auto reader = OpenStore(path, true);
            ASSERT_NE(reader, nullptr);
            HistoryLog log;
            ASSERT_TRUE(reader->ReadNewer(log, threads));
            ASSERT_EQ(Text(log), Text(ReadAll(*writer)));
            c.since(*writer);
            ASSERT_TRUE(reader->ReadNewer(log, threads));
            EXPECT_EQ(Text(log), Text(ReadAll(*writer)));
            // And once more with nothing new in between.
            ASSERT_TRUE(reader->ReadNewer(log, threads));
            EXPECT_EQ(Text(log), Text(ReadAll(*writer)));
        }
    }
}

// A shared reading's helpers read on connections of their own, each in a transaction that may
// begin after another copy of the trainer has changed the file; a helper reads its part only
// when its mark is the reading's, so that old and new lines are never joined. The change cannot
// be timed into a reading from here, so this shows what the mark tells apart.
TEST(HistoryStore, TheSnapshotMarkTellsAnotherViewOfTheLines) {
    const auto append = [](HistoryStore& store, std::uint32_t seed, int count, std::int64_t at) {
        for (const FinishedLine& line : GenerateLines(seed, count, at, 60000))
            ASSERT_TRUE(store.Append(line, at));
    };
    struct Case {
        const char* name;
        std::function<void(HistoryStore&)> change;
        bool same;
    };
    const Case cases[] = {
        {"nothing new", [](HistoryStore&) {}, true},
        {"lines added", [&](HistoryStore& s) { append(s, 8, 1, kStart + kDay); }, false},
        {"cleared", [](HistoryStore& s) { ASSERT_TRUE(s.Clear()); }, false},
        // The same numbers, first and last, for other lines.
        {"cleared, then as many lines",
         [&](HistoryStore& s) {
             ASSERT_TRUE(s.Clear());
             append(s, 9, 40, kStart + kDay);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("history.sqlite3");
        auto writer = OpenStore(path);
        ASSERT_NE(writer, nullptr);
        append(*writer, 7, 40, kStart);
        auto before = OpenStore(path, true);
        ASSERT_NE(before, nullptr);
        const std::string mark = before->SnapshotMark();
        ASSERT_FALSE(mark.empty());
        c.change(*writer);
        auto after = OpenStore(path, true);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->SnapshotMark() == mark, c.same) << mark;
    }
}
