// The real program on a virtual X display: typed with real key events, closed through its menu
// and by a signal, then its hive and its log read back.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/KeyvaneView.h"
#include "platform/RegKey.h"
#include "platform/Text.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "tests/e2e/E2e.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeViewWindow.h"
#include "tests/support/HiveFile.h"
#include "tests/support/TempHive.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using EndToEnd = E2e;

// Green pixels of any shade in the lower part of the screen, where the keyboard is drawn (the
// exercise line sits in the upper third).
int KeyboardInk(const QImage& image) {
    return CountGreen(image, {0, image.height() * 35 / 100, image.width(), image.height()});
}

// A shown window of the program other than the frame (a message box), once one appears; empty
// when none does.
std::string AwaitOtherWindow(Trainer& trainer) {
    for (int i = 0; i < 200; ++i) {
        const std::string found = trainer.OtherWindows();
        if (!found.empty()) return found.substr(0, found.find('\n'));
        std::this_thread::sleep_for(50ms);
    }
    return {};
}

bool AwaitFrameGone(Trainer& trainer) {
    for (int i = 0; i < 200; ++i) {
        if (trainer.FindWindows("^Orvanta Tavrin").empty()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

// The same course run headless: which lines the program offers and where typing them gets.
struct Twin {
    explicit Twin(const fs::path& bin) : folder(bin.native() + "/") { Start(); }
    // A new run, as the program's next start: the old view saves, a new one loads.
    void Start() {
        view.reset();
        view = std::make_unique<CKeyvaneView>(window, clock, folder);
        view->InitFont();
    }
    void TypeLine() {
        for (char16_t ch : std::u16string(view->Practice().ExerciseLine()))
            view->OnCharAt(ch, clock.now += 150);
    }

    fs::path folder;
    TempHive hive;
    FakeViewWindow window;
    FakeClock clock;
    std::unique_ptr<CKeyvaneView> view;
};

struct Stored {
    std::uint32_t levelId = 99, lineIndex = 99, keyboard = 99;
    std::uint32_t rectType = 0, rectBytes = 0;
    std::int32_t rect[4] = {};
};

Stored ReadStored(const std::string& hivePath) {
    HiveFile hive(hivePath);
    Stored s;
    if (!hive.Ok()) return s;
    s.keyboard = hive.Dword(AppKey(), u"Keyboard").value_or(s.keyboard);
    if (const auto rect = hive.Value(AppKey(), u"WindowRect")) {
        s.rectType = rect->type;
        s.rectBytes = std::uint32_t(rect->bytes.size());
        if (rect->bytes.size() == sizeof s.rect)
            std::memcpy(s.rect, rect->bytes.data(), sizeof s.rect);
    }
    s.levelId = hive.Dword(AccountKey(), u"LevelId").value_or(s.levelId);
    s.lineIndex = hive.Dword(EntryKey(0), u"LineIndex").value_or(s.lineIndex);
    return s;
}

TEST_F(EndToEnd, TypesHidesTheKeyboardExitsAndResumes) {
    Trainer trainer(session);
    Twin twin(trainer.Bin());
    const std::u16string first = twin.view->Practice().ExerciseLine();
    ASSERT_GT(first.size(), 1u);

    {
        ASSERT_TRUE(trainer.Start()) << "the frame did not appear";
        const QImage fresh = session.SettledScreenshot();
        EXPECT_GT(KeyboardInk(fresh), 2000) << "the keyboard is shown";

        // All but the last character: the line stays and its typed part turns dark green.
        trainer.Type(first.substr(0, first.size() - 1), 40);
        const QImage typed = session.SettledScreenshot();
        // Smoothed edges of the bright text hold some of the typed colour too, far fewer.
        EXPECT_GT(CountColour(typed, kTyped), CountColour(fresh, kTyped) + 100)
            << "typed characters are recoloured";
        EXPECT_LT(CountColour(typed, kBright), CountColour(fresh, kBright));

        // The idle pass of the real event loop has put the entry's name into the title.
        EXPECT_EQ(
            trainer.Title(),
            "Orvanta Tavrin : " + ToUtf8(twin.view->Progress().CurrentAccount().GetLevel(0).title));
        trainer.Type(first.substr(first.size() - 1), 40);
        twin.TypeLine();
        trainer.Key("F2", 80);
        EXPECT_EQ(KeyboardInk(session.SettledScreenshot()), 0) << "F2 hides the keyboard";

        EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    }
    twin.view.reset();
    const Stored twinFirst = ReadStored(twin.hive.Path());
    twin.Start();
    const std::u16string second = twin.view->Practice().ExerciseLine();

    Stored stored = ReadStored(trainer.HivePath());
    EXPECT_EQ(stored.rectType, reg::REG_BINARY);
    EXPECT_EQ(stored.rectBytes, 16u);
    // The first start opened the default rectangle of a 1280 x 1024 screen; with no window
    // manager the outer rectangle is the window's own.
    EXPECT_EQ(std::vector<int>(stored.rect, stored.rect + 4), (std::vector<int>{0, 0, 1280, 994}));
    EXPECT_EQ(stored.keyboard, 0u);
    EXPECT_EQ(stored.levelId, twinFirst.levelId);
    EXPECT_EQ(stored.lineIndex, twinFirst.lineIndex);
    const auto log = trainer.LogLines();
    EXPECT_EQ(log.size(), 4u);
    if (!log.empty()) {
        EXPECT_NE(log.back().find("</Html>"), std::string::npos);
    }
    const std::uint32_t firstRunLine = stored.lineIndex;

    // The second run resumes on the twin's next line with the keyboard still hidden; typing that
    // line moves the stored position on once more. A signal closes it as Exit does.
    {
        ASSERT_TRUE(trainer.Start());
        EXPECT_EQ(KeyboardInk(session.SettledScreenshot()), 0) << "the keyboard stays hidden";
        trainer.Type(second, 40);
        twin.TypeLine();
        session.SettledScreenshot();
        trainer.Program().Signal(SIGTERM);
        EXPECT_EQ(trainer.WaitForExit(), std::optional<int>(1));
    }
    twin.view.reset();
    const Stored twinStored = ReadStored(twin.hive.Path());
    stored = ReadStored(trainer.HivePath());
    EXPECT_EQ(stored.keyboard, 0u);
    EXPECT_EQ(stored.levelId, twinStored.levelId);
    EXPECT_EQ(stored.lineIndex, twinStored.lineIndex);
    EXPECT_NE(stored.lineIndex, firstRunLine) << "the second line was typed where it resumed";
}

// The stored rectangle is the frame's outer one. Under a window manager that puts a border and
// a title bar around the window, the next start must open the same outer rectangle, not one
// grown by the decoration at every start.
TEST_F(EndToEnd, OuterRectangleSurvivesAWindowManagersFrame) {
    Trainer trainer(session);
    {
        HiveFile hive(trainer.HivePath());
        ASSERT_TRUE(hive.Ok());
        const std::int32_t rect[4] = {100, 100, 1100, 700};
        ASSERT_TRUE(hive.SetRaw(AppKey(), u"WindowRect", reg::REG_BINARY, rect, sizeof rect));
    }
    // twm places windows where they ask to be, without asking the user. Its default fonts are
    // core X fonts that nothing installs; the server's built-in one does.
    std::ofstream(trainer.Home() / ".twmrc") << "UsePPosition \"on\"\nRandomPlacement\n"
                                             << "TitleFont \"fixed\"\nMenuFont \"fixed\"\n"
                                             << "IconFont \"fixed\"\nResizeFont \"fixed\"\n"
                                             << "IconManagerFont \"fixed\"\n";
    ChildProcess windowManager({"twm"}, trainer.Env());
    ASSERT_TRUE(windowManager.Started()) << "twm is not installed";
    for (int i = 0; i < 200 && windowManager.Running() && !session.WindowManagerRunning(); ++i)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(session.WindowManagerRunning()) << "twm did not start";

    // Interrupt and hang-up close it as a normal close too (a killed program has no code 1).
    for (int signal : {SIGINT, SIGHUP}) {
        ASSERT_TRUE(trainer.Start());
        session.SettledScreenshot();
        // Without a manager the outer rectangle is the window's own and the test proves nothing.
        ASSERT_TRUE(session.WindowManagerRunning()) << "no window manager around the frame";
        trainer.Program().Signal(signal);
        EXPECT_EQ(trainer.WaitForExit(), std::optional<int>(1));
        const Stored stored = ReadStored(trainer.HivePath());
        EXPECT_EQ(std::vector<int>(stored.rect, stored.rect + 4),
                  (std::vector<int>{100, 100, 1100, 700}))
            << "signal " << signal;
    }
    windowManager.Signal(SIGTERM);
    windowManager.Wait(5s);
}

std::vector<fs::path> KeptFiles(const fs::path& folder) {
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("registry.sqlite3.damaged-"))
            kept.push_back(entry.path());
    return kept;
}

// A file in the hive's place that is no database: the program says where it was kept, runs as
// on a first start and saves into a new hive; the next start finds that one sound and says
// nothing, and the kept file is still there as it was.
TEST_F(EndToEnd, AnUnreadableHiveIsKeptAsideAndANewOneStarted) {
    Trainer trainer(session);
    const fs::path hivePath = trainer.HivePath();
    const fs::path folder = hivePath.parent_path();
    fs::create_directories(folder);
    const std::string junk = "left here by a copy that stopped half-way\n";
    std::ofstream(hivePath, std::ios::binary) << junk;
    {
        trainer.Launch();
        const std::string box = AwaitOtherWindow(trainer);
        ASSERT_FALSE(box.empty()) << "nothing was said at start";
        EXPECT_EQ(trainer.FindWindows("^Orvanta Tavrin"), "")
            << "the message comes before the frame";
        ASSERT_EQ(KeptFiles(folder).size(), 1u);
        trainer.Tool({"xdotool", "windowfocus", box});
        trainer.Key("Return", 80);
        ASSERT_TRUE(trainer.WaitForFrame()) << "the frame did not follow the message";
        session.SettledScreenshot();
        EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    }
    const std::vector<fs::path> kept = KeptFiles(folder);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFileBytes(kept[0].string()), junk);
    // The first start's rectangle went into the new hive.
    Stored stored = ReadStored(hivePath.string());
    EXPECT_EQ(std::vector<int>(stored.rect, stored.rect + 4), (std::vector<int>{0, 0, 1280, 994}));

    ASSERT_TRUE(trainer.Start()) << "the second start did not go straight to the frame";
    EXPECT_EQ(trainer.OtherWindows(), "");
    trainer.Program().Signal(SIGTERM);
    EXPECT_EQ(trainer.WaitForExit(), std::optional<int>(1));
    EXPECT_EQ(KeptFiles(folder), kept);
}

// A hive the learner may read but not write: the program says so before the frame, starts from
// what the hive holds, and after the frame has closed says once more that nothing was saved; the
// file is as it was.
TEST_F(EndToEnd, AReadOnlyHiveIsReadAndTheExitSaysNothingWasSaved) {
    // Root writes whatever the modes say, so as root the program runs as nobody.
    const std::vector<std::string> asNobody = {"setpriv", "--reuid=65534", "--regid=65534",
                                               "--clear-groups"};
    Trainer trainer(session, {.runAs = ::geteuid() == 0 ? asNobody : std::vector<std::string>{}});
    if (::geteuid() == 0) {
        std::vector<std::string> check = asNobody;
        check.push_back("true");
        if (trainer.Tool(check) != 0) GTEST_SKIP() << "setpriv cannot run a program as nobody here";
    }
    const fs::path hivePath = trainer.HivePath();
    const fs::path folder = hivePath.parent_path();
    {
        HiveFile hive(hivePath.string());
        ASSERT_TRUE(hive.Ok());
        const std::uint32_t hidden = 0;
        ASSERT_TRUE(hive.SetRaw(AppKey(), u"Keyboard", reg::REG_DWORD, &hidden, sizeof hidden));
    }
    const std::string bytes = ReadFileBytes(hivePath.string());
    const auto all = fs::perms::all,
               readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const fs::path& p : {trainer.Home(), trainer.Work()}) fs::permissions(p, all);
    fs::permissions(trainer.Root(), all & ~(fs::perms::group_write | fs::perms::others_write));
    fs::permissions(hivePath, readable);
    fs::permissions(
        folder, readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);

    trainer.Launch();
    {
        const std::string box = AwaitOtherWindow(trainer);
        ASSERT_FALSE(box.empty()) << "nothing was said at start";
        EXPECT_EQ(trainer.FindWindows("^Orvanta Tavrin"), "")
            << "the message comes before the frame";
        trainer.Tool({"xdotool", "windowfocus", box});
        trainer.Key("Return", 80);
    }
    ASSERT_TRUE(trainer.WaitForFrame()) << "the frame did not follow the message";
    EXPECT_EQ(KeyboardInk(session.SettledScreenshot()), 0) << "the stored hidden keyboard was read";
    trainer.Key("alt+f", 80);
    trainer.Key("e", 80);
    // The message comes after the frame is gone; waiting for that keeps the closing File menu,
    // another nameless window of the program, from being taken for the box.
    ASSERT_TRUE(AwaitFrameGone(trainer)) << "the frame did not close";
    const std::string box = AwaitOtherWindow(trainer);
    ASSERT_FALSE(box.empty()) << "nothing was said at exit";
    EXPECT_EQ(trainer.WaitForExit(500ms), std::nullopt) << "the program waits for the message";
    trainer.Tool({"xdotool", "windowfocus", box});
    trainer.Key("Return", 80);
    EXPECT_EQ(trainer.WaitForExit(), std::optional<int>(1));
    fs::permissions(folder, all);
    EXPECT_EQ(ReadFileBytes(hivePath.string()), bytes);
}

// Another program holds the hive's write lock when the learner closes (a database browser left in
// a transaction): the exit waits a few seconds, not minutes, then says that nothing was saved, and
// nothing of the run is in the hive.
TEST_F(EndToEnd, AHiveLockedAtExitIsToldAndWaitsOnlySeconds) {
    Trainer trainer(session);
    ASSERT_TRUE(trainer.Start()) << "the frame did not appear";
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    const std::string hivePath = trainer.HivePath();
    std::uint32_t keyboard = 0;
    {
        HiveFile hive(hivePath);
        ASSERT_TRUE(hive.Ok());
        keyboard = hive.Dword(AppKey(), u"Keyboard").value_or(99);
    }
    ASSERT_EQ(keyboard, 1u);

    ASSERT_TRUE(trainer.Start());
    trainer.Key("F2");  // hides the keyboard: a change the exit would save
    sqlite3* other = nullptr;
    ASSERT_EQ(OpenSqliteFile(hivePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, other),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto closed = std::chrono::steady_clock::now();
    trainer.Key("alt+f", 80);
    trainer.Key("e", 80);
    ASSERT_TRUE(AwaitFrameGone(trainer)) << "the frame did not close";
    std::string box;
    for (int i = 0; i < 4 && box.empty(); ++i) box = AwaitOtherWindow(trainer);
    // Bounded, not timed: before, each of the save's values waited five seconds on its own.
    EXPECT_LT(std::chrono::steady_clock::now() - closed, 30s);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_FALSE(box.empty()) << "nothing was said at exit";
    trainer.Tool({"xdotool", "windowfocus", box});
    trainer.Key("Return", 80);
    EXPECT_EQ(trainer.WaitForExit(), std::optional<int>(1));
    HiveFile hive(hivePath);
    EXPECT_EQ(hive.Dword(AppKey(), u"Keyboard"), 1u) << "part of the run was saved";
}

}  // namespace
