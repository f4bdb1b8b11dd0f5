/*
 * Runs the SQLite hive against real files in temporary folders and checks both what its calls
 * return and what a later opening finds. The first tests store keys and values and read them back;
 * the opening tests prepare a file, then compare the reported status and message with a table. The
 * process tests fork children that write to the same file, hold them in step through pipes and
 * judge them by exit code. A hive the parent has opened is closed before it forks, since an SQLite
 * connection must not be carried into a child. Some helpers go straight to SQLite or the file's
 * bytes, so that damage can be made and soundness judged without the hive's own code.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/RegKey.h"
#include "platform/Text.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHive.h"

namespace {

// Gives a value as name, type number and bytes in hex, so that a failed comparison shows NULs and
// differences of type. A REG_DWORD of 2 named LevelId becomes "LevelId/4:02000000".
std::string Describe(const Hive::Value& v) {
    std::string hex;
    char buf[4];
    // The bytes are taken as unsigned: a negative char would widen to an int printed as ffffffff,
    // of which the buffer holds the first three digits.
    for (unsigned char c : v.data) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        hex += buf;
    }
    return ToUtf8(v.name) + "/" + std::to_string(v.type) + ":" + hex;
}

// The four bytes of a REG_DWORD, lowest first: 258 gives 02 01 00 00.
std::string Counter(std::uint32_t n) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = char(n >> (8 * i));
    return bytes;
}

// Asks SQLite itself, past our own code, whether the file is sound.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    // Stays as it is when the file does not open or the check gives no row. Only the first row is
    // read: "ok" for a sound file, otherwise the first problem found.
    std::string result = "cannot open";
    if (OpenSqliteFile(path, SQLITE_OPEN_READONLY, db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied before the statement is
            // finalized.
            result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
    }
    // Comes after the finalize, as SQLite refuses to close a connection with a statement still
    // open.
    sqlite3_close(db);
    return result;
}

TEST(SqliteHive, KeepsEveryTypeAndItsExactBytesAcrossReopening) {
    TempHive temp;
    const std::u16string key = u"Software\\Types";
    // Data with NULs inside is built with an explicit length, since a plain literal would end at
    // its first NUL. The rows include data too short for its type, a string without a terminator,
    // the highest 32-bit type number and a value too large for any single SQLite page.
    const Hive::Value values[] = {
        {u"", reg::REG_SZ, std::string("d\0\0\0", 4)},
        {u"none", reg::REG_NONE, ""},
        {u"sz no NUL", reg::REG_SZ, "a"},
        {u"expand", reg::REG_EXPAND_SZ, std::string("%\0X\0%\0\0\0", 8)},
        {u"binary with NULs", reg::REG_BINARY, std::string("\0\x01\0\xff", 4)},
        {u"dword", reg::REG_DWORD, std::string("\x0a\0\0\0", 4)},
        {u"short dword", reg::REG_DWORD, "\x01"},
        {u"multi sz", 7, std::string("a\0\0\0\0\0", 6)},
        {u"qword", 11, std::string(8, '\x80')},
        {u"odd type", 0xFFFFFFFF, "z"},
        {u"large", reg::REG_BINARY, std::string(300000, '\x5a')},
    };
    ASSERT_EQ(temp.Hive().CreateKey(key), reg::ERROR_SUCCESS);
    for (const auto& v : values) ASSERT_EQ(temp.Hive().SetValue(key, v), reg::ERROR_SUCCESS);
    // From here the values are read through a newly opened hive, so they must have reached the
    // file.
    temp.Reopen();
    for (const auto& v : values) {
        Hive::Value read;
        ASSERT_EQ(temp.Hive().QueryValue(key, v.name, read), reg::ERROR_SUCCESS) << Describe(v);
        EXPECT_EQ(Describe(read), Describe(v));
    }
    std::vector<Hive::Value> listed;
    ASSERT_EQ(temp.Hive().ListValues(key, listed), reg::ERROR_SUCCESS);
    // An equal count shows that the listing has no extra or doubled entries and does include the
    // value with the empty name.
    EXPECT_EQ(listed.size(), std::size(values));
}

TEST(SqliteHive, NamesCompareWithoutCaseAndKeepTheirFirstSpelling) {
    TempHive temp;
    Hive& hive = temp.Hive();
    ASSERT_EQ(hive.CreateKey(u"Software\\Orvanta"), reg::ERROR_SUCCESS);
    // Differs in case from the key above, which must be found and not made again; just the last
    // part is new. The next call does the same with Cyrillic letters, so folding ASCII alone would
    // not pass.
    ASSERT_EQ(hive.CreateKey(u"SOFTWARE\\orvanta\\Ключ"), reg::ERROR_SUCCESS);
    ASSERT_EQ(hive.CreateKey(u"software\\ORVANTA\\КЛЮЧ\\Sub"), reg::ERROR_SUCCESS);
    ASSERT_EQ(hive.CreateKey(u"Software\\Straße"), reg::ERROR_SUCCESS);
    EXPECT_EQ(hive.KeyExists(u"software\\orvanta\\ключ\\SUB"), reg::ERROR_SUCCESS);
    // Folding does not turn ß into ss, so these are two different names.
    EXPECT_EQ(hive.KeyExists(u"Software\\Strasse"), reg::ERROR_FILE_NOT_FOUND);
    // The beginning of a name is not a match for the whole of it.
    EXPECT_EQ(hive.KeyExists(u"Software\\Orvant"), reg::ERROR_FILE_NOT_FOUND);

    std::vector<std::u16string> keys;
    ASSERT_EQ(hive.ListKeys(keys), reg::ERROR_SUCCESS);
    std::string shown;
    for (const auto& k : keys) shown += ToUtf8(k) + ";";
    // Parents made on the way to a deeper key are listed too, and every part has the spelling of
    // the call that first made it, whatever later calls used.
    EXPECT_EQ(shown,
              "Software;Software\\Orvanta;Software\\Orvanta\\Ключ;Software\\Orvanta\\Ключ\\Sub;"
              "Software\\Straße;");

    ASSERT_EQ(hive.SetValue(u"software\\orvanta", {u"LevelId", reg::REG_DWORD, Counter(1)}),
              reg::ERROR_SUCCESS);
    // Replaces the value stored above: the listing below has one value, with the first call's name
    // and this call's data.
    ASSERT_EQ(hive.SetValue(u"Software\\Orvanta", {u"LEVELID", reg::REG_DWORD, Counter(2)}),
              reg::ERROR_SUCCESS);
    std::vector<Hive::Value> values;
    ASSERT_EQ(hive.ListValues(u"SOFTWARE\\ORVANTA", values), reg::ERROR_SUCCESS);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(Describe(values[0]), "LevelId/4:02000000");
}

TEST(SqliteHive, WritesToMissingKeysOrBadPathsFailAndChangeNothing) {
    TempHive temp;
    Hive& hive = temp.Hive();
    // Setting a value does not create the key it belongs to.
    EXPECT_EQ(hive.SetValue(u"Missing", {u"x", reg::REG_DWORD, std::string(4, '\0')}),
              reg::ERROR_FILE_NOT_FOUND);
    // Refused in turn: an empty part in the middle, an empty part at the end, a NUL inside a name,
    // and half of a surrogate pair, which has no valid UTF-8 form.
    EXPECT_EQ(hive.CreateKey(u"A\\\\B"), reg::ERROR_BAD_PATHNAME);
    EXPECT_EQ(hive.CreateKey(u"A\\"), reg::ERROR_BAD_PATHNAME);
    EXPECT_EQ(hive.CreateKey(std::u16string(u"A\0B", 3)), reg::ERROR_BAD_PATHNAME);
    EXPECT_EQ(hive.CreateKey(u"A\\\xD800"), reg::ERROR_BAD_PATHNAME);
    std::vector<std::u16string> keys;
    ASSERT_EQ(hive.ListKeys(keys), reg::ERROR_SUCCESS);
    // Not even the valid first part, "A", may be left behind by a path that is refused further on.
    EXPECT_TRUE(keys.empty());
}

TEST(SqliteHive, TransactionLandsWholeOrNotAtAll) {
    TempHive temp;
    Hive& hive = temp.Hive();
    // Makes two keys, T and T\A, and a value; asking for T afterwards therefore shows whether the
    // parent was undone as well.
    auto write = [&] {
        EXPECT_EQ(hive.CreateKey(u"T\\A"), reg::ERROR_SUCCESS);
        EXPECT_EQ(hive.SetValue(u"T\\A", {u"v", reg::REG_DWORD, Counter(1)}), reg::ERROR_SUCCESS);
    };
    // A body that returns an error is rolled back, and its status is handed on to the caller.
    EXPECT_EQ(hive.Transaction([&] {
        write();
        return reg::ERROR_INVALID_DATA;
    }),
              reg::ERROR_INVALID_DATA);
    EXPECT_EQ(hive.KeyExists(u"T"), reg::ERROR_FILE_NOT_FOUND);
    // An exception rolls back too and then reaches the caller. The return type is spelled out
    // because the body has no return statement to deduce it from.
    EXPECT_THROW(hive.Transaction([&]() -> reg::LSTATUS {
        write();
        throw std::runtime_error("out of memory");
    }),
                 std::runtime_error);
    EXPECT_EQ(hive.KeyExists(u"T"), reg::ERROR_FILE_NOT_FOUND);
    // The same writes now succeed, which also shows that neither failure above left a transaction
    // open.
    EXPECT_EQ(hive.Transaction([&] {
        write();
        return reg::ERROR_SUCCESS;
    }),
              reg::ERROR_SUCCESS);
    temp.Reopen();
    Hive::Value v;
    EXPECT_EQ(temp.Hive().QueryValue(u"t\\a", u"V", v), reg::ERROR_SUCCESS);
}

// One row of the opening test. The maker is a plain function pointer, so a lambda used for it
// cannot capture anything and gets all it needs from the path.
struct OpenCase {
    const char* name;
    void (*make)(const std::string& path);
    StoreStatus expected;
    const char* reason = "";  // what the message must say after the status, when given
};

// Replaces the whole file. The length comes from the string and not from a terminator, because
// ChangedIndexByte passes a complete database with NULs in it.
void WriteText(const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

// A sound SQLite file with a table that is not the hive's, to be reported as foreign and not as
// damaged.
void OtherDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
    sqlite3_exec(db, "CREATE TABLE notes(text)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Our hive with a page in the middle of its tables overwritten.
void DamagedHive(const std::string& path) {
    {
        // The hive is closed at the end of this block, before the file is overwritten: closing the
        // last connection moves the journal's pages into the file, where they could otherwise
        // later cover the junk.
        const auto hive = OpenHiveOrThrow(path);
        for (int i = 0; i < 200; ++i) {
            const std::u16string key = u"K\\" + FromUtf8(std::to_string(i));
            hive->CreateKey(key);
            hive->SetValue(key, {u"v", reg::REG_BINARY, std::string(100, 'x')});
        }
    }
    // Opened for update, since "wb" would cut the file to nothing. The junk covers bytes 12288 to
    // 28671, which is pages 4 to 7 when a page has 4096 bytes; the file's header stays intact.
    FILE* f = std::fopen(path.c_str(), "r+b");
    std::fseek(f, 4096 * 3, SEEK_SET);
    const std::string junk(4096 * 4, '\x5c');
    std::fwrite(junk.data(), 1, junk.size(), f);
    std::fclose(f);
}

// Our hive holding the keys of a saved account, closed, so that all of it is in the file.
void AccountHive(const std::string& path) {
    const auto hive = OpenHiveOrThrow(path);
    for (int entry = 0; entry < 40; ++entry)
        ASSERT_EQ(hive->CreateKey(std::u16string(u"Software\\Orvanta\\Orvanta Tavrin\\0\\") +
                                  FromUtf8(std::to_string(entry))),
                  reg::ERROR_SUCCESS);
}

// Runs SQL on the file past our own code.
void Execute(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The account key's name changed in the index of key names only ("...\\0" becomes "...\\9"),
// where the quick check does not look: found through the index, the account would be missing,
// and the next save would store a second one beside it.
void ChangedIndexByte(const std::string& path) {
    AccountHive(path);
    int root = 0, pageSize = 0;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        // The index SQLite made for the unique column of the keys table has no SQL of its own, but
        // its root page is listed in sqlite_master. Pages count from 1, so page 3 of 4096 bytes
        // covers bytes 8192 to 12287; the search below keeps to that one range.
        sqlite3_prepare_v2(db,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size)"
                           " FROM sqlite_master WHERE name = 'sqlite_autoindex_keys_1'",
                           -1, &stmt, nullptr);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
        root = sqlite3_column_int(stmt, 0);
        pageSize = sqlite3_column_int(stmt, 1);
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    // Read after the connection is closed, as the bytes are then written back as a whole.
    std::string bytes = ReadFileBytes(path);
    // In lower case, because the index holds the folded form of the names.
    const std::string name = "orvanta tavrin\\0";
    // In the index the name is followed by its row number, not by a backslash as its entries'.
    for (std::size_t at = std::size_t(root - 1) * pageSize;
         (at = bytes.find(name, at)) < std::size_t(root) * pageSize; ++at) {
        // Passes over the entries below the account, such as "...\\0\\17", and stops at the
        // account key itself.
        if (bytes[at + name.size()] == '\\') continue;
        // Changes the last character of the name, the 0. The length stays the same, so the page's
        // layout remains valid and just the name is wrong.
        bytes[at + name.size() - 1] = '9';
        WriteText(path, bytes);
        return;
    }
    // Reached when the next match lies beyond the page or there is none, as npos is greater than
    // any page's end.
    FAIL() << "the account key is not in the index's page";
}

// Each row is run in a folder of its own. Foreign stands for files that are not a hive, Damaged
// for files that are one but cannot be relied on; a file of no bytes counts as new and opens.
const OpenCase kOpenCases[] = {
    {"missing file and folder", [](const std::string&) {}, StoreStatus::Ok},
    {"empty file", [](const std::string& p) { WriteText(p, ""); }, StoreStatus::Ok},
    {"text file",
     [](const std::string& p) {
         WriteText(p, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\x]\n");
     },
     StoreStatus::Foreign},
    {"another program's database", OtherDatabase, StoreStatus::Foreign},
    {"damaged pages", DamagedHive, StoreStatus::Damaged},
    {"a key's name changed in its index only", ChangedIndexByte, StoreStatus::Damaged},
    {"a trigger added to our tables",
     [](const std::string& p) {
         AccountHive(p);
         // SQLite finds nothing wrong with such a file. It has to be refused for its schema, as
         // this trigger would empty the key table whenever a value is inserted.
         Execute(p, "CREATE TRIGGER t AFTER INSERT ON vals BEGIN DELETE FROM keys; END");
     },
     StoreStatus::Damaged, "(its tables are not the settings tables)"},
    {"a key's name stored apart from the form it is found by",
     [](const std::string& p) {
         AccountHive(p);
         // The row is still found as "software" but would be listed as "Elsewhere". This too is
         // valid to SQLite, so only a comparison of the two columns reveals it.
         Execute(p, "UPDATE keys SET path = 'Elsewhere' WHERE fold = 'software'");
     },
     StoreStatus::Damaged},
    // Writing the new tables fails there, and the message tells that, not the failed ROLLBACK
    // after it.
    {"a link to /dev/zero",
     [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
     StoreStatus::CannotOpen, "(disk I/O error)"},
};

TEST(SqliteHiveOpen, ReportsWhatTheFileIs) {
    for (const OpenCase& c : kOpenCases) {
        TempDir dir;
        const std::string path = dir.File("config/orvanta-tavrin/registry.sqlite3");
        std::filesystem::create_directories(dir.Path() / "config/orvanta-tavrin");
        // Removes the folders made above, so that opening has to create them. The other rows need
        // them there, since their makers write the file directly.
        if (std::string(c.name) == "missing file and folder")
            std::filesystem::remove_all(dir.Path() / "config");
        c.make(path);
        const OpenedHive opened = SqliteHive::Open(path);
        EXPECT_EQ(opened.status, c.expected) << c.name << ": " << opened.message;
        EXPECT_EQ(bool(opened), c.expected == StoreStatus::Ok) << c.name;
        if (opened) {
            // A hive that opens must also take a write.
            EXPECT_EQ(opened.hive->CreateKey(u"A"), reg::ERROR_SUCCESS) << c.name;
            EXPECT_EQ(opened.message, "") << c.name;
        } else {
            // Searching backwards from position 0 can match only there, so this asks whether the
            // message begins with the path and the status text.
            EXPECT_EQ(opened.message.rfind(path + ": " + HiveOpenStatusText(c.expected), 0), 0u)
                << c.name << ": " << opened.message;
            EXPECT_TRUE(opened.message.ends_with(c.reason)) << c.name << ": " << opened.message;
        }
    }
}

TEST(SqliteHiveOpen, AFolderThatCannotBeMadeIsReported) {
    TempDir dir;
    // A plain file where a folder is needed. The first path would need a folder made below it, the
    // second uses the file itself as the folder.
    const std::string file = dir.Write("plain", "x");
    const OpenedHive opened = SqliteHive::Open(file + "/sub/registry.sqlite3");
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.status, StoreStatus::CannotOpen);
    EXPECT_THROW(OpenHiveOrThrow(file + "/registry.sqlite3"), std::runtime_error);
}

TEST(SqliteHiveOpen, DefaultPathFollowsXdgConfigHome) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned. Afterwards the two pointers serve
    // only to tell an unset variable from an empty one.
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    struct Row {
        const char* xdg;  // null: unset
        const char* expected;
    } rows[] = {
        {"/cfg", "/cfg/orvanta-tavrin/registry.sqlite3"},
        {nullptr, "/home/u/.config/orvanta-tavrin/registry.sqlite3"},
        {"", "/home/u/.config/orvanta-tavrin/registry.sqlite3"},
        {"relative/cfg", "/home/u/.config/orvanta-tavrin/registry.sqlite3"},
    };
    setenv("HOME", "/home/u", 1);
    for (const Row& r : rows) {
        if (r.xdg)
            setenv("XDG_CONFIG_HOME", r.xdg, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(DefaultHivePath(), r.expected) << (r.xdg ? r.xdg : "(unset)");
    }
    // Puts the environment back for the tests that follow. A variable that was unset is unset
    // again, not left empty.
    savedXdg ? setenv("XDG_CONFIG_HOME", xdg.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

// ---- several processes

// Runs `body` in a child process and returns the child's id; the child never returns here.
template <typename Body>
pid_t Spawn(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        int code = 1;
        try {
            code = body();
        } catch (...) {
            // An exception must not unwind out of the child into its copy of the test runner, so
            // it becomes an exit code.
            code = 3;
        }
        // Ends the child at once, without exit handlers and without flushing output buffers copied
        // from the parent. Test failures recorded in the child are lost with it, so what it has to
        // tell goes through the exit code or a pipe.
        _exit(code);
    }
    return pid;
}

// Waits for the child and gives its exit code, or 128 plus the signal's number: SIGKILL, which is
// 9, gives 137. A failed wait gives -1.
int ExitCode(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(SqliteHiveProcesses, AKilledWriterLosesNothingCommittedAndHalfOfNothing) {
    TempDir dir;
    const std::string path = dir.File("registry.sqlite3");
    {
        const auto hive = OpenHiveOrThrow(path);
        ASSERT_EQ(hive->CreateKey(u"Before"), reg::ERROR_SUCCESS);
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(hive->SetValue(u"Before", {FromUtf8(std::to_string(i)), reg::REG_BINARY,
                                                 std::string(500, char('a' + i % 26))}),
                      reg::ERROR_SUCCESS);
    }
    // Each round kills the writer after a different delay, 10, 27, 44, 61 and 78 ms, to meet it at
    // different points of its work.
    for (int round = 0; round < 5; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = Spawn([&] {
            close(ready[0]);
            const auto hive = OpenHiveOrThrow(path);
            // Has no end of its own: the writer runs until it is killed or a transaction fails.
            for (std::uint32_t n = 1;; ++n) {
                // Two keys and two values per transaction, as an account save writes them.
                const reg::LSTATUS s = hive->Transaction([&] {
                    const std::u16string key = u"Loop\\" + FromUtf8(std::to_string(n % 40));
                    reg::LSTATUS r = hive->CreateKey(key);
                    // "first" is set before the large value and "second" after it, both to the
                    // same number, so a transaction stored in part would leave them unequal.
                    if (r == reg::ERROR_SUCCESS)
                        r = hive->SetValue(u"Loop", {u"first", reg::REG_DWORD, Counter(n)});
                    if (r == reg::ERROR_SUCCESS)
                        r = hive->SetValue(key,
                                           {u"pad", reg::REG_BINARY, std::string(3000, char(n))});
                    if (r == reg::ERROR_SUCCESS)
                        r = hive->SetValue(u"Loop", {u"second", reg::REG_DWORD, Counter(n)});
                    return r;
                });
                if (s != reg::ERROR_SUCCESS) return 2;
                // Tells the parent that 50 transactions are committed, so the keys and values it
                // asks for after the kill must exist.
                if (n == 50) (void)!write(ready[1], "x", 1);
            }
        });
        // Without this the parent would hold a write end itself, and its read would wait forever
        // if the writer ended early.
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1) << "writer did not start";
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(10 + 17 * round));
        kill(pid, SIGKILL);
        // Any other code means that the writer had stopped by itself before the kill.
        ASSERT_EQ(ExitCode(pid), 128 + SIGKILL);

        // The first opening after the kill, which has to deal with whatever journal the writer
        // left. Closed again at the end of the round, before the next fork.
        const auto hive = OpenHiveOrThrow(path);
        for (int i = 0; i < 50; ++i) {
            Hive::Value v;
            ASSERT_EQ(hive->QueryValue(u"Before", FromUtf8(std::to_string(i)), v),
                      reg::ERROR_SUCCESS);
            EXPECT_EQ(v.data, std::string(500, char('a' + i % 26))) << i;
        }
        Hive::Value first, second;
        ASSERT_EQ(hive->QueryValue(u"Loop", u"first", first), reg::ERROR_SUCCESS);
        ASSERT_EQ(hive->QueryValue(u"Loop", u"second", second), reg::ERROR_SUCCESS);
        EXPECT_EQ(first.data, second.data) << "a transaction landed in part";
        EXPECT_EQ(IntegrityCheck(path), "ok");
    }
}

TEST(SqliteHiveProcesses, TwoCopiesSavingAtOnceBothSucceed) {
    TempDir dir;
    const std::string path = dir.File("registry.sqlite3");
    { const auto hive = OpenHiveOrThrow(path); }
    // A starting gate: nothing is written to it, and a read returns 0 once every write end is
    // closed. The file and its tables were made above, so the children compete over saving and not
    // over creating them.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    auto saver = [&](int copy) {
        return Spawn([&, copy] {
            // The child's own copy of the write end has to go, or its read below would never see
            // the end.
            close(start[1]);
            const auto hive = OpenHiveOrThrow(path);
            char c;
            if (read(start[0], &c, 1) != 0) return 4;  // released by the parent's close
            const std::u16string account = u"Software\\Copy" + FromUtf8(std::to_string(copy));
            for (std::uint32_t round = 0; round < 20; ++round) {
                // A whole save is one transaction of 40 keys and values. If the other copy holds
                // the file, this one has to wait its turn, as any error ends the child with code
                // 2.
                const reg::LSTATUS s = hive->Transaction([&] {
                    for (int entry = 0; entry < 40; ++entry) {
                        const std::u16string key =
                            account + u"\\" + FromUtf8(std::to_string(entry));
                        reg::LSTATUS r = hive->CreateKey(key);
                        if (r == reg::ERROR_SUCCESS)
                            r = hive->SetValue(key, {u"LineIndex", reg::REG_DWORD, Counter(round)});
                        if (r != reg::ERROR_SUCCESS) return r;
                    }
                    // Both copies write this same value, so they also meet on one row and not just
                    // in one file.
                    return hive->SetValue(u"Software", {u"Last", reg::REG_DWORD, Counter(copy)});
                });
                if (s != reg::ERROR_SUCCESS) return 2;
            }
            return 0;
        });
    };
    const pid_t a = saver(1), b = saver(2);
    close(start[0]);
    // The parent's write end is closed after both forks, so neither child begins saving before the
    // other exists.
    close(start[1]);
    EXPECT_EQ(ExitCode(a), 0);
    EXPECT_EQ(ExitCode(b), 0);

    const auto hive = OpenHiveOrThrow(path);
    // The last entry of each copy must hold 19, the number of the last of its 20 rounds.
    for (const char16_t* account : {u"Software\\Copy1\\39", u"Software\\Copy2\\39"}) {
        Hive::Value v;
        ASSERT_EQ(hive->QueryValue(account, u"LineIndex", v), reg::ERROR_SUCCESS);
        EXPECT_EQ(v.data, Counter(19));
    }
    EXPECT_EQ(IntegrityCheck(path), "ok");
}

// A full disk, played by a file size limit: the write that does not fit fails as a whole and the
// file stays sound.
TEST(SqliteHiveProcesses, AFullDiskFailsTheWriteAndKeepsTheHiveSound) {
    TempDir dir;
    const std::string path = dir.File("registry.sqlite3");
    {
        const auto hive = OpenHiveOrThrow(path);
        ASSERT_EQ(hive->CreateKey(u"Before"), reg::ERROR_SUCCESS);
        ASSERT_EQ(hive->SetValue(u"Before", {u"v", reg::REG_BINARY, std::string(1000, 'b')}),
                  reg::ERROR_SUCCESS);
    }
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t pid = Spawn([&] {
        close(report[0]);
        const auto hive = OpenHiveOrThrow(path);
        // By default this signal ends a process that writes beyond the limit. Ignored, it lets the
        // write fail with an error that SQLite can report.
        signal(SIGXFSZ, SIG_IGN);
        // Set in the child after the fork, so the parent stays unlimited. It holds for each file
        // separately, the journal included.
        const rlimit limit{256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 5;
        // One file of 262144 bytes has room for at most 13 values of 20000 bytes, so a failure
        // comes long before the loop ends; code 6 says that none came.
        for (std::uint32_t n = 1; n < 1000; ++n) {
            const reg::LSTATUS s = hive->Transaction([&] {
                const std::u16string key = u"Fill\\" + FromUtf8(std::to_string(n));
                reg::LSTATUS r = hive->CreateKey(key);
                if (r == reg::ERROR_SUCCESS)
                    r = hive->SetValue(key, {u"a", reg::REG_BINARY, std::string(20000, char(n))});
                if (r == reg::ERROR_SUCCESS)
                    r = hive->SetValue(key, {u"b", reg::REG_DWORD, Counter(n)});
                return r;
            });
            if (s != reg::ERROR_SUCCESS) {
                // Reports the number of the failed transaction and its status, as in "14 112".
                const std::string line = std::to_string(n) + " " + std::to_string(s);
                (void)!write(report[1], line.data(), line.size());
                return 0;
            }
        }
        return 6;
    });
    close(report[1]);
    char buf[64] = {};
    // One byte less than the zeroed buffer, so that the text stays terminated for sscanf. A child
    // that ends without a report gives 0 here, as the parent's write end is closed.
    const ssize_t got = read(report[0], buf, sizeof buf - 1);
    close(report[0]);
    ASSERT_EQ(ExitCode(pid), 0);
    ASSERT_GT(got, 0);
    unsigned failed = 0;
    long status = 0;
    ASSERT_EQ(std::sscanf(buf, "%u %ld", &failed, &status), 2) << buf;
    EXPECT_NE(status, reg::ERROR_SUCCESS);
    // At least one transaction must have succeeded, or the loop below would have nothing to check.
    EXPECT_GT(failed, 1u);

    EXPECT_EQ(IntegrityCheck(path), "ok");
    const auto hive = OpenHiveOrThrow(path);
    Hive::Value v;
    EXPECT_EQ(hive->QueryValue(u"Before", u"v", v), reg::ERROR_SUCCESS);
    // Everything committed before the failure is still there. "b" is the last write of its
    // transaction.
    for (std::uint32_t n = 1; n < failed; ++n) {
        const std::u16string key = u"Fill\\" + FromUtf8(std::to_string(n));
        ASSERT_EQ(hive->QueryValue(key, u"b", v), reg::ERROR_SUCCESS) << n;
        EXPECT_EQ(v.data, Counter(n));
    }
    // The failed transaction left nothing, not even the key it created first.
    EXPECT_EQ(hive->KeyExists(u"Fill\\" + FromUtf8(std::to_string(failed))),
              reg::ERROR_FILE_NOT_FOUND);
    // Without the limit the same file takes writes again.
    EXPECT_EQ(hive->SetValue(u"Before", {u"after", reg::REG_DWORD, Counter(1)}),
              reg::ERROR_SUCCESS);
}

}  // namespace
