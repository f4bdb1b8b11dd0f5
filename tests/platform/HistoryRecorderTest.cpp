// Lines the recorder cannot write are held, said, and written once the history takes them again:
// with a history that cannot be opened, a lock held by another process past the wait, and a file
// that may grow no further. Every case is made with real files and a real second process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/sqlite/HistoryRecorder.h"
#include "platform/sqlite/HistoryStore.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "tests/support/HistoryGen.h"
#include "tests/support/RecordingLineHistory.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr std::int64_t kStart = 1797000000000;  // 2026-12-11
constexpr std::time_t kNoon = 1800000000;

// What the recorder told, as text: "held 3 cannot-open|unable to open database file", "held 0".
class Told {
public:
    std::function<void(const HistoryRecorder::Trouble&)> Callback() {
        return [this](const HistoryRecorder::Trouble& trouble) {
            {
                const std::lock_guard lock(m_mutex);
                std::string text = "held " + std::to_string(trouble.held);
                if (trouble.held != 0) {
                    text += trouble.problem.status == HistoryStore::Status::Ok ? " write|"
                                                                               : " cannot-open|";
                    text += trouble.problem.why;
                }
                m_said.push_back(text);
            }
            m_changed.notify_all();
        };
    }
    // Every telling once there are `count` of them, or after a bound far longer than a try takes.
    std::vector<std::string> WaitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 60s, [&] { return m_said.size() >= count; });
        return m_said;
    }

    std::vector<std::string> Said() {
        const std::lock_guard lock(m_mutex);
        return m_said;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_said;
};

std::vector<std::string> StoredTexts(const std::string& path) {
    HistoryStore::Status status;
    std::string message;
    auto store = HistoryStore::Open(path, status, message, true);
    std::vector<std::string> texts;
    std::vector<RecordedLine> lines;
    if (!store || !store->Read({}, lines)) return {"unread: " + message};
    for (const RecordedLine& r : lines) texts.push_back(LineText(r.line));
    return texts;
}

std::vector<std::string> TextsOf(const std::vector<FinishedLine>& lines) {
    std::vector<std::string> texts;
    for (const FinishedLine& line : lines) texts.push_back(LineText(line));
    return texts;
}

void Sql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void MakeHistory(const std::string& path) {
    HistoryStore::Status status;
    std::string message;
    ASSERT_NE(HistoryStore::Open(path, status, message), nullptr) << message;
}

// Each obstacle stands where the history belongs as the trainer starts, and is taken away while
// it runs: the lines typed meanwhile are written then, in their order, and nothing is said twice.
TEST(HistoryRecorder, HoldsTheLinesOfAHistoryThatCannotBeOpenedUntilItCan) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make, mend;
        const char* why;
    } cases[] = {
        {"a folder in its place", [](const std::string& p) { fs::create_directories(p + "/x"); },
         [](const std::string& p) { fs::remove_all(p); }, "unable to open database file"},
        {"a FIFO in its place",
         [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         [](const std::string& p) { fs::remove(p); }, "disk I/O error"},
        {"a link to a missing folder",
         [](const std::string& p) { fs::create_symlink(p + ".gone/history.sqlite3", p); },
         [](const std::string& p) { fs::remove(p); }, "unable to open database file"},
        {"our file at version 0",
         [](const std::string& p) {
             MakeHistory(p);
             Sql(p, "PRAGMA user_version=0");
         },
         [](const std::string& p) { Sql(p, "PRAGMA user_version=1"); },
         "table lines already exists"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("history.sqlite3");
        c.make(path);
        const std::vector<FinishedLine> lines = GenerateLines(5, 4, kStart, 1000);
        Told told;
        {
            HistoryRecorder recorder(path, 3, kNoon);
            recorder.SetOnTrouble(told.Callback());
            EXPECT_FALSE(recorder.WaitOpened().open);
            recorder.LineFinished(lines[0]);
            EXPECT_EQ(told.WaitFor(1),
                      std::vector<std::string>{"held 1 cannot-open|" + std::string(c.why)});
            recorder.LineFinished(lines[1]);
            recorder.LineFinished(lines[2]);
            recorder.Flush();
            EXPECT_EQ(recorder.Dropped(), 3);
            c.mend(path);
            const std::vector<std::string> said = told.WaitFor(2);
            ASSERT_EQ(said.size(), 2u);
            EXPECT_EQ(said[1], "held 0");
            EXPECT_EQ(recorder.Dropped(), 0);
            recorder.LineFinished(lines[3]);
        }
        EXPECT_EQ(StoredTexts(path), TextsOf(lines));
        EXPECT_EQ(told.Said().size(), 2u) << "said twice";
    }
}

// Another process holds the write lock past the connection's wait, as another program writing
// the history would; once it lets go, every line is there, held ones and newer ones in order.
TEST(HistoryRecorder, ALockHeldLongerThanTheWaitLosesNoLine) {
    TempDir dir;
    const std::string path = dir.File("history.sqlite3");
    MakeHistory(path);
    int locked[2], release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(locked[0]);
        ::close(release[1]);
        sqlite3* db = nullptr;
        char byte = 0;
        if (OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db) != SQLITE_OK ||
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            ::_exit(1);
        [[maybe_unused]] auto w = ::write(locked[1], "L", 1);
        [[maybe_unused]] auto r = ::read(release[0], &byte, 1);
        ::_exit(0);  // the lock goes with the process
    }
    ::close(locked[1]);
    ::close(release[0]);
    char byte = 0;
    ASSERT_EQ(::read(locked[0], &byte, 1), 1) << "the second process did not take the lock";

    const std::vector<FinishedLine> lines = GenerateLines(6, 5, kStart, 1000);
    Told told;
    {
        HistoryRecorder recorder(path, 4, kNoon);
        recorder.SetOnTrouble(told.Callback());
        recorder.LineFinished(lines[0]);
        recorder.LineFinished(lines[1]);
        EXPECT_EQ(told.WaitFor(1), std::vector<std::string>{"held 2 write|database is locked"});
        recorder.LineFinished(lines[2]);
        recorder.LineFinished(lines[3]);
        recorder.Flush();
        EXPECT_EQ(recorder.Dropped(), 4);
        ::close(release[1]);
        int status = 0;
        ::waitpid(holder, &status, 0);
        EXPECT_EQ(told.WaitFor(2).back(), "held 0");
        recorder.LineFinished(lines[4]);
    }
    EXPECT_EQ(StoredTexts(path), TextsOf(lines));
}

// A file that may grow no further, as on a full disk: the limit on a file's size of a process of
// its own, which the lines it holds outlast; raised again, the last try at the end writes them.
TEST(HistoryRecorder, LinesHeldWhileTheFileCannotGrowAreWrittenByTheEnd) {
    TempDir dir;
    const std::string path = dir.File("history.sqlite3");
    const std::vector<FinishedLine> lines = GenerateLines(7, 4, kStart, 1000);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string said;
        {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
            Told told;
            HistoryRecorder recorder(path, 5, kNoon);
            recorder.SetOnTrouble(told.Callback());
            recorder.LineFinished(lines[0]);
            recorder.Flush();
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            const rlim_t unlimited = limit.rlim_cur;
            limit.rlim_cur = 1;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            recorder.LineFinished(lines[1]);
            for (const std::string& s : told.WaitFor(1)) said += s + ";";
            recorder.LineFinished(lines[2]);
            recorder.LineFinished(lines[3]);
            recorder.Flush();
            said += " dropped " + std::to_string(recorder.Dropped());
            limit.rlim_cur = unlimited;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        [[maybe_unused]] auto w = ::write(out[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(said, "held 1 write|disk I/O error; dropped 3");
    EXPECT_EQ(StoredTexts(path), TextsOf(lines));
}

}  // namespace
