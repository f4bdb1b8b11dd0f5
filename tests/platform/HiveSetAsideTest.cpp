// A hive file that cannot be read is moved aside for a new one; a hive that cannot be written
// opens for reading. Real files throughout; the read-only cases run in a child process without
// root's right to write anywhere.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/support/RunAsNobody.h"
#include "tests/support/StoreFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHive.h"

namespace fs = std::filesystem;

namespace {

// The ASSERT ends only this helper; the calling test runs on.
void WriteBytes(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// The seed is fixed, so two calls with the same length return the same bytes. A test can therefore
// call it again to get the expected content instead of keeping a copy.
std::string RandomBytes(std::size_t n) {
    std::mt19937 random(7);
    std::string bytes(n, '\0');
    for (char& c : bytes) c = char(random());
    return bytes;
}

// Our hive holding one value, closed, so that no journal file is left beside it.
void GoodHive(const std::string& path) {
    const auto hive = OpenHiveOrThrow(path);
    ASSERT_EQ(hive->CreateKey(u"Learner"), reg::ERROR_SUCCESS);
    ASSERT_EQ(hive->SetValue(u"Learner", {u"Level", reg::REG_SZ, "seven"}), reg::ERROR_SUCCESS);
}

// A real hive cut off in the middle, as a full disk or a copy that stopped half-way leaves it.
void TruncatedHive(const std::string& path) {
    {
        const auto hive = OpenHiveOrThrow(path);
        for (int i = 0; i < 300; ++i) {
            const std::u16string key = u"K\\" + FromUtf8(std::to_string(i));
            ASSERT_EQ(hive->CreateKey(key), reg::ERROR_SUCCESS);
            ASSERT_EQ(hive->SetValue(key, {u"v", reg::REG_BINARY, std::string(200, 'x')}),
                      reg::ERROR_SUCCESS);
        }
    }
    fs::resize_file(path, fs::file_size(path) / 2);
}

std::string Value(SqliteHive& hive) {
    Hive::Value v;
    return hive.QueryValue(u"Learner", u"Level", v) == reg::ERROR_SUCCESS ? v.data : "<none>";
}

// The names in `folder`, sorted, as one line.
std::string Listing(const fs::path& folder) {
    // A directory is listed in no fixed order, hence the sorting. Comparing the whole list also
    // brings to light files that should not be there.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string line;
    for (const auto& name : names) line += (line.empty() ? "" : " ") + name;
    return line;
}

struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool keptAside;
    StoreStatus found;
};

TEST(HiveSetAside, OnlyAnUnreadableFileIsMovedAsideForANewHive) {
    const Case cases[] = {
        {"random bytes", [](const std::string& p) { WriteBytes(p, RandomBytes(5000)); }, true,
         StoreStatus::Foreign},
        {"random bytes with journal files",
         [](const std::string& p) {
             WriteBytes(p, RandomBytes(5000));
             WriteBytes(p + "-wal", RandomBytes(3000));
             WriteBytes(p + "-shm", RandomBytes(100));
         },
         true, StoreStatus::Foreign},
        {"truncated hive", TruncatedHive, true, StoreStatus::Damaged},
        {"good hive", GoodHive, false, StoreStatus::Ok},
        {"no file yet", [](const std::string&) {}, false, StoreStatus::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("registry.sqlite3");
        c.make(path);
        std::vector<std::pair<std::string, std::string>> before;  // name, bytes
        for (const char* suffix : {"", "-wal", "-shm"})
            if (fs::exists(path + suffix))
                before.emplace_back(suffix, ReadFileBytes(path + suffix));

        OpenedHive start = SqliteHive::OpenOrSetAside(path, Moment());
        ASSERT_NE(start.hive, nullptr) << start.message;
        EXPECT_EQ(start.status, c.found) << start.message;
        EXPECT_FALSE(start.hive->ReadOnly());
        if (c.keptAside) {
            EXPECT_EQ(start.keptAs, path + kMomentStamp);
            EXPECT_NE(start.message.find(path), std::string::npos) << start.message;
            for (const auto& [suffix, bytes] : before)
                EXPECT_EQ(ReadFileBytes(start.keptAs + suffix), bytes) << "kept " << suffix;
            // The new hive starts empty and takes writes.
            EXPECT_EQ(Value(*start.hive), "<none>");
            EXPECT_EQ(start.hive->CreateKey(u"Learner"), reg::ERROR_SUCCESS);
            start.hive.reset();
            // The next start finds the new hive sound and keeps nothing more.
            OpenedHive next = SqliteHive::OpenOrSetAside(path, Moment());
            ASSERT_NE(next.hive, nullptr) << next.message;
            EXPECT_EQ(next.keptAs, "");
            EXPECT_EQ(next.hive->KeyExists(u"Learner"), reg::ERROR_SUCCESS);
            next.hive.reset();
            const std::string kept = std::string("registry.sqlite3") + kMomentStamp;
            EXPECT_EQ(Listing(dir.Path()), before.size() == 1 ? "registry.sqlite3 " + kept
                                                              : "registry.sqlite3 " + kept + " " +
                                                                    kept + "-shm " + kept + "-wal");
        } else {
            EXPECT_EQ(start.keptAs, "");
            EXPECT_EQ(start.message, "");
            if (!before.empty()) {
                EXPECT_EQ(Value(*start.hive), "seven");
            }
            start.hive.reset();
            EXPECT_EQ(Listing(dir.Path()), "registry.sqlite3");
        }
    }
}

TEST(HiveSetAside, AnEarlierKeptFileIsNeverOverwritten) {
    TempDir dir;
    const std::string path = dir.File("registry.sqlite3");
    const std::string base = path + kMomentStamp;
    // The same second's name is taken, and so is the next one's journal name.
    WriteBytes(base, "kept earlier");
    WriteBytes(base + "-2-wal", "journal kept earlier");
    WriteBytes(path, RandomBytes(4096));

    OpenedHive start = SqliteHive::OpenOrSetAside(path, Moment());
    ASSERT_NE(start.hive, nullptr) << start.message;
    EXPECT_EQ(start.keptAs, base + "-3");
    EXPECT_EQ(ReadFileBytes(base), "kept earlier");
    EXPECT_EQ(ReadFileBytes(base + "-2-wal"), "journal kept earlier");
    EXPECT_EQ(ReadFileBytes(base + "-3"), RandomBytes(4096));
}

TEST(HiveSetAside, ADatabaseThatIsNotOursIsLeftAlone) {
    const std::pair<const char*, const char*> cases[] = {
        {"another program", "CREATE TABLE notes(text)"},
        {"a newer version of ours",
         "PRAGMA application_id=1330935378; PRAGMA user_version=9; CREATE TABLE keys(x)"},
    };
    for (const auto& [name, sql] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        const std::string path = dir.File("registry.sqlite3");
        sqlite3* db = nullptr;
        ASSERT_EQ(OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const std::string bytes = ReadFileBytes(path);

        OpenedHive start = SqliteHive::OpenOrSetAside(path, Moment());
        EXPECT_EQ(start.hive, nullptr);
        EXPECT_EQ(start.status, StoreStatus::Foreign);
        EXPECT_EQ(start.keptAs, "");
        EXPECT_EQ(Listing(dir.Path()), "registry.sqlite3");
        EXPECT_EQ(ReadFileBytes(path), bytes);
    }
}

// What the start made of the hive, from a process that may not write where the modes forbid it.
std::string StartAsText(const std::string& path) {
    if (::access(path.c_str(), R_OK) != 0)
        return "skip: the test folder is not readable for nobody";
    OpenedHive start = SqliteHive::OpenOrSetAside(path, Moment());
    std::string text = start.hive ? "hive" : "no hive";
    if (!start.keptAs.empty()) text += ", kept";
    if (start.hive) {
        text += start.hive->ReadOnly() ? ", read-only" : ", writable";
        text += ", value " + Value(*start.hive);
        const bool wrote = start.hive->SetValue(u"Learner", {u"Level", reg::REG_SZ, "eight"}) ==
                           reg::ERROR_SUCCESS;
        text += wrote ? ", written" : ", not written";
    } else {
        text += std::string(", ") + HiveOpenStatusText(start.status);
    }
    return text;
}

TEST(HiveReadOnly, AHiveThatCannotBeWrittenIsReadAndLeftAsItIs) {
    using fs::perms;
    struct Row {
        const char* name;
        void (*make)(const std::string& path);
        perms file, folder;
        const char* expected;
    };
    // A read-only folder keeps its execute bits, without which the file inside could not be
    // reached at all.
    const perms ro = perms::owner_read | perms::group_read | perms::others_read;
    const perms rw = ro | perms::owner_write | perms::group_write | perms::others_write;
    const perms rox = ro | perms::owner_exec | perms::group_exec | perms::others_exec;
    const perms rwx = rw | perms::owner_exec | perms::group_exec | perms::others_exec;
    // A folder without write permission makes a writable file read-only too, since SQLite needs to
    // create its journal there. Renaming also needs that right, so the random bytes cannot be set
    // aside and no hive is opened.
    const Row rows[] = {
        {"read-only file", GoodHive, ro, rwx, "hive, read-only, value seven, not written"},
        {"read-only folder", GoodHive, rw, rox, "hive, read-only, value seven, not written"},
        {"both read-only", GoodHive, ro, rox, "hive, read-only, value seven, not written"},
        {"writable", GoodHive, rw, rwx, "hive, writable, value seven, written"},
        {"random bytes in a read-only folder",
         [](const std::string& p) { WriteBytes(p, RandomBytes(5000)); }, rw, rox,
         "no hive, the settings file is not a settings database"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        // Characters that mean something in an SQLite URI, for the folder read without journals.
        const fs::path folder = dir.Path() / "cfg ?#%41&";
        fs::create_directories(folder);
        const std::string path = (folder / "registry.sqlite3").string();
        row.make(path);
        // Read while the modes still allow it, and before the start under test.
        const std::string bytes = ReadFileBytes(path);
        fs::permissions(dir.Path(), rox);
        fs::permissions(path, row.file);
        fs::permissions(folder, row.folder);

        std::string skip;
        const std::string text = RunAsNobody([&] { return StartAsText(path); }, skip);
        // Write permission comes back before the skip or a failed check can end the round.
        fs::permissions(folder, rwx);
        if (!skip.empty()) GTEST_SKIP() << skip;
        EXPECT_EQ(text, row.expected);
        // Only the fully writable row takes the new value and may change; in the others the bytes
        // must be the same, for the random ones too.
        if (row.file != rw || row.folder != rwx) {
            EXPECT_EQ(ReadFileBytes(path), bytes) << "the file is as it was";
        }
    }
}

}  // namespace
