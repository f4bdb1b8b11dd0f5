#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempDir.h"
#include "tests/support/XSession.h"

// The real program driven as a person would: a virtual X server of its own, a copy of the
// program in a sandbox folder with a temporary home, real key events through xdotool, the screen
// read back as pixels, the hive and the log read after the program has ended.

// The environment a program under test starts with: PATH, its own home, configuration and
// runtime folders, the display, X11 and UTF-8. No session bus: without an address the D-Bus
// library forks a launcher for one from the threaded program, and under the sanitizers that
// child can hang on the allocator.
std::vector<std::string> ProgramEnvironment(const std::filesystem::path& home,
                                            const std::filesystem::path& config,
                                            const std::filesystem::path& runtime,
                                            const std::string& display);

// A copy of the built program with its data in a folder of its own, a temporary home and
// configuration, and a working folder to start it in. The hive, the log and the data files of
// the copy may be changed before a start.
class Trainer {
public:
    struct Options {
        bool pictures = false;  // copy the Images folder too
        bool icons = false;     // and the icons folder, as an install lays it out
        // A command put in front of the program, such as one that runs it as another user.
        std::vector<std::string> runAs = {};
        // Where under the root the program and its data go: any bytes, '/' between folders.
        std::string binFolder = "bin";
        // Variables ("NAME=value") in place of the environment's own of that name, or added.
        std::vector<std::string> environment = {};
    };
    Trainer(XSession& session, Options options);
    Trainer(XSession& session) : Trainer(session, Options{}) {}
    ~Trainer();

    XSession& Session() { return m_session; }
    const std::filesystem::path& Root() const { return m_dir.Path(); }
    const std::filesystem::path& Bin() const { return m_bin; }
    const std::filesystem::path& Home() const { return m_home; }
    const std::filesystem::path& Work() const { return m_work; }
    std::string HivePath() const;
    std::vector<std::string> Env() const;
    // The lines of a lesson file as the program reads them.
    std::vector<std::u16string> LessonLines(const std::string& layout,
                                            const std::string& stem) const;

    // Starts the program in `folder` (the working folder by default) without waiting.
    void Launch(const std::filesystem::path& folder = {});
    // Launch, then wait for the frame, focus it and wait for its first paint of green.
    bool Start(const std::filesystem::path& folder = {});
    // Dismisses, with Enter, every message box that appears before the frame does; the count.
    int DismissMessagesUntilFrame(std::chrono::milliseconds limit = std::chrono::seconds(30));
    // Waits for the frame and focuses it; false when it did not appear in time.
    bool WaitForFrame(std::chrono::milliseconds limit = std::chrono::seconds(20));
    ChildProcess& Program() { return *m_program; }
    // A running copy taken aside, so that another can be started from the same sandbox.
    struct Running {
        std::unique_ptr<ChildProcess> program;
        std::string window;
    };
    Running Detach();
    // Works with `running` from now on; returns the copy worked with until now.
    Running Attach(Running running);
    std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(20));
    // File -> Exit through the menu, then the exit code.
    std::optional<int> Exit();
    const std::string& Window() const { return m_window; }
    std::string Title();

    void Type(const std::u16string& text, int delayMs = 30);
    void Key(const std::string& keys, int delayMs = 60);
    // Opens a menu by its access letter and runs its item `index` (from 0) with the arrow keys.
    void MenuItem(char menuLetter, int index);
    // The menu popup that is open now, or nothing.
    std::optional<Region> OpenMenu();
    // Where a window is on the screen, or nothing when it is not there.
    std::optional<Region> WindowRegion(const std::string& id);
    // Output of a tool run with this session's environment.
    std::string ToolOutput(const std::vector<std::string>& argv);
    int Tool(const std::vector<std::string>& argv);
    // The visible windows of the running copy whose names match, one id a line.
    std::string FindWindows(const std::string& namePattern);
    // Its visible windows other than the frame: open menus, message boxes, dialogs.
    std::string OtherWindows();

    // The log of the last run in the working folder, line by line.
    std::vector<std::string> LogLines(const std::filesystem::path& folder = {}) const;

private:
    XSession& m_session;
    TempDir m_dir;
    std::filesystem::path m_bin, m_home, m_config, m_work;
    std::vector<std::string> m_runAs;
    std::vector<std::string> m_environment;
    std::unique_ptr<ChildProcess> m_program;
    std::string m_window;
};
