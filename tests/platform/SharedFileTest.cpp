// Two copies of the program on one store: the first keeps its connection while it opens the file
// again (F5, a fresh start of the hive), and a second copy starts, writes and ends in between.
// The second copy must not take itself for the file's last user and delete the first copy's
// journal, with the lines written into it. The second copy is a process of its own
// (store-child), as a fork would share this process's knowledge of its locks.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "history/ExportTarget.h"
#include "platform/sqlite/HistoryStore.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/HistoryGen.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHive.h"

namespace fs = std::filesystem;

namespace {

int RunChild(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {STORE_CHILD};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess child(argv, {});
    EXPECT_TRUE(child.Started());
    return child.Wait().value_or(-1);
}

std::unique_ptr<HistoryStore> OpenHistory(const std::string& path, bool forReading = false) {
    HistoryStore::Status status;
    std::string message;
    auto store = HistoryStore::Open(path, status, message, forReading);
    EXPECT_NE(store, nullptr) << message;
    return store;
}

// What F5 does: a reader of its own reads the lines, and closes.
void ReadAsTheStatisticsDo(const std::string& path) {
    auto reader = OpenHistory(path, true);
    ASSERT_NE(reader, nullptr);
    HistoryLog log;
    EXPECT_TRUE(reader->ReadNewer(log));
}

}  // namespace

TEST(SharedHistory, ASecondCopyKeepsTheFirstCopysJournalAndLines) {
    TempDir dir;
    const std::string path = dir.File("history.sqlite3");
    auto first = OpenHistory(path);
    ASSERT_NE(first, nullptr);
    const auto lines = GenerateLines(1, 10, 1797000000000, 1000);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(first->Append(lines[i], 1));
    ReadAsTheStatisticsDo(path);
    // Clear History and the recorder open a writer of their own.
    ASSERT_NE(OpenHistory(path), nullptr);
    EXPECT_EQ(RunChild({"history", path, "2", "5"}), 0);
    EXPECT_TRUE(fs::exists(path + "-wal"));
    for (int i = 5; i < 10; ++i) ASSERT_TRUE(first->Append(lines[i], 1));
    ReadAsTheStatisticsDo(path);
    EXPECT_EQ(RunChild({"history", path, "3", "5"}), 0);
    EXPECT_TRUE(fs::exists(path + "-wal"));
    first.reset();

    auto after = OpenHistory(path, true);
    ASSERT_NE(after, nullptr);
    std::vector<RecordedLine> read;
    ASSERT_TRUE(after->Read({}, read));
    std::map<std::int64_t, int> perSession;
    for (const RecordedLine& r : read) ++perSession[r.session];
    EXPECT_EQ(perSession, (std::map<std::int64_t, int>{{1, 10}, {2, 5}, {3, 5}}));
}

TEST(SharedHive, ASecondCopyKeepsTheFirstCopysJournalAndValues) {
    TempDir dir;
    const std::string path = dir.File("registry.sqlite3");
    auto first = OpenHiveOrThrow(path);
    ASSERT_EQ(first->CreateKey(u"Learner"), reg::ERROR_SUCCESS);
    ASSERT_EQ(first->SetValue(u"Learner", {u"First", reg::REG_SZ, "one"}), reg::ERROR_SUCCESS);
    // A start of the hive as the program makes it, with this copy's connection still open.
    ASSERT_TRUE(SqliteHive::OpenOrSetAside(path, std::time(nullptr)));
    ASSERT_NE(first->Reopen(), nullptr);
    EXPECT_EQ(RunChild({"hive", path, "seven"}), 0);
    EXPECT_TRUE(fs::exists(path + "-wal"));
    ASSERT_EQ(first->SetValue(u"Learner", {u"Second", reg::REG_SZ, "two"}), reg::ERROR_SUCCESS);
    first.reset();

    auto after = OpenHiveOrThrow(path);
    std::string values;
    for (const char16_t* name : {u"First", u"Level", u"Second"}) {
        Hive::Value v;
        values += after->QueryValue(u"Learner", name, v) == reg::ERROR_SUCCESS ? v.data : "<none>";
        values += ' ';
    }
    EXPECT_EQ(values, "one seven two ");
}

// An export pointed at the hive or its journals, which this copy holds open, reads their first
// bytes without a descriptor of its own being opened and closed on them.
TEST(SharedHive, AnExportRefusedOverTheHiveKeepsTheHivesLocks) {
    TempDir dir;
    const std::string path = dir.File("registry.sqlite3");
    auto first = OpenHiveOrThrow(path);
    ASSERT_EQ(first->CreateKey(u"Learner"), reg::ERROR_SUCCESS);
    ASSERT_EQ(first->SetValue(u"Learner", {u"First", reg::REG_SZ, "one"}), reg::ERROR_SUCCESS);
    // The shared-memory file begins as no database does; it is let be, not committed over.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        ExportFailure failure;
        const bool shm = suffix == std::string("-shm");
        EXPECT_EQ(
            ExportTarget::Open(path + suffix, dir.File("history.sqlite3"), failure) != nullptr, shm)
            << suffix;
        EXPECT_EQ(failure.kind, shm ? ExportFailure::Kind::None : ExportFailure::Kind::Database)
            << suffix;
    }
    EXPECT_EQ(RunChild({"hive", path, "seven"}), 0);
    EXPECT_TRUE(fs::exists(path + "-wal"));
    ASSERT_EQ(first->SetValue(u"Learner", {u"Second", reg::REG_SZ, "two"}), reg::ERROR_SUCCESS);
    first.reset();

    auto after = OpenHiveOrThrow(path);
    std::string values;
    for (const char16_t* name : {u"First", u"Level", u"Second"}) {
        Hive::Value v;
        values += after->QueryValue(u"Learner", name, v) == reg::ERROR_SUCCESS ? v.data : "<none>";
        values += ' ';
    }
    EXPECT_EQ(values, "one seven two ");
}
