#pragma once

#include <sys/types.h>

#include <QImage>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

// The real program driven as a person would: a virtual X server of its own, a copy of the
// program in a sandbox folder with a temporary home, real key events through xdotool, the screen
// read back as pixels, the hive and the log read after the program has ended.

// A child process with its own environment and working folder; killed if still running when the
// object goes.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& folder = {}, const std::string& outputFile = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    void Signal(int signal) const;
    bool Running();
    // The exit code (128 + signal for a killed process), or nothing when it has not ended in time.
    std::optional<int> Wait(std::chrono::milliseconds limit = std::chrono::seconds(20));

private:
    pid_t m_pid = -1;
    std::optional<int> m_exit;
};

// One Xvfb of 1280 x 1024 with a black root window, on a display number it chooses itself, so
// that sessions can run side by side.
class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool Ok() const { return m_connection != nullptr; }
    const std::string& Display() const { return m_display; }
    // The whole screen as it is now.
    QImage Screenshot() const;
    // A screenshot once two in a row are the same (a paint may still be going on).
    QImage SettledScreenshot() const;

private:
    std::unique_ptr<ChildProcess> m_server;
    std::string m_display;
    struct xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    int m_width = 0, m_height = 0;
};

struct Rgb {
    int r, g, b;
};

// A screen region in screen pixels: left, top, right and bottom exclusive.
struct Region {
    int left, top, right, bottom;
};

// Pixels of exactly this colour.
int CountColour(const QImage& image, Rgb colour, std::optional<Region> region = std::nullopt);
// Pixels of some green: little red and blue, at least `minGreen` green.
int CountGreen(const QImage& image, Region region, int minGreen = 60);
// Runs of rows holding at least one pixel of this colour inside the region, top to bottom.
std::vector<std::pair<int, int>> RowBands(const QImage& image, Rgb colour, Region region);
// The smallest region holding every pixel of this colour inside `within`; empty when none.
std::optional<Region> Bounds(const QImage& image, Rgb colour, Region within);
// Pixels that differ between two images of one size, inside the region.
int Differing(const QImage& a, const QImage& b, Region region);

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
    };
    Trainer(XSession& session, Options options);
    Trainer(XSession& session) : Trainer(session, Options{}) {}
    ~Trainer();

    XSession& Session() { return m_session; }
    const std::filesystem::path& Root() const { return m_dir.Path(); }
    const std::filesystem::path& Bin() const { return m_bin; }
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
    std::unique_ptr<ChildProcess> m_program;
    std::string m_window;
};

// The hive file read and written through the program's own key class, while no program runs.
class HiveFile {
public:
    explicit HiveFile(const std::string& path);
    ~HiveFile();
    HiveFile(const HiveFile&) = delete;
    HiveFile& operator=(const HiveFile&) = delete;

    bool Ok() const { return m_hive != nullptr; }
    std::optional<std::uint32_t> Dword(const std::u16string& key, const char16_t* name);
    std::optional<std::u16string> String(const std::u16string& key, const char16_t* name);
    void SetDword(const std::u16string& key, const char16_t* name, std::uint32_t value);
    void SetString(const std::u16string& key, const char16_t* name, const std::u16string& value);
    void CreateKey(const std::u16string& key);
    // Any value with its type and bytes, the key created when missing; false when it failed.
    bool SetRaw(const std::u16string& key, const char16_t* name, std::uint32_t type,
                const void* data, std::uint32_t bytes);
    // Every key with every value as "key|name|type|hex bytes", sorted.
    std::vector<std::string> Dump();

private:
    std::unique_ptr<class SqliteHive> m_hive;
    class Hive* m_previous = nullptr;
};

// The application key and an account's or an entry's key below it.
std::u16string AppKey();
std::u16string AccountKey(int account = 0);
std::u16string EntryKey(int entry, int account = 0);
