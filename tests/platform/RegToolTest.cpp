/*
 * Runs the orvanta-reg program as a child process and checks its exit code, its messages and the
 * files it leaves. The tests fill a hive through CRegKey, export or import it with the tool, and
 * compare the text with kExpected or the stored bytes through Dump. Fill writes to whatever hive
 * HKEY_CURRENT_USER stands for, so a TempHive has to exist before it is called, while the tool is
 * told the hive's path with --hive. Temporary folders hold the caught output and the exchanged
 * files.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/RegKey.h"
#include "platform/Text.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHive.h"
#include "tests/support/ToolRun.h"

namespace {

using Result = ToolResult;

// Runs the real orvanta-reg with its output caught in files of `dir`.
Result RunTool(const TempDir& dir, std::vector<std::string> args) {
    // The leading :: reaches the shared helper; without it the name would find this function,
    // which takes different arguments.
    return ::RunTool(ORVANTA_REG, dir, std::move(args));
}

// As RunTool, with a symbolic link to `victim` planted at `file` + ".tmp-" + the tool's process
// id before it starts: the name an export's temporary file could once be guessed by.
Result RunToolPlantingLink(const TempDir& dir, std::vector<std::string> args,
                           const std::string& file, const std::string& victim) {
    args.insert(args.begin(), ORVANTA_REG);
    std::vector<char*> argv;
    // These pointers refer to the strings inside `args`, which must not be changed or moved until
    // the child has called execv.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = dir.File("tool.out"), err = dir.File("tool.err");
    const std::string prefix = file + ".tmp-";
    char link[4096];
    Result r;
    // Forking here, instead of using the shared helper, lets the child learn its process id and
    // plant the link before the tool starts.
    const pid_t pid = fork();
    if (pid == 0) {
        // The program keeps this process id through exec.
        std::snprintf(link, sizeof link, "%s%d", prefix.c_str(), int(getpid()));
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Code 126 means the preparation failed and 127 that the program could not be started,
        // which keeps both apart from the tool's own 0, 1 and 2. _exit leaves without flushing the
        // output buffers copied from the test process.
        if (symlink(victim.c_str(), link) != 0 || o < 0 || e < 0) _exit(126);
        dup2(o, 1);
        dup2(e, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // The code is taken from a normal exit alone. After a failed fork or a death by signal it
    // keeps the value that Result starts with.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        r.code = WEXITSTATUS(status);
    r.out = ReadFileBytes(out);
    r.err = ReadFileBytes(err);
    return r;
}

// Without a file argument the tool writes the export to standard output. A failure is recorded
// here, and whatever was printed is still returned for the caller to compare.
std::string Export(const TempDir& dir, const std::string& hive) {
    const Result r = RunTool(dir, {"export", "--hive", hive});
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out;
}

// Every key and value with exact bytes, for comparing two hives past the text format.
std::string Dump(const std::string& path) {
    const auto hive = OpenHiveOrThrow(path);
    std::vector<std::u16string> keys;
    hive->ListKeys(keys);
    std::string out;
    for (const auto& key : keys) {
        out += "[" + ToUtf8(key) + "]";
        std::vector<Hive::Value> values;
        hive->ListValues(key, values);
        // The byte count before the data keeps the dump unambiguous, because the data itself may
        // contain ';' or NUL.
        for (const auto& v : values)
            out += ToUtf8(v.name) + "/" + std::to_string(v.type) + "/" +
                   std::to_string(v.data.size()) + ":" + v.data + ";";
    }
    return out;
}

// The exact text an export must give for what Fill stores, in sorted order although Fill writes
// WindowRect first. A string that quotes cannot carry faithfully appears as hex(1): one with an
// inner NUL, a line break, an odd byte count or no terminator. Likewise a dword of two bytes
// becomes hex(4) instead of dword:. The number in brackets is the value type in hex, so type 11 is
// hex(b).
const char* const kExpected = R"(Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software]

[HKEY_CURRENT_USER\Software\Orvanta]

[HKEY_CURRENT_USER\Software\Orvanta\Orvanta Tavrin]
@="default"
"ImagesFolder"="C:\\Pics \"x\""
"Keyboard"=dword:00000001
"WindowRect"=hex:0a,00,00,00,14,00,00,00,1e,00,00,00,28,00,00,00

[HKEY_CURRENT_USER\Software\Orvanta\Orvanta Tavrin\0]
"Big"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\
  17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,2f,\
  30,31,32
"Empty"=hex:
"Expand"=hex(2):25,00,48,00,25,00,00,00
"Inner NUL"=hex(1):61,00,00,00,62,00,00,00
"Line break"=hex(1):61,00,0a,00,00,00
"Name"="Пётр"
"No NUL"=hex(1):61,00,62,00
"Odd"=hex(1):61,00,62
"Quad"=hex(b):01,00,00,00,00,00,00,00
"Short dword"=hex(4):07,00

)";

// The values of kExpected, written as the program writes them.
void Fill() {
    CRegKey app, account;
    ASSERT_EQ(app.Create(reg::HKEY_CURRENT_USER, u"Software\\Orvanta\\Orvanta Tavrin"),
              reg::ERROR_SUCCESS);
    // Each number is stored with its low byte first, so 10 appears as 0a,00,00,00 in the export.
    const std::int32_t rect[4] = {10, 20, 30, 40};
    app.SetValue(u"WindowRect", reg::REG_BINARY, rect, 16);
    app.SetDWORDValue(u"Keyboard", 1);
    app.SetStringValue(u"ImagesFolder", u"C:\\Pics \"x\"");
    // A null name addresses the key's default value, which the export writes as @.
    app.SetStringValue(nullptr, u"default");
    ASSERT_EQ(account.Create(app, u"0"), reg::ERROR_SUCCESS);
    account.SetStringValue(u"Name", u"Пётр");
    std::string big;
    // 51 bytes are enough to wrap twice: 23 on the first line, 25 on the second and 3 on the last.
    // That exercises the continuation backslash on export and on import.
    for (int i = 0; i < 51; ++i) big += char(i);
    account.SetValue(u"Big", reg::REG_BINARY, big.data(), std::uint32_t(big.size()));
    account.SetValue(u"Empty", reg::REG_BINARY, nullptr, 0);
    // The sizes are given by hand here and below because the literals contain NULs, at which a
    // length taken with strlen would stop.
    account.SetValue(u"Expand", reg::REG_EXPAND_SZ, "%\0H\0%\0\0\0", 8);
    account.SetValue(u"Inner NUL", reg::REG_SZ, "a\0\0\0b\0\0\0", 8);
    account.SetValue(u"Line break", reg::REG_SZ, "a\0\n\0\0\0", 6);
    account.SetValue(u"No NUL", reg::REG_SZ, "a\0b\0", 4);
    account.SetValue(u"Odd", reg::REG_SZ, "a\0b", 3);
    account.SetValue(u"Quad", 11, "\x01\0\0\0\0\0\0\0", 8);
    account.SetValue(u"Short dword", reg::REG_DWORD, "\x07\0", 2);
}

TEST(RegTool, ExportImportExportKeepsTextAndBytes) {
    TempHive source;
    Fill();
    TempDir dir;
    const std::string file = dir.File("backup.reg");
    const Result exported = RunTool(dir, {"export", file, "--hive", source.Path()});
    ASSERT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(ReadFileBytes(file), kExpected);

    // The copy does not exist yet, so the import also has to create the hive.
    const std::string copy = dir.File("copy.sqlite3");
    const Result imported = RunTool(dir, {"import", file, "--hive", copy});
    ASSERT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(Export(dir, copy), kExpected);
    // Equal text alone could hide a difference that the export does not show, so the stored types
    // and bytes are compared as well.
    EXPECT_EQ(Dump(copy), Dump(source.Path()));
}

TEST(RegTool, ImportsRegeditsUtf16WithCrlf) {
    TempDir dir;
    std::u16string text;
    for (char16_t c : FromUtf8(kExpected)) {
        // Each line feed gets a carriage return before it, including those after a continuation
        // backslash. The export at the end must match kExpected again, so neither the encoding nor
        // the line ends may leak into the stored data.
        if (c == u'\n') text += u'\r';
        text += c;
    }
    const std::string file = dir.Write("regedit.reg", Utf16Le(text, true));
    const std::string hive = dir.File("h.sqlite3");
    const Result r = RunTool(dir, {"import", file, "--hive", hive});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Export(dir, hive), kExpected);
}

TEST(RegTool, ExportsOneSubtree) {
    TempHive source;
    Fill();
    TempDir dir;
    // The key is asked for in another case, yet the output must carry the spelling stored in the
    // hive.
    const Result r =
        RunTool(dir, {"export", "--key", "hkey_current_user\\SOFTWARE\\orvanta\\orvanta tavrin\\0",
                      "--hive", source.Path()});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string expected = kExpected;
    // The expected text is the header followed by the tail of kExpected. This works because the
    // key ending in \0 is the last section there; a key added after it would break the comparison.
    EXPECT_EQ(r.out, "Windows Registry Editor Version 5.00\n\n" +
                         expected.substr(expected.find(
                             "[HKEY_CURRENT_USER\\Software\\Orvanta\\Orvanta Tavrin\\0]")));
    // The path is given without HKEY_CURRENT_USER here. A missing key must be an error, not an
    // empty export.
    const Result missing =
        RunTool(dir, {"export", "--key", "Software\\Nothing", "--hive", source.Path()});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("no key"), std::string::npos) << missing.err;
}

// Runs one SQL statement on the hive file, as another program could have written it.
void EditStoredFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db), SQLITE_OK);
    char* message = nullptr;
    // EXPECT lets the function go on after a failed statement, so the message is freed and the
    // database closed. sqlite3_free accepts the null left by a successful call.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// The settings cannot hold a NUL in a name, so import refuses one: export must not write it.
TEST(RegTool, ExportRefusesANameWithANul) {
    // Each statement puts a NUL inside a stored name by casting a blob to text: x'610062' is a,
    // NUL, b. The fold column is changed along with the name and holds the lower-case form, so G
    // becomes g in the second row.
    const struct {
        const char* name;
        const char* sql;
        const char* shown;
    } cases[] = {
        {"value name",
         "UPDATE vals SET name = CAST(x'610062' AS TEXT), fold = CAST(x'610062' AS TEXT)"
         " WHERE name = 'ab'",
         "the value name \"a\\0b\" of [HKEY_CURRENT_USER\\Good] holds a NUL character"},
        {"key name",
         "UPDATE keys SET path = CAST(x'47006f6f64' AS TEXT), fold = CAST(x'67006f6f64' AS TEXT)"
         " WHERE path = 'Good'",
         "the key name [HKEY_CURRENT_USER\\G\\0ood] holds a NUL character"},
    };
    for (const auto& c : cases) {
        TempHive source;
        CRegKey key;
        ASSERT_EQ(key.Create(reg::HKEY_CURRENT_USER, u"Good"), reg::ERROR_SUCCESS);
        ASSERT_EQ(key.SetDWORDValue(u"ab", 1), reg::ERROR_SUCCESS);
        key.Close();
        EditStoredFile(source.Path(), c.sql);
        TempDir dir;
        const std::string file = dir.File("backup.reg");
        const Result r = RunTool(dir, {"export", file, "--hive", source.Path()});
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << c.name << ": " << r.err;
        // The message has to show the NUL as the two characters \0; a raw one would cut the text
        // short wherever it is handled as a C string.
        EXPECT_EQ(r.err.find('\0'), std::string::npos) << c.name;
        // A refused export must not leave an incomplete file that could be taken for a backup.
        EXPECT_FALSE(std::filesystem::exists(file)) << c.name;
    }
}

TEST(RegTool, ExportWritesThroughNoPlantedLinkAndLeavesNoTemporaryFile) {
    TempHive source;
    Fill();
    // Two folders, because the tool's caught output and the victim go into `dir`. That leaves
    // `out` with just the export and the link, so its entries can be counted.
    TempDir dir, out;
    const std::string victim = dir.Write("victim.txt", "keep me");
    const std::string file = (out.Path() / "backup.reg").string();
    const Result r =
        RunToolPlantingLink(dir, {"export", file, "--hive", source.Path()}, file, victim);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(ReadFileBytes(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ReadFileBytes(file), kExpected);
    // Besides the export, only the planted link is in its folder.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out.Path())) {
        names.push_back(entry.path().filename().string());
        if (entry.path().filename() != "backup.reg") {
            // symlink_status looks at the link itself. Following it would report the ordinary file
            // it points to, and the check would fail.
            EXPECT_TRUE(std::filesystem::is_symlink(entry.symlink_status())) << names.back();
        }
    }
    EXPECT_EQ(names.size(), 2u);

    // A target that cannot be replaced (a folder) fails and leaves no temporary file either.
    std::filesystem::create_directory(out.Path() / "folder");
    const Result refused =
        RunTool(dir, {"export", (out.Path() / "folder").string(), "--hive", source.Path()});
    EXPECT_EQ(refused.code, 1);
    // The three entries are the export, the planted link and the new folder; a leftover temporary
    // file would make four.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out.Path()),
                            std::filesystem::directory_iterator()),
              3);
}

// Each file starts with a good part that would create a key, so that "nothing changed" shows
// that the import is all or nothing.
const char* const kGoodStart =
    "Windows Registry Editor Version 5.00\n"
    "\n"
    "[HKEY_CURRENT_USER\\New]\n"
    "\"a\"=dword:00000001\n"
    "\n";

struct Malformed {
    const char* name;
    std::string text;  // appended to kGoodStart unless it starts with '!'
    int line;
};

// For a value continued over several lines, the line expected is the one holding the bad byte, not
// the one where the value began.
const Malformed kMalformed[] = {
    {"no header", "![HKEY_CURRENT_USER\\A]\n", 1},
    {"value before any key", "!Windows Registry Editor Version 5.00\n\n\"a\"=dword:1\n", 3},
    {"bad hex byte", "\"b\"=hex:01,0g\n", 6},
    {"bad hex on a continued line", "\"b\"=hex:01,02,\\\n  03,zz\n", 7},
    {"missing byte", "\"b\"=hex:01,,02\n", 6},
    {"file ends inside a value", "\"b\"=hex:01,\\", 6},
    {"missing closing quote", "\"b\"=\"abc\n", 6},
    {"unknown escape", "\"b\"=\"a\\nb\"\n", 6},
    {"dword of nine digits", "\"b\"=dword:123456789\n", 6},
    {"unknown form", "\"b\"=qword:1\n", 6},
    {"no equals sign", "\"b\" dword:1\n", 6},
    {"another root", "[HKEY_LOCAL_MACHINE\\Software]\n", 6},
    {"deleting a key", "[-HKEY_CURRENT_USER\\New]\n", 6},
    {"deleting a value", "\"a\"=-\n", 6},
    {"stray text", "hello\n", 6},
    {"not UTF-8", "\"b\"=\"\xff\"\n", 6},
    // Found only while writing, inside the transaction, after New was created in it.
    {"empty name in a key path", "[HKEY_CURRENT_USER\\New\\\\Sub]\n\"c\"=dword:2\n", 6},
    // Export could not write such a name back, so a backup would stop working.
    {"carriage return inside a key name", "[HKEY_CURRENT_USER\\New\r1]\n", 6},
    {"carriage return inside a value name", "\"a\rb\"=dword:1\n", 6},
};

TEST(RegTool, MalformedImportNamesTheLineAndChangesNothing) {
    TempHive target;
    CRegKey old;
    // The hive starts with content of its own, so the comparison would also notice an import that
    // removed or replaced existing values.
    ASSERT_EQ(old.Create(reg::HKEY_CURRENT_USER, u"Old"), reg::ERROR_SUCCESS);
    ASSERT_EQ(old.SetDWORDValue(u"kept", 5), reg::ERROR_SUCCESS);
    TempDir dir;
    const std::string before = Export(dir, target.Path());
    // The rows share one hive, so anything a refused import left behind would also fail the rows
    // after it.
    for (const Malformed& m : kMalformed) {
        const std::string text = m.text[0] == '!' ? m.text.substr(1) : kGoodStart + m.text;
        const std::string file = dir.Write("bad.reg", text);
        const Result r = RunTool(dir, {"import", file, "--hive", target.Path()});
        EXPECT_EQ(r.code, 1) << m.name;
        EXPECT_NE(r.err.find("bad.reg:" + std::to_string(m.line) + ": "), std::string::npos)
            << m.name << ": " << r.err;
        // Had the good start been kept, the key New would appear in this export.
        EXPECT_EQ(Export(dir, target.Path()), before) << m.name;
    }
}

TEST(RegTool, WrongCommandLinesAreRefused) {
    TempDir dir;
    const std::string hive = dir.File("h.sqlite3");
    // Exit code 2 stands for a command line that is itself wrong, 1 for a proper command whose
    // work fails, such as one naming a missing file, and 0 for the help text.
    const struct {
        std::vector<std::string> args;
        int code;
    } rows[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"import", "--hive", hive}, 2},
        {{"export", "--bogus"}, 2},
        {{"import", dir.File("missing.reg"), "--hive", hive}, 1},
        {{"export", "--hive", dir.File("missing.sqlite3")}, 1},
        {{"--help"}, 0},
    };
    for (const auto& row : rows) {
        const Result r = RunTool(dir, row.args);
        std::string shown;
        for (const auto& a : row.args) shown += a + " ";
        EXPECT_EQ(r.code, row.code) << shown << r.err;
    }
    // Exporting from a hive that does not exist must not create an empty one as a side effect.
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing.sqlite3")));
}

}  // namespace
