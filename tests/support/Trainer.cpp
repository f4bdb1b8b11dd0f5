/*
 * Runs a private copy of the built program on an X session and drives it from outside with
 * xdotool, as a user would. The constructor lays out the folders, Launch starts the process, and
 * WaitForFrame finds its main window, whose id the focus and title calls then use. Keys go to
 * whichever window has the focus, so the frame or message box is focused before it is typed to.
 * Menus and message boxes are recognised as windows of the process that are not frames. Most waits
 * poll with a limit, so a program that hangs cannot hold a test for ever.
 */
#include "tests/support/Trainer.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>

#include "display/TextFile.h"
#include "platform/Text.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

// The program as built, with its data folders beside it.
fs::path BuiltProgram() {
    return fs::path(OT_PROGRAM);
}

}  // namespace

Trainer::Trainer(XSession& session, Options options)
    : m_session(session),
      m_bin(m_dir.Path() / options.binFolder),
      m_home(m_dir.Path() / "home"),
      m_config(m_dir.Path() / "config"),
      m_work(m_dir.Path() / "work"),
      m_runAs(std::move(options.runAs)),
      m_environment(std::move(options.environment)) {
    const fs::path built = BuiltProgram().parent_path();
    fs::create_directories(m_bin);
    fs::copy_file(BuiltProgram(), m_bin / "orvanta-tavrin");
    std::vector<std::string> folders = {"0", "1", "2", "3", "4", "languages"};
    if (options.pictures) folders.push_back("Images");
    if (options.icons) folders.push_back("icons");
    for (const auto& folder : folders) {
        // A folder that the build does not have is left out without an error.
        if (fs::exists(built / folder))
            fs::copy(built / folder, m_bin / folder, fs::copy_options::recursive);
    }
    for (const auto& folder : {m_home, m_config, m_work}) fs::create_directories(folder);
    // This folder is also the program's XDG_RUNTIME_DIR, which has to belong to its owner alone.
    fs::permissions(m_dir.Path(), fs::perms::owner_all);
}

// Ends a program that is still running before any member is destroyed, so that it is not using the
// temporary folder while that is removed.
Trainer::~Trainer() {
    m_program.reset();
}

std::string Trainer::HivePath() const {
    return (m_config / "orvanta-tavrin" / "registry.sqlite3").string();
}

// Builds the environment from nothing; only PATH is taken from the test's own, so the user's
// settings and desktop do not reach the program.
std::vector<std::string> ProgramEnvironment(const fs::path& home, const fs::path& config,
                                            const fs::path& runtime, const std::string& display) {
    return {"PATH=" + EnvironmentValue("PATH"),
            "HOME=" + home.string(),
            "XDG_CONFIG_HOME=" + config.string(),
            "XDG_RUNTIME_DIR=" + runtime.string(),
            "DISPLAY=" + display,
            "QT_QPA_PLATFORM=xcb",
            "LANG=C.UTF-8",
            "DBUS_SESSION_BUS_ADDRESS=disabled:"};
}

std::vector<std::string> Trainer::Env() const {
    std::vector<std::string> env =
        ProgramEnvironment(m_home, m_config, m_dir.Path(), m_session.Display());
    for (const std::string& variable : m_environment) {
        // The name keeps its "=", so "HOME=/x" replaces HOME but not a longer name that begins the
        // same way. Each entry must contain "=": without it the name is empty, which every
        // variable starts with, and the whole list would be erased.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        std::erase_if(env, [&](const std::string& v) { return v.starts_with(name); });
        env.push_back(variable);
    }
    return env;
}

// Reads the copy beside the program under test, not the build's own file. A file that cannot be
// opened is decoded as empty bytes.
std::vector<std::u16string> Trainer::LessonLines(const std::string& layout,
                                                 const std::string& stem) const {
    std::ifstream in(m_bin / layout / (stem + ".txt"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    return DecodeLines(bytes);
}

void Trainer::Launch(const fs::path& folder) {
    // WaitForFrame searches only while the id is empty, so an id left from an earlier run would be
    // taken for the new window.
    m_window.clear();
    // The program's path follows the m_runAs words as their last argument. Such a command must
    // turn into the program and not start it as a child, because windows are searched by the pid
    // of the process started here.
    std::vector<std::string> argv = m_runAs;
    argv.push_back((m_bin / "orvanta-tavrin").string());
    m_program =
        std::make_unique<ChildProcess>(argv, Env(), (folder.empty() ? m_work : folder).string());
}

bool Trainer::WaitForFrame(std::chrono::milliseconds limit) {
    const auto end = SteadyClock::now() + limit;
    // Stops early when the program ends, so a crash at startup does not use up the whole limit.
    while (m_window.empty() && SteadyClock::now() < end && m_program && m_program->Running()) {
        const std::string found = FindWindows("^Orvanta Tavrin");
        if (!found.empty())
            m_window = found.substr(0, found.find('\n'));
        else
            std::this_thread::sleep_for(30ms);
    }
    if (m_window.empty()) return false;
    Tool({"xdotool", "windowfocus", "--sync", m_window});
    return true;
}

// Launches, waits for the frame and then for the first pure green pixel, checking up to 300 times
// with 30 ms between. Running out of checks is not a failure; the result is false only when no
// frame came.
bool Trainer::Start(const fs::path& folder) {
    Launch(folder);
    if (!WaitForFrame()) return false;
    for (int i = 0; i < 300; ++i) {
        if (CountColour(m_session.Screenshot(), {0, 255, 0}) > 0) break;
        std::this_thread::sleep_for(30ms);
    }
    m_session.SettledScreenshot();
    return true;
}

// Answers startup message boxes with Return and counts them. A box is looked for before the frame,
// so one shown over the frame is still dismissed. The frame's id is not stored here; WaitForFrame
// does that.
int Trainer::DismissMessagesUntilFrame(std::chrono::milliseconds limit) {
    int dismissed = 0;
    const auto end = SteadyClock::now() + limit;
    while (SteadyClock::now() < end && m_program && m_program->Running()) {
        const std::string box = OtherWindows();
        if (!box.empty()) {
            const std::string id = box.substr(0, box.find('\n'));
            Tool({"xdotool", "windowfocus", "--sync", id});
            Tool({"xdotool", "key", "Return"});
            // Wait for this box to go before looking for the next one.
            for (int i = 0; i < 200; ++i) {
                // Without this wait a box that is slow to close would be found again and counted
                // twice.
                if (OtherWindows().find(id) == std::string::npos) break;
                std::this_thread::sleep_for(20ms);
            }
            ++dismissed;
            continue;
        }
        if (!FindWindows("^Orvanta Tavrin").empty()) break;
        std::this_thread::sleep_for(30ms);
    }
    return dismissed;
}

// Hands over the process and its window id together. Until Attach or Launch there is no program,
// so the window searches find nothing and WaitForExit returns nothing.
Trainer::Running Trainer::Detach() {
    Running running{std::move(m_program), m_window};
    m_window.clear();
    return running;
}

Trainer::Running Trainer::Attach(Running running) {
    // The current program is moved out first; assigning over it would kill it. The caller gets it
    // back and can attach it again later.
    Running previous = Detach();
    m_program = std::move(running.program);
    m_window = running.window;
    if (!m_window.empty()) Tool({"xdotool", "windowfocus", "--sync", m_window});
    return previous;
}

std::optional<int> Trainer::WaitForExit(std::chrono::milliseconds limit) {
    if (!m_program) return std::nullopt;
    return m_program->Wait(limit);
}

std::optional<int> Trainer::Exit() {
    Tool({"xdotool", "windowfocus", "--sync", m_window});
    // Exit by its access letter, wherever the items above put it.
    Key("alt+f");
    // The letter must reach the open menu, not the window beneath it, so up to 100 checks 20 ms
    // apart wait for the menu.
    for (int i = 0; i < 100 && !OpenMenu(); ++i) std::this_thread::sleep_for(20ms);
    Key("e");
    return WaitForExit();
}

std::string Trainer::Title() {
    std::string name = ToolOutput({"xdotool", "getwindowname", m_window});
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
}

void Trainer::Type(const std::u16string& text, int delayMs) {
    if (text.empty()) return;
    // "--" ends the options: a line may begin with a hyphen.
    Tool({"xdotool", "type", "--delay", std::to_string(delayMs), "--", ToUtf8(text)});
}

// Splits the keys at spaces and sends them in one xdotool call: "Down Down Return" becomes three
// arguments. Repeated or trailing spaces give empty pieces, which are skipped.
void Trainer::Key(const std::string& keys, int delayMs) {
    std::vector<std::string> argv = {"xdotool", "key", "--delay", std::to_string(delayMs)};
    std::size_t start = 0;
    while (start <= keys.size()) {
        const std::size_t space = keys.find(' ', start);
        // For the last key no space is found, and substr then takes everything to the end.
        const std::string key = keys.substr(start, space - start);
        if (!key.empty()) argv.push_back(key);
        if (space == std::string::npos) break;
        start = space + 1;
    }
    Tool(argv);
}

// Any window of the program other than a frame counts, so an open message box is reported as well.
// With several, the first one listed is measured.
std::optional<Region> Trainer::OpenMenu() {
    const std::string found = OtherWindows();
    if (found.empty()) return std::nullopt;
    return WindowRegion(found.substr(0, found.find('\n')));
}

// Turns a position and size into exclusive edges: X=10, Y=20, WIDTH=300 and HEIGHT=200 give 10,
// 20, 310, 220. A window that has gone prints no size, which leaves zeros and returns nothing.
std::optional<Region> Trainer::WindowRegion(const std::string& id) {
    const std::string geometry = ToolOutput({"xdotool", "getwindowgeometry", "--shell", id});
    int x = 0, y = 0, w = 0, h = 0;
    for (std::size_t at = 0; at < geometry.size();) {
        const std::size_t end = geometry.find('\n', at);
        const std::string line = geometry.substr(at, end - at);
        const auto value = [&](const char* name, int& out) {
            if (line.rfind(name, 0) == 0) out = std::atoi(line.c_str() + std::string(name).size());
        };
        value("X=", x), value("Y=", y), value("WIDTH=", w), value("HEIGHT=", h);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    if (w == 0 || h == 0) return std::nullopt;
    return Region{x, y, x + w, y + h};
}

// Opens the menu by its access letter and sends Down `index` times before Return, so index 2 sends
// "Down Down Return".
void Trainer::MenuItem(char menuLetter, int index) {
    Key(std::string("alt+") + menuLetter);
    for (int i = 0; i < 100 && !OpenMenu(); ++i) std::this_thread::sleep_for(20ms);
    std::string keys;
    for (int i = 0; i < index; ++i) keys += "Down ";
    keys += "Return";
    Key(keys, 20);
    // Waits for the menu to close, so that the next search does not take it for a new window.
    for (int i = 0; i < 100 && OpenMenu(); ++i) std::this_thread::sleep_for(20ms);
}

std::string Trainer::FindWindows(const std::string& namePattern) {
    if (!m_program || !m_program->Started()) return {};
    // With --all a window must match every condition; otherwise xdotool accepts one that matches
    // any of them.
    return ToolOutput({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                       std::to_string(m_program->Pid()), "--name", namePattern});
}

std::string Trainer::OtherWindows() {
    if (!m_program || !m_program->Started()) return {};
    // Popups and message boxes have an empty name, which a name search does not find.
    const std::string all =
        ToolOutput({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                    std::to_string(m_program->Pid()), "--class", "orvanta-tavrin"});
    // Frames are searched second, so a frame that appears between the two searches is not in the
    // first list and cannot be reported as another window.
    const std::string frames = FindWindows("^Orvanta Tavrin");
    std::string others;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t end = all.find('\n', at);
        const std::string id = all.substr(at, end - at);
        if (!id.empty() && frames.find(id + "\n") == std::string::npos) others += id + "\n";
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return others;
}

// Waits for the tool to end, which keeps successive inputs in order. Gives -1 when it has not
// ended within 30 seconds.
int Trainer::Tool(const std::vector<std::string>& argv) {
    ChildProcess tool(argv, Env());
    return tool.Wait(30s).value_or(-1);
}

std::string Trainer::ToolOutput(const std::vector<std::string>& argv) {
    const std::string out = (m_dir.Path() / "tool-output").string();
    {
        // The inner block destroys the process before the file is read, so a tool that outlasted
        // the wait is killed first. Every call uses the same file, so calls must not overlap.
        ChildProcess tool(argv, Env(), {}, out);
        tool.Wait(30s);
    }
    std::ifstream in(out);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The log is looked for in the program's working folder, so a folder given to Launch has to be
// given here too. A missing log gives no lines, and carriage returns at line ends are dropped.
std::vector<std::string> Trainer::LogLines(const fs::path& folder) const {
    std::ifstream in((folder.empty() ? m_work : folder) / "Log.html", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
