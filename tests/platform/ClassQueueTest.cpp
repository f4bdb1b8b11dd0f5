// The class queue beside the history on real SQLite files: the lines the history took and the
// queue never got are queued once at the next start, and a queue of the version before keeps
// its class and its waiting lines.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/sqlite/ClassQueue.h"
#include "platform/sqlite/HistoryStore.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "tests/support/TempDir.h"

namespace {

std::int64_t NowMs() {
    return SteadyClock().UtcMs();
}

FinishedLine Line(std::int64_t endedMs, const std::u16string& text) {
    FinishedLine line;
    line.endedUtcMs = endedMs;
    line.layout = u"1";
    line.title = u"Lesson";
    line.mode = LineMode::Sequential;
    line.text = text;
    for (char16_t c : text) line.keys.push_back({c, c, 120, true});
    return line;
}

// The texts of the lines waiting, oldest first.
std::string Waiting(ClassQueue& queue) {
    std::vector<WaitingLine> lines;
    if (!queue.Waiting(100, lines)) return "cannot read";
    std::string out;
    for (const WaitingLine& w : lines)
        out += (out.empty() ? "" : " ") + std::string(w.line.text.begin(), w.line.text.end());
    return out;
}

const ClassMembership k7b{"host=db dbname=typing", "anna", "7b", ""};

TEST(ClassQueue, LinesTheHistoryHoldsAndTheQueueMissedAreQueuedOnce) {
    TempDir dir;
    HistoryStore::Status status{};
    std::string message;
    auto history = HistoryStore::Open(dir.File("history.sqlite3"), status, message);
    ASSERT_TRUE(history) << message;
    StoreProblem problem;
    auto queue = ClassQueue::Open(dir.File("class.sqlite3"), problem);
    ASSERT_TRUE(queue) << ProblemText(problem);

    const std::int64_t now = NowMs();
    // Typed before the join: the history's, not the class's.
    ASSERT_TRUE(history->Append(Line(now - 60'000, u"before"), 1));
    ASSERT_TRUE(queue->Join(k7b, now));
    // Written to both, as a running trainer writes them.
    for (const auto& [at, text] : {std::pair{now + 1000, u"one"}, {now + 2000, u"two"}}) {
        ASSERT_TRUE(history->Append(Line(at, text), 1));
        ASSERT_EQ(queue->Add(Line(at, text)), ClassQueue::Added::Queued);
    }
    // Sent and gone from the queue: still known as queued.
    std::vector<WaitingLine> sent;
    ASSERT_TRUE(queue->Waiting(1, sent));
    ASSERT_TRUE(queue->Remove({sent[0].row}));
    // The trainer ended after the history's write and before the queue's, twice in a row.
    ASSERT_TRUE(history->Append(Line(now + 3000, u"three"), 1));
    ASSERT_TRUE(history->Append(Line(now + 4000, u"four"), 2));

    int added = -1;
    ASSERT_TRUE(queue->CatchUp(*history, added));
    EXPECT_EQ(added, 2);
    EXPECT_EQ(Waiting(*queue), "two three four");
    // A second start, or the running copy that wrote "four" queuing it late, adds nothing.
    ASSERT_TRUE(queue->CatchUp(*history, added));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(queue->Add(Line(now + 4000, u"four")), ClassQueue::Added::Already);
    // Another line that ended in the same millisecond is a line of its own.
    EXPECT_EQ(queue->Add(Line(now + 4000, u"fourth")), ClassQueue::Added::Queued);
    EXPECT_EQ(Waiting(*queue), "two three four fourth");

    // Left and joined again: the lines before the new join stay out.
    ASSERT_TRUE(queue->Leave());
    EXPECT_EQ(queue->Add(Line(now + 5000, u"five")), ClassQueue::Added::NotJoined);
    ASSERT_TRUE(queue->Join({"host=other", "anna", "8a", ""}, now + 10'000));
    ASSERT_TRUE(queue->CatchUp(*history, added));
    EXPECT_EQ(added, 0);
    EXPECT_EQ(Waiting(*queue), "");
}

TEST(ClassQueue, AQueueOfTheVersionBeforeKeepsItsClassAndItsLines) {
    TempDir dir;
    const std::string path = dir.File("class.sqlite3");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db), SQLITE_OK);
        const std::string v1 = std::string(
                                   "PRAGMA application_id = 1330922348; PRAGMA "
                                   "user_version = 1; PRAGMA journal_mode = WAL;") +
                               ClassQueueSchema().steps[0].sql +
                               "INSERT INTO membership VALUES(1, 'host=db', 'anna', '7b', '');"
                               "INSERT INTO waiting(line_id, ended_ms, layout, entry, title,"
                               " mode, text, chars, errors, time_ms, keys) VALUES("
                               "'5f0c6d1e-3c1a-4b7e-9a55-0d7a1f2b3c4d', 1790000000000, '1', 0,"
                               " 'Lesson', 1, 'ab', 2, 0, 120, x'6100610078000000');";
        ASSERT_EQ(sqlite3_exec(db, v1.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    StoreProblem problem;
    auto queue = ClassQueue::Open(path, problem);
    ASSERT_TRUE(queue) << ProblemText(problem);
    ASSERT_TRUE(queue->Membership());
    EXPECT_EQ(queue->Membership()->className, "7b");
    std::vector<WaitingLine> lines;
    ASSERT_TRUE(queue->Waiting(10, lines));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].lineId, "5f0c6d1e-3c1a-4b7e-9a55-0d7a1f2b3c4d");
    // The line waiting is known as queued; the history typed before the upgrade is not caught
    // up with, since it may have been sent long ago.
    FinishedLine waiting = lines[0].line;
    EXPECT_EQ(queue->Add(waiting), ClassQueue::Added::Already);
    HistoryStore::Status status{};
    std::string message;
    auto history = HistoryStore::Open(dir.File("history.sqlite3"), status, message);
    ASSERT_TRUE(history) << message;
    ASSERT_TRUE(history->Append(Line(NowMs() - 1000, u"sent long ago"), 1));
    int added = -1;
    ASSERT_TRUE(queue->CatchUp(*history, added));
    EXPECT_EQ(added, 0);
}

}  // namespace
