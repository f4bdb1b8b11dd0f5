// What the start-up tells the learner about the hive, from the real hive on real files: nothing
// for a sound one, where a damaged one was kept, what failed; that a read-only one keeps nothing
// of the run, at start and at exit; and at exit a save that failed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "course/Account.h"
#include "platform/Text.h"
#include "platform/Translation.h"
#include "platform/sqlite/HistoryRecorder.h"
#include "platform/sqlite/HistoryStore.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "shell/HiveMessages.h"
#include "tests/support/RunAsNobody.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr std::time_t kNoon = 1800000000;

std::string StartMessage(const std::string& path) {
    return ToUtf8(HiveStartMessage(SqliteHive::OpenOrSetAside(path, kNoon)));
}

TEST(HiveMessages, StartTellsWhatHappenedToTheFile) {
    TempDir dir;
    const std::string fresh = dir.File("fresh/registry.sqlite3");
    EXPECT_EQ(StartMessage(fresh), "") << "a first start";
    EXPECT_EQ(StartMessage(fresh), "") << "a sound hive";

    const std::string damaged = dir.Write("damaged/registry.sqlite3", "not a database at all");
    const std::string said = StartMessage(damaged);
    const std::string kept = damaged + ".damaged-";
    EXPECT_EQ(said.rfind("the progress file could not be read; it was kept as " + kept, 0), 0u)
        << said;
    EXPECT_TRUE(said.ends_with(" and a new one was started")) << said;
    const std::string keptPath =
        said.substr(said.find(kept), said.find(" and a new") - said.find(kept));
    EXPECT_EQ(ReadFileBytes(keptPath), "not a database at all");
}

// In another language the message is the translation of its whole text, with the kept file's
// name put where the translation has it.
TEST(HiveMessages, AreTranslatedWholeWithTheFileNameFilledInAfterwards) {
    TempDir dir;
    const std::string damaged = dir.Write("registry.sqlite3", "not a database at all");
    TranslateFunction before = SetTranslateFunction(
        [](const char* context, std::u16string_view english) -> std::u16string {
            if (std::string(context) == "Message" &&
                english ==
                    u"the progress file could not be read; it was kept as %1 and a new one "
                    u"was started")
                return u"NEW ONE STARTED, OLD ONE KEPT: %1";
            return std::u16string(english);
        });
    const std::string said = StartMessage(damaged);
    SetTranslateFunction(std::move(before));
    EXPECT_EQ(said.rfind("NEW ONE STARTED, OLD ONE KEPT: " + damaged + ".damaged-", 0), 0u) << said;
}

// The history set aside is told as the storage tells it in English, and translated whole.
TEST(HiveMessages, AHistorySetAsideIsToldWithWhereItWasKept) {
    TempDir dir;
    const std::string path = dir.Write("history.sqlite3", "not a history at all");
    HistoryStore::Start start = HistoryStore::OpenOrSetAside(path, kNoon);
    ASSERT_NE(start.store, nullptr) << start.message;
    ASSERT_FALSE(start.keptAs.empty());
    const HistoryRecorder::Opening opening{true, start.status, start.message, start.keptAs};
    EXPECT_EQ(ToUtf8(HistoryStartMessage(opening)), start.message);

    TranslateFunction before =
        SetTranslateFunction([](const char*, std::u16string_view english) -> std::u16string {
            return english.starts_with(u"the typing history could not be read")
                       ? u"HISTORY KEPT AS %1"
                       : std::u16string(english);
        });
    const std::string said = ToUtf8(HistoryStartMessage(opening));
    SetTranslateFunction(std::move(before));
    EXPECT_EQ(said, "HISTORY KEPT AS " + start.keptAs);
}

// Runs SQL on a new database file, past the hive's own code.
void MakeDatabase(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A file that did not open is named with its status and reason, each translated as its own text
// and put where the translation of the whole puts them.
TEST(HiveMessages, TheStatusAndTheReasonOfAFileAreTranslatedAsParts) {
    TempDir dir;
    const std::string foreign = dir.File("foreign/registry.sqlite3");
    std::filesystem::create_directories(dir.Path() / "foreign");
    MakeDatabase(foreign, "CREATE TABLE notes(text)");
    TranslateFunction before =
        SetTranslateFunction([](const char*, std::u16string_view english) -> std::u16string {
            if (english == u"%1: %2 (%3)") return u"[%3] %2 @ %1";
            if (english == u"the settings file is not a settings database") return u"STATUS";
            if (english == u"it is a database of another program") return u"WHY";
            return std::u16string(english);
        });
    OpenedHive start = SqliteHive::OpenOrSetAside(foreign, kNoon);
    const std::string said = ToUtf8(HiveStartMessage(start));
    SetTranslateFunction(std::move(before));
    EXPECT_EQ(said, "[WHY] STATUS @ " + foreign + "; your progress will not be saved this time");
}

// A history that did not open is told in English as the storage words it, and in another
// language as the translation of its whole text, its file's status and our reason translated as
// parts and put where the translation puts them; a reason of SQLite's stays as it came.
TEST(HiveMessages, AHistoryThatDidNotOpenIsToldWholeInEitherLanguage) {
    const auto translate = [](const char* context, std::u16string_view english) -> std::u16string {
        if (std::string(context) != "Message") return std::u16string(english);
        const std::pair<std::u16string_view, std::u16string_view> table[] = {
            {u"%1: %2 (%3)", u"[%3] %2 @ %1"},
            {u"%1: %2", u"%2 @ %1"},
            {u"the history file is of a newer version", u"NEWER"},
            {u"it was written by a newer version of the program", u"BY A NEWER ONE"},
            {u"the history file is not a typing history", u"FOREIGN"},
            {u"cannot open the history file", u"CANNOT OPEN"},
            {u"%1; it could not be moved aside, so no history is kept", u"NOT MOVED: %1"},
            {u"the typing history could not be read; it was kept as %1, but a new one could not "
             u"be started: %2",
             u"KEPT AS %1, NONE NEW: %2"},
        };
        for (const auto& [from, to] : table)
            if (english == from) return std::u16string(to);
        return std::u16string(english);
    };
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        bool asNobody;
        // What is told in English and in the fake language, from the path and the opening.
        std::function<std::string(const std::string&, const HistoryRecorder::Opening&)> english,
            translated;
    };
    const auto ours = [](const std::string& path) {
        HistoryStore::Status status;
        std::string message;
        ASSERT_NE(HistoryStore::Open(path, status, message), nullptr) << message;
    };
    const Case cases[] = {
        {"a newer version's history",
         [&](const std::string& path) {
             ours(path);
             MakeDatabase(path, "PRAGMA user_version=9");
         },
         false,
         [](const std::string& path, const HistoryRecorder::Opening&) {
             return path +
                    ": the history file is of a newer version (it was written by a newer version "
                    "of the program)";
         },
         [](const std::string& path, const HistoryRecorder::Opening&) {
             return "[BY A NEWER ONE] NEWER @ " + path;
         }},
        {"a foreign file whose every kept name is taken",
         [](const std::string& path) {
             std::ofstream(path) << "not a history at all";
             std::tm local = {};
             const std::time_t noon = kNoon;
             localtime_r(&noon, &local);
             char stamp[32];
             std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
             const std::string base = path + ".damaged-" + stamp;
             for (int n = 1; n < 1000; ++n)
                 ::close(::creat((n == 1 ? base : base + "-" + std::to_string(n)).c_str(), 0644));
         },
         false,
         [](const std::string& path, const HistoryRecorder::Opening&) {
             return path +
                    ": the history file is not a typing history; it could not be moved aside, so "
                    "no history is kept";
         },
         [](const std::string& path, const HistoryRecorder::Opening&) {
             return "NOT MOVED: FOREIGN @ " + path;
         }},
        // The journal's name is a folder of root's in a folder where only the owner may move a
        // name, so the file is kept but the new history cannot keep a journal.
        {"a foreign file kept, the new one refused",
         [](const std::string& path) {
             std::ofstream(path) << "not a history at all";
             ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
             fs::create_directories(path + "-wal/inside");
             fs::create_directories(path + "-journal/inside");
             ASSERT_EQ(::chmod(fs::path(path).parent_path().c_str(), 01777), 0);
         },
         true,
         [](const std::string& path, const HistoryRecorder::Opening& opening) {
             return "the typing history could not be read; it was kept as " + opening.keptAs +
                    ", but a new one could not be started: " + path +
                    ": cannot open the history file (" + opening.fresh.why + ")";
         },
         [](const std::string& path, const HistoryRecorder::Opening& opening) {
             return "KEPT AS " + opening.keptAs + ", NONE NEW: [" + opening.fresh.why +
                    "] CANNOT OPEN @ " + path;
         }},
    };
    std::string skipped;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::permissions(dir.Path(),
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        const std::string path = dir.File("history/history.sqlite3");
        fs::create_directories(dir.Path() / "history");
        c.make(path);
        const auto told = [&] {
            HistoryRecorder recorder(path, 1, kNoon);
            const HistoryRecorder::Opening opening = recorder.WaitOpened();
            std::string out = opening.open ? "open|" : "none|";
            out += ToUtf8(HistoryStartMessage(opening)) + "|" + c.english(path, opening) + "|";
            TranslateFunction before = SetTranslateFunction(translate);
            out += ToUtf8(HistoryStartMessage(opening)) + "|" + c.translated(path, opening);
            SetTranslateFunction(std::move(before));
            return out;
        };
        std::string skip;
        const std::string text = c.asNobody ? RunAsNobody(told, skip) : told();
        if (!skip.empty()) {
            skipped += std::string(c.name) + ": " + skip + "; ";
            continue;
        }
        const auto part = [&](int n) {
            std::size_t at = 0;
            for (int i = 0; i < n; ++i) at = text.find('|', at) + 1;
            return text.substr(at, text.find('|', at) - at);
        };
        EXPECT_EQ(part(0), "none") << text;
        EXPECT_EQ(part(1), part(2)) << "in English";
        EXPECT_EQ(part(3), part(4)) << "translated";
    }
    if (!skipped.empty()) GTEST_SKIP() << skipped;
}

// A file the program cannot use and leaves as it is: the start names it and the reason and says
// that nothing of this run will be saved, and the exit says again that nothing was.
TEST(HiveMessages, AnUnusableFileIsToldAtStartAndAtExit) {
    TempDir dir;
    const std::string foreign = dir.File("foreign/registry.sqlite3");
    const std::string newer = dir.File("newer/registry.sqlite3");
    std::filesystem::create_directories(dir.Path() / "foreign");
    std::filesystem::create_directories(dir.Path() / "newer");
    MakeDatabase(foreign, "CREATE TABLE notes(text)");
    MakeDatabase(newer, "PRAGMA application_id=1330935378; PRAGMA user_version=2");
    const std::string blocked = dir.Write("plain", "x") + "/registry.sqlite3";
    const struct {
        std::string path;
        std::string told;  // what is said of the file
    } cases[] = {
        {foreign, foreign + ": the settings file is not a settings database (it is a database of "
                            "another program)"},
        {newer, newer + ": the settings file is not a settings database (it was written by "
                        "another version of the program)"},
        {blocked, blocked + ": cannot open the settings file (" +
                      std::make_error_code(std::errc::not_a_directory).message() + ")"},
    };
    for (const auto& c : cases) {
        const std::string before = ReadFileBytes(c.path);
        OpenedHive start = SqliteHive::OpenOrSetAside(c.path, kNoon);
        EXPECT_FALSE(start);
        EXPECT_EQ(ToUtf8(HiveStartMessage(start)),
                  c.told + "; your progress will not be saved this time");
        EXPECT_EQ(ToUtf8(HiveExitMessage(start, nullptr)),
                  "your progress could not be saved: " + c.told);
        EXPECT_EQ(ReadFileBytes(c.path), before) << c.path;
    }
}

TEST(HiveMessages, AReadOnlyHiveIsToldAtStartAndAtExit) {
    TempDir dir;
    const std::string path = dir.File("registry.sqlite3");
    {
        OpenedHive start = SqliteHive::OpenOrSetAside(path, kNoon);
        ASSERT_NE(start.hive, nullptr) << start.message;
        EXPECT_EQ(ToUtf8(HiveExitMessage(start, start.hive.get())), "");
    }

    // Root writes whatever the modes say, so the read-only start runs in a child as nobody.
    fs::permissions(dir.Path(),
                    fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(path, fs::perms::owner_read | fs::perms::others_read);
    std::string skip;
    const std::string text = RunAsNobody(
        [&] {
            OpenedHive start = SqliteHive::OpenOrSetAside(path, kNoon);
            return ToUtf8(HiveStartMessage(start)) + "|" +
                   ToUtf8(HiveExitMessage(start, start.hive.get()));
        },
        skip);
    if (!skip.empty()) GTEST_SKIP() << skip;
    EXPECT_EQ(text, "the progress file is read-only (" + path +
                        "); your progress will not be saved this time|"
                        "your progress could not be saved: the progress file is read-only (" +
                        path + ")");
}

// The last save failed because another process held the lock past the wait: the exit says so;
// a later save that lands takes it back.
TEST(HiveMessages, ExitTellsOfASaveThatFailed) {
    TempDir dir;
    const std::string path = dir.File("registry.sqlite3");
    OpenedHive start = SqliteHive::OpenOrSetAside(path, kNoon);
    ASSERT_TRUE(start) << start.message;
    SqliteHive& hive = *start.hive;
    const auto save = [&] {
        return hive.Transaction([&] {
            reg::LSTATUS status = hive.CreateKey(kApplicationKey);
            if (status == reg::ERROR_SUCCESS)
                status = hive.SetValue(kApplicationKey,
                                       {u"Image", reg::REG_DWORD, std::string(4, '\1')});
            return status;
        });
    };
    sqlite3* other = nullptr;
    ASSERT_EQ(OpenSqliteFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(save(), reg::ERROR_BUSY);
    EXPECT_EQ(ToUtf8(HiveExitMessage(start, &hive)),
              "your progress could not be saved: another program kept the progress file locked (" +
                  path + ")");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(save(), reg::ERROR_SUCCESS);
    EXPECT_EQ(ToUtf8(HiveExitMessage(start, &hive)), "");
}

}  // namespace

namespace {

// Held lines are said with the history's parts when it did not open, with SQLite's reason beside
// the file when a write failed, and not at all once none is held; in another language the whole
// text is translated and the parts put where the translation has them.
TEST(HiveMessages, HeldLinesAreToldWithTheReasonInEitherLanguage) {
    const std::string path = "/home/u/.local/share/orvanta-tavrin/history.sqlite3";
    const struct {
        const char* name;
        HistoryRecorder::Trouble trouble;
        std::string english, translated;
    } cases[] = {
        {"the history did not open",
         {2,
          {HistoryStore::Status::CannotOpen, path, "unable to open database file",
           HistoryStatusText(HistoryStore::Status::CannotOpen)}},
         "Typed lines are not being kept in the history: " + path +
             ": cannot open the history file (unable to open database file). They are held in "
             "memory and tried again.",
         "HELD [[unable to open database file] CANNOT OPEN @ " + path + "]"},
        {"a write failed",
         {1, {HistoryStore::Status::Ok, path, "database or disk is full"}},
         "Typed lines are not being kept in the history: " + path +
             ": database or disk is full. They are held in memory and tried again.",
         "HELD [database or disk is full @ " + path + "]"},
        {"every line written since", {0, {}}, "", ""},
    };
    const auto translate = [](const char* context, std::u16string_view english) -> std::u16string {
        if (std::string(context) != "Message") return std::u16string(english);
        if (english == u"%1: %2 (%3)") return u"[%3] %2 @ %1";
        if (english == u"%1: %2") return u"%2 @ %1";
        if (english == u"cannot open the history file") return u"CANNOT OPEN";
        if (english.starts_with(u"Typed lines are not being kept")) return u"HELD [%1]";
        return std::u16string(english);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToUtf8(HistoryTroubleMessage(c.trouble)), c.english);
        TranslateFunction before = SetTranslateFunction(translate);
        const std::string translated = ToUtf8(HistoryTroubleMessage(c.trouble));
        SetTranslateFunction(std::move(before));
        EXPECT_EQ(translated, c.translated);
    }
}

}  // namespace
