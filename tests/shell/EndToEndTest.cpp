// The real program on a virtual X display: typed with real key events, closed through its menu
// and by a signal, then its hive and its log read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "course/Account.h"
#include "engine/KeyvaneView.h"
#include "platform/Hive.h"
#include "platform/RegKey.h"
#include "platform/Text.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeViewWindow.h"
#include "tests/support/HiveFile.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHive.h"
#include "tests/support/Trainer.h"
#include "tests/support/XSession.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Process = ChildProcess;
using Colour = Rgb;

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path built = fs::path(OT_PROGRAM).parent_path();
        if (!fs::exists(built / "1" / "lesson1.txt") || !fs::exists(built / "1" / "Keys.txt"))
            GTEST_SKIP() << "layout folder 1 with Keys.txt and lesson1.txt is missing beside "
                         << OT_PROGRAM;
        if (!display.Ok()) GTEST_SKIP() << "Xvfb could not be started";

        // A copy of the program and its layouts only: no pictures, so the screen holds exactly
        // what the view draws. The program finds its data beside its own file.
        fs::create_directories(bin);
        fs::copy_file(OT_PROGRAM, bin / "orvanta-tavrin");
        for (const char* folder : {"0", "1", "2"}) {
            if (fs::exists(built / folder))
                fs::copy(built / folder, bin / folder, fs::copy_options::recursive);
        }
        fs::create_directories(home);
        fs::create_directories(config);
        fs::create_directories(work);
        fs::permissions(dir.Path(), fs::perms::owner_all);
    }

    std::vector<std::string> Env() const {
        return ProgramEnvironment(home, config, dir.Path(), display.Display());
    }

    int Tool(const std::vector<std::string>& argv) {
        Process tool(argv, Env());
        return tool.Wait(20s).value_or(-1);
    }

    // `runAs` goes in front of the program: a command that starts it as another user.
    std::unique_ptr<Process> StartProgram(std::vector<std::string> runAs = {}) {
        runAs.push_back((bin / "orvanta-tavrin").string());
        auto program = std::make_unique<Process>(runAs, Env(), work.string());
        // Wait for the frame, give it the focus, and wait for the first paint of the line.
        for (int i = 0; i < 200 && m_window.empty(); ++i) {
            const std::string found =
                ToolOutput({"xdotool", "search", "--name", "^Orvanta Tavrin"});
            if (!found.empty())
                m_window = found.substr(0, found.find('\n'));
            else
                std::this_thread::sleep_for(50ms);
        }
        if (!m_window.empty()) {
            Tool({"xdotool", "windowfocus", m_window});
            for (int i = 0; i < 200 && Count(Screenshot(), {0, 255, 0}) == 0; ++i)
                std::this_thread::sleep_for(50ms);
        }
        return program;
    }

    // A shown window of the program other than the frame: a message box, whose caption is empty
    // and shown by the window system as the program's name. Empty when there is none.
    std::string MessageBox() {
        const std::string found =
            ToolOutput({"xdotool", "search", "--onlyvisible", "--class", "^orvanta-tavrin$"});
        for (std::size_t at = 0, end; (end = found.find('\n', at)) != std::string::npos;
             at = end + 1) {
            const std::string id = found.substr(at, end - at);
            if (!ToolOutput({"xdotool", "getwindowname", id}).starts_with("Orvanta Tavrin"))
                return id;
        }
        return {};
    }
    std::string WaitForMessageBox() {
        for (int i = 0; i < 200; ++i) {
            if (std::string box = MessageBox(); !box.empty()) return box;
            std::this_thread::sleep_for(50ms);
        }
        return {};
    }
    bool WaitForFrameGone() {
        for (int i = 0; i < 200; ++i) {
            if (ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "^Orvanta Tavrin"})
                    .empty())
                return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    std::string WaitForFrame() {
        for (int i = 0; i < 200; ++i) {
            const std::string found =
                ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "^Orvanta Tavrin"});
            if (!found.empty()) return found.substr(0, found.find('\n'));
            std::this_thread::sleep_for(50ms);
        }
        return {};
    }

    std::string ToolOutput(const std::vector<std::string>& argv) {
        const std::string out = (dir.Path() / "tool-output").string();
        std::vector<std::string> shell = {"sh", "-c", "\"$@\" > '" + out + "' 2>/dev/null", "sh"};
        shell.insert(shell.end(), argv.begin(), argv.end());
        Tool(shell);
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    QImage Screenshot() { return display.Screenshot(); }

    // A screenshot once the screen has stopped changing (the first paint may still be going on).
    QImage SettledScreenshot() { return display.SettledScreenshot(); }

    // Green pixels of any shade in the lower part of the screen, where the keyboard is drawn
    // (the exercise line sits in the upper third).
    static int KeyboardInk(const QImage& image) {
        int n = 0;
        for (int y = image.height() * 35 / 100; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) < 40 && qBlue(p) < 40 && qGreen(p) >= 60) ++n;
            }
        return n;
    }

    static int Count(const QImage& image, Colour c) { return CountColour(image, c); }

    void Type(const std::u16string& text) {
        Tool({"xdotool", "type", "--delay", "40", ToUtf8(text)});
    }
    void Key(const char* key) { Tool({"xdotool", "key", "--delay", "80", key}); }

    TempDir dir;
    XSession display;
    fs::path bin = dir.Path() / "bin";
    fs::path home = dir.Path() / "home";
    fs::path config = dir.Path() / "config";
    fs::path work = dir.Path() / "work";
    std::string m_window;
};

// The same course run headless: which lines the program offers and where typing them gets.
struct Twin {
    explicit Twin(const fs::path& bin) : folder(FromUtf8(bin.string() + "/")) { Start(); }
    // A new run, as the program's next start: the old view saves, a new one loads.
    void Start() {
        view.reset();
        view = std::make_unique<CKeyvaneView>(window, clock);
        view->m_programFolder = folder;
        view->InitFont();
    }
    void TypeLine() {
        for (char16_t ch : std::u16string(view->m_exerciseLine))
            view->OnCharAt(ch, clock.now += 150);
    }

    std::u16string folder;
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
    HiveOpenStatus status = HiveOpenStatus::Ok;
    const auto hive = SqliteHive::Open(hivePath, status);
    Stored s;
    if (!hive) return s;
    Hive* previous = SetCurrentUserHive(hive.get());
    {
        CRegKey app;
        if (app.Open(HKEY_CURRENT_USER, kApplicationKey) == ERROR_SUCCESS) {
            app.QueryDWORDValue(u"Keyboard", s.keyboard);
            app.QueryValue(u"WindowRect", &s.rectType, nullptr, &s.rectBytes);
            std::uint32_t size = sizeof s.rect;
            app.QueryValue(u"WindowRect", &s.rectType, s.rect, &size);
        }
        CRegKey account;
        if (account.Open(HKEY_CURRENT_USER, std::u16string(kApplicationKey) + u"\\0") ==
            ERROR_SUCCESS)
            account.QueryDWORDValue(u"LevelId", s.levelId);
        CRegKey entry;
        if (entry.Open(HKEY_CURRENT_USER, std::u16string(kApplicationKey) + u"\\0\\0") ==
            ERROR_SUCCESS)
            entry.QueryDWORDValue(u"LineIndex", s.lineIndex);
    }
    SetCurrentUserHive(previous);
    return s;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(EndToEnd, TypesHidesTheKeyboardExitsAndResumes) {
    const std::string hivePath = (config / "orvanta-tavrin" / "registry.sqlite3").string();
    Twin twin(bin);
    const std::u16string first = twin.view->m_exerciseLine;
    ASSERT_GT(first.size(), 1u);

    {
        auto program = StartProgram();
        ASSERT_FALSE(m_window.empty()) << "the frame did not appear";
        const QImage fresh = SettledScreenshot();
        EXPECT_GT(KeyboardInk(fresh), 2000) << "the keyboard is shown";

        // All but the last character: the line stays and its typed part turns dark green.
        Type(first.substr(0, first.size() - 1));
        const QImage typed = SettledScreenshot();
        // Smoothed edges of the bright text hold some of the typed colour too, far fewer.
        EXPECT_GT(Count(typed, {0, 125, 0}), Count(fresh, {0, 125, 0}) + 100)
            << "typed characters are recoloured";
        EXPECT_LT(Count(typed, {0, 255, 0}), Count(fresh, {0, 255, 0}));

        // The idle pass of the real event loop has put the entry's name into the title.
        const std::string title =
            "Orvanta Tavrin : " + ToUtf8(twin.view->CurrentAccount().GetLevel(0).title) + "\n";
        EXPECT_EQ(ToolOutput({"xdotool", "getwindowname", m_window}), title);
        Type(first.substr(first.size() - 1));
        twin.TypeLine();
        Key("F2");
        EXPECT_EQ(KeyboardInk(SettledScreenshot()), 0) << "F2 hides the keyboard";

        Key("alt+f");
        Key("e");
        EXPECT_EQ(program->Wait(), std::optional<int>(1));
    }
    twin.view.reset();
    const Stored twinFirst = ReadStored(twin.hive.Path());
    twin.Start();
    const std::u16string second = twin.view->m_exerciseLine;

    Stored stored = ReadStored(hivePath);
    EXPECT_EQ(stored.rectType, REG_BINARY);
    EXPECT_EQ(stored.rectBytes, 16u);
    // The first start opened the default rectangle of a 1280 x 1024 screen; with no window
    // manager the outer rectangle is the window's own.
    EXPECT_EQ(std::vector<int>(stored.rect, stored.rect + 4), (std::vector<int>{0, 0, 1280, 994}));
    EXPECT_EQ(stored.keyboard, 0u);
    EXPECT_EQ(stored.levelId, twinFirst.levelId);
    EXPECT_EQ(stored.lineIndex, twinFirst.lineIndex);
    const auto log = Lines(work / "Log.html");
    EXPECT_EQ(log.size(), 4u);
    if (!log.empty()) {
        EXPECT_NE(log.back().find("</Html>"), std::string::npos);
    }
    const std::uint32_t firstRunLine = stored.lineIndex;

    // The second run resumes on the twin's next line with the keyboard still hidden; typing that
    // line moves the stored position on once more. A signal closes it as Exit does.
    {
        m_window.clear();
        auto program = StartProgram();
        ASSERT_FALSE(m_window.empty());
        EXPECT_EQ(KeyboardInk(SettledScreenshot()), 0) << "the keyboard stays hidden";
        Type(second);
        twin.TypeLine();
        SettledScreenshot();
        program->Signal(SIGTERM);
        EXPECT_EQ(program->Wait(), std::optional<int>(1));
    }
    twin.view.reset();
    const Stored twinStored = ReadStored(twin.hive.Path());
    stored = ReadStored(hivePath);
    EXPECT_EQ(stored.keyboard, 0u);
    EXPECT_EQ(stored.levelId, twinStored.levelId);
    EXPECT_EQ(stored.lineIndex, twinStored.lineIndex);
    EXPECT_NE(stored.lineIndex, firstRunLine) << "the second line was typed where it resumed";
}

}  // namespace

namespace {

// The stored rectangle is the frame's outer one. Under a window manager that puts a border and
// a title bar around the window, the next start must open the same outer rectangle, not one
// grown by the decoration at every start.
TEST_F(EndToEnd, OuterRectangleSurvivesAWindowManagersFrame) {
    const fs::path hivePath = config / "orvanta-tavrin" / "registry.sqlite3";
    {
        HiveFile hive(hivePath.string());
        ASSERT_TRUE(hive.Ok());
        const std::int32_t rect[4] = {100, 100, 900, 700};
        ASSERT_TRUE(hive.SetRaw(kApplicationKey, u"WindowRect", REG_BINARY, rect, sizeof rect));
    }
    // twm places windows where they ask to be, without asking the user.
    std::ofstream(home / ".twmrc") << "UsePPosition \"on\"\nRandomPlacement\n";
    Process windowManager({"twm"}, Env());
    if (!windowManager.Started()) GTEST_SKIP() << "twm is not installed";

    // Interrupt and hang-up close it as a normal close too (a killed program has no code 1).
    for (int signal : {SIGINT, SIGHUP}) {
        m_window.clear();
        auto program = StartProgram();
        ASSERT_FALSE(m_window.empty());
        SettledScreenshot();
        program->Signal(signal);
        EXPECT_EQ(program->Wait(), std::optional<int>(1));
        const Stored stored = ReadStored(hivePath.string());
        EXPECT_EQ(std::vector<int>(stored.rect, stored.rect + 4),
                  (std::vector<int>{100, 100, 900, 700}))
            << "signal " << signal;
    }
    windowManager.Signal(SIGTERM);
    windowManager.Wait(5s);
}

}  // namespace

namespace {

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
    const fs::path folder = config / "orvanta-tavrin";
    const fs::path hivePath = folder / "registry.sqlite3";
    fs::create_directories(folder);
    const std::string junk = "left here by a copy that stopped half-way\n";
    std::ofstream(hivePath, std::ios::binary) << junk;
    {
        Process program({(bin / "orvanta-tavrin").string()}, Env(), work.string());
        const std::string box = WaitForMessageBox();
        ASSERT_FALSE(box.empty()) << "nothing was said at start";
        EXPECT_EQ(ToolOutput({"xdotool", "search", "--onlyvisible", "--name", "^Orvanta Tavrin"}),
                  "")
            << "the message comes before the frame";
        ASSERT_EQ(KeptFiles(folder).size(), 1u);
        Tool({"xdotool", "windowfocus", box});
        Key("Return");
        m_window = WaitForFrame();
        ASSERT_FALSE(m_window.empty()) << "the frame did not follow the message";
        Tool({"xdotool", "windowfocus", m_window});
        SettledScreenshot();
        Key("alt+f");
        Key("e");
        EXPECT_EQ(program.Wait(), std::optional<int>(1));
    }
    const std::vector<fs::path> kept = KeptFiles(folder);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFileBytes(kept[0].string()), junk);
    // The first start's rectangle went into the new hive.
    Stored stored = ReadStored(hivePath.string());
    EXPECT_EQ(std::vector<int>(stored.rect, stored.rect + 4), (std::vector<int>{0, 0, 1280, 994}));

    m_window.clear();
    auto program = StartProgram();
    ASSERT_FALSE(m_window.empty()) << "the second start did not go straight to the frame";
    EXPECT_EQ(MessageBox(), "");
    program->Signal(SIGTERM);
    EXPECT_EQ(program->Wait(), std::optional<int>(1));
    EXPECT_EQ(KeptFiles(folder), kept);
}

// A hive the learner may read but not write: the program starts from what it holds, and after
// the frame has closed says once that nothing was saved; the file is as it was.
TEST_F(EndToEnd, AReadOnlyHiveIsReadAndTheExitSaysNothingWasSaved) {
    const fs::path folder = config / "orvanta-tavrin";
    const fs::path hivePath = folder / "registry.sqlite3";
    {
        HiveFile hive(hivePath.string());
        ASSERT_TRUE(hive.Ok());
        const std::uint32_t hidden = 0;
        ASSERT_TRUE(hive.SetRaw(kApplicationKey, u"Keyboard", REG_DWORD, &hidden, sizeof hidden));
    }
    const std::string bytes = ReadFileBytes(hivePath.string());
    // Root writes whatever the modes say, so as root the program runs as nobody.
    std::vector<std::string> runAs;
    if (::geteuid() == 0) {
        runAs = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        if (Tool({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "true"}) != 0)
            GTEST_SKIP() << "setpriv cannot run a program as nobody here";
    }
    const auto all = fs::perms::all,
               readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const fs::path& p : {home, work}) fs::permissions(p, all);
    fs::permissions(dir.Path(), all & ~(fs::perms::group_write | fs::perms::others_write));
    fs::permissions(hivePath, readable);
    fs::permissions(
        folder, readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);

    auto program = StartProgram(runAs);
    ASSERT_FALSE(m_window.empty()) << "the frame did not appear";
    EXPECT_EQ(KeyboardInk(SettledScreenshot()), 0) << "the stored hidden keyboard was read";
    Key("alt+f");
    Key("e");
    // The message comes after the frame is gone; waiting for that keeps the closing File menu,
    // another nameless window of the program, from being taken for the box.
    ASSERT_TRUE(WaitForFrameGone()) << "the frame did not close";
    const std::string box = WaitForMessageBox();
    ASSERT_FALSE(box.empty()) << "nothing was said at exit";
    EXPECT_EQ(program->Wait(500ms), std::nullopt) << "the program waits for the message";
    Tool({"xdotool", "windowfocus", box});
    Key("Return");
    EXPECT_EQ(program->Wait(), std::optional<int>(1));
    fs::permissions(folder, all);
    EXPECT_EQ(ReadFileBytes(hivePath.string()), bytes);
}

}  // namespace
