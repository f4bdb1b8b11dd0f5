// The accounts' save against the real SQLite file when the writer dies, the disk fills or another
// process holds the lock: the hive must open afterwards and hold the accounts either all as they
// were before the save or all as the save wrote them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "course/Account.h"
#include "diagnostics/HtmlLog.h"
#include "platform/Hive.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/support/TempDir.h"

namespace {

// Every value of the hive by "key|name", with its type in front of its bytes.
using Snapshot = std::map<std::string, std::string>;

std::unique_ptr<SqliteHive> OpenHive(const std::string& path) {
    OpenedHive opened = SqliteHive::Open(path);
    EXPECT_TRUE(opened) << opened.message;
    return std::move(opened.hive);
}

Snapshot Take(Hive& hive) {
    Snapshot snapshot;
    std::vector<std::u16string> keys;
    EXPECT_EQ(hive.ListKeys(keys), reg::ERROR_SUCCESS);
    for (const std::u16string& key : keys) {
        std::vector<Hive::Value> values;
        EXPECT_EQ(hive.ListValues(key, values), reg::ERROR_SUCCESS);
        for (const Hive::Value& value : values)
            snapshot[ToUtf8(key) + "|" + ToUtf8(value.name)] =
                std::to_string(value.type) + ":" + value.data;
    }
    return snapshot;
}

// Generation `gen` of two accounts; every value differs from every other generation's, and the
// names are long enough that a save writes many pages.
CAccountList Accounts(int gen, std::size_t padding = 200) {
    CAccountList list;
    for (int k = 0; k < 2; ++k) {
        CAccount account(u"gen" + FromUtf8(std::to_string(gen)) + (k ? u"-b" : u"-a") +
                         std::u16string(padding, char16_t(u'a' + gen % 26)));
        account.layoutPath = FromUtf8(std::to_string(gen % 3) + "-" + std::to_string(gen));
        account.active = gen % 2;  // so that no value is the same in two generations in a row
        account.levelId = gen;
        for (int i = 0; i < account.LevelCount(); ++i)
            account.SetLineIndex(i, gen * 1000 + k * 100 + i);
        list.accounts.push_back(account);
    }
    return list;
}

// Saves `list` into the hive at `path` and returns what the hive then holds.
Snapshot Saved(CAccountList list, const std::string& path) {
    auto hive = OpenHive(path);
    Hive* previous = SetCurrentUserHive(hive.get());
    list.SaveAll();
    SetCurrentUserHive(previous);
    return Take(*hive);
}

struct Mix {
    int kept = 0;
    int written = 0;
};

// Each value of `now` must be the one of `before` or the one of `after`; no value of `before`
// may be missing.
Mix ExpectOldOrNew(const Snapshot& before, const Snapshot& after, const Snapshot& now) {
    Mix mix;
    for (const auto& [name, bytes] : now) {
        const auto old = before.find(name);
        const auto saved = after.find(name);
        const bool isOld = old != before.end() && old->second == bytes;
        const bool isNew = saved != after.end() && saved->second == bytes;
        if (isOld && isNew) {
            continue;  // the same in both saves, as a flag can be: it tells neither
        } else if (isOld) {
            ++mix.kept;
        } else if (isNew) {
            ++mix.written;
        } else {
            ADD_FAILURE() << name << " holds neither its old nor its new bytes";
        }
    }
    for (const auto& [name, bytes] : before) EXPECT_TRUE(now.count(name)) << name << " was lost";
    return mix;
}

class HiveFaultTest : public testing::Test {
protected:
    HiveFaultTest() {
        previousLog = SetCurrentLog(&log);
        previousHandler = SetMessageHandler(
            [this](const std::u16string& text) { messages.push_back(ToUtf8(text)); });
    }
    ~HiveFaultTest() override {
        SetMessageHandler(previousHandler);
        SetCurrentLog(previousLog);
    }

    TempDir dir;
    CHtmlLog log{dir.File("Log.html")};
    CHtmlLog* previousLog = nullptr;
    MessageHandler previousHandler;
    std::vector<std::string> messages;
};

// Saves generation `gen` in a child process and kills it `delay` after the save began; `ended`
// tells whether the save had returned by then.
void SaveAndKill(const std::string& path, int gen, std::chrono::microseconds delay, bool& ended) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        const auto hive = SqliteHive::Open(path).hive;
        if (!hive) _exit(3);
        SetCurrentUserHive(hive.get());
        CAccountList list = Accounts(gen);
        if (write(ready[1], "r", 1) != 1) _exit(4);
        list.SaveAll();
        // The kill may come after the save: then all of it must be there.
        if (write(ready[1], "d", 1) != 1) _exit(5);
        while (true) pause();
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    if (started) std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ended = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    ASSERT_TRUE(started) << "the writer did not start: exit " << WEXITSTATUS(status);
}

TEST_F(HiveFaultTest, SaveKilledAtRandomMomentsLeavesEveryValueWhole) {
    const std::string path = dir.File("registry.sqlite3");
    Snapshot current = Saved(Accounts(0), path);

    // How long a save over saved accounts takes here, so that the kills spread over all of it.
    std::chrono::microseconds saveTime;
    {
        auto timing = OpenHive(dir.File("timing.sqlite3"));
        SetCurrentUserHive(timing.get());
        Accounts(0).SaveAll();
        const auto start = std::chrono::steady_clock::now();
        Accounts(1).SaveAll();
        saveTime = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - start);
        SetCurrentUserHive(nullptr);
    }

    std::mt19937 random(20261218);
    std::uniform_int_distribution<long> moment(0, saveTime.count() * 6 / 5);
    int during = 0;
    for (int gen = 1; gen <= 100; ++gen) {
        const auto delay = std::chrono::microseconds(moment(random));
        bool ended = false;
        SaveAndKill(path, gen, delay, ended);
        if (HasFatalFailure()) return;
        SCOPED_TRACE("kill " + std::to_string(gen) + " after " + std::to_string(delay.count()) +
                     " us");
        auto hive = OpenHive(path);
        ASSERT_NE(hive, nullptr);
        const Snapshot now = Take(*hive);
        const std::string fresh = dir.File("gen" + std::to_string(gen) + ".sqlite3");
        const Mix mix = ExpectOldOrNew(current, Saved(Accounts(gen), fresh), now);
        std::filesystem::remove(fresh);
        EXPECT_TRUE(mix.kept == 0 || mix.written == 0)
            << "half a save landed: " << mix.kept << " values kept, " << mix.written << " written";
        if (ended) {
            EXPECT_EQ(mix.kept, 0) << "a save that returned did not land";
        }
        during += !ended;
        current = now;
        if (HasFailure()) return;
    }
    EXPECT_GT(during, 0) << "no kill landed inside a save of " << saveTime.count() << " us";

    // And the accounts still load, each value from one generation or another.
    auto hive = OpenHive(path);
    SetCurrentUserHive(hive.get());
    CAccountList loaded;
    EXPECT_TRUE(loaded.LoadAll());
    SetCurrentUserHive(nullptr);
    EXPECT_EQ(loaded.Count(), 2);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// A folder whose file system is full once `Fill` has run, and has room again after `Free`.
class FullDisk {
public:
    virtual ~FullDisk() = default;
    const std::string& Folder() const { return m_folder; }
    virtual void Fill() = 0;
    virtual void Free() = 0;

protected:
    explicit FullDisk(std::string folder) : m_folder(std::move(folder)) {
        std::filesystem::create_directories(m_folder);
    }
    std::string m_folder;
};

// A small tmpfs of its own inside the test's folder, filled by a file (root only).
class TmpfsDisk : public FullDisk {
public:
    explicit TmpfsDisk(std::string folder) : FullDisk(std::move(folder)) {
        if (mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=2m") == 0)
            m_mounted = true;
        else
            m_why = std::string("mount -t tmpfs: ") + std::strerror(errno);
    }
    ~TmpfsDisk() override {
        if (m_mounted) umount2(m_folder.c_str(), MNT_DETACH);
    }
    const std::string& Unavailable() const { return m_why; }
    void Fill() override {
        std::ofstream filler(m_folder + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
    }
    void Free() override { std::filesystem::remove(m_folder + "/filler"); }

private:
    bool m_mounted = false;
    std::string m_why;
};

// No file of this process may grow past the hive file's size: the same refusal as a full disk
// for the journal that a save appends to, for anyone and on any file system.
class FileSizeLimit : public FullDisk {
public:
    explicit FileSizeLimit(std::string folder) : FullDisk(std::move(folder)) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
    }
    ~FileSizeLimit() override { Free(); }
    void Fill() override {
        // Past the limit a write fails with EFBIG, instead of the signal ending the process.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = rlim_t(std::filesystem::file_size(m_folder + "/registry.sqlite3"));
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    void Free() override {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit m_saved{};
};

class FullDiskTest : public HiveFaultTest, public testing::WithParamInterface<const char*> {
protected:
    std::unique_ptr<FullDisk> MakeDisk(std::string& why) {
        const std::string folder = dir.File("disk");
        if (std::string(GetParam()) == "tmpfs") {
            auto disk = std::make_unique<TmpfsDisk>(folder);
            why = disk->Unavailable();
            if (!why.empty()) return nullptr;
            return disk;
        }
        return std::make_unique<FileSizeLimit>(folder);
    }
};

TEST_P(FullDiskTest, AFailedSaveKeepsEverythingIsReportedAndALaterSaveSucceeds) {
    std::string why;
    const std::unique_ptr<FullDisk> disk = MakeDisk(why);
    if (!disk) GTEST_SKIP() << "cannot make a small file system to fill here: " << why;
    const std::string path = disk->Folder() + "/registry.sqlite3";

    // Long names, so that the save needs far more room than the journal already has.
    CAccountList newer = Accounts(1, 20000);
    const Snapshot before = Saved(Accounts(0), path);
    const Snapshot after = Saved(newer, dir.File("after.sqlite3"));
    {
        auto hive = OpenHive(path);
        ASSERT_NE(hive, nullptr);
        SetCurrentUserHive(hive.get());
        disk->Fill();
        newer.SaveAll();
        SetCurrentUserHive(nullptr);
        EXPECT_NE(hive->LastWriteStatus(), reg::ERROR_SUCCESS)
            << "the failed save was not reported";
        EXPECT_NE(hive->LastWriteError(), "");
    }
    disk->Free();
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(ReadFileBytes(dir.File("Log.html")).find("FF0000"), std::string::npos)
        << "the failed save was logged as a caught failure";
    {
        auto hive = OpenHive(path);
        ASSERT_NE(hive, nullptr) << "the hive does not open after the full disk";
        const Mix mix = ExpectOldOrNew(before, after, Take(*hive));
        EXPECT_GT(mix.kept, 0) << "the disk never filled: the whole save landed";
        EXPECT_EQ(mix.written, 0) << "part of the failed save landed";
    }
    EXPECT_EQ(Saved(newer, path), after) << "the save after the full disk did not land whole";
}

// Another process in a write transaction (a database browser or an sqlite3 shell left open): the
// save waits a few seconds in all, however many values it holds, then gives up, writes nothing and
// says so; once the lock is let go the same save lands.
TEST_F(HiveFaultTest, ASaveUnderAHeldLockGivesUpSoonWritesNothingAndSaysSo) {
    const std::string path = dir.File("registry.sqlite3");
    const Snapshot before = Saved(Accounts(0), path);
    sqlite3* other = nullptr;
    ASSERT_EQ(OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto hive = OpenHive(path);
    ASSERT_NE(hive, nullptr);
    SetCurrentUserHive(hive.get());
    const auto start = std::chrono::steady_clock::now();
    Accounts(1).SaveAll();
    const auto waited = std::chrono::steady_clock::now() - start;
    // Bounded, not timed: one wait for the whole save, where a wait per value was minutes.
    EXPECT_LT(waited, std::chrono::seconds(30));
    EXPECT_EQ(hive->LastWriteStatus(), reg::ERROR_BUSY);
    EXPECT_EQ(Take(*hive), before);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    Accounts(1).SaveAll();
    EXPECT_EQ(hive->LastWriteStatus(), reg::ERROR_SUCCESS) << hive->LastWriteError();
    SetCurrentUserHive(nullptr);
    EXPECT_EQ(Take(*hive), Saved(Accounts(1), dir.File("after.sqlite3")));
    EXPECT_TRUE(messages.empty()) << messages.front();
}

INSTANTIATE_TEST_SUITE_P(Disks, FullDiskTest, testing::Values("tmpfs", "file_size_limit"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
