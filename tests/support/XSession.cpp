#include "tests/support/XSession.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "course/Account.h"
#include "display/TextFile.h"
#include "platform/Hive.h"
#include "platform/RegKey.h"
#include "platform/Text.h"
#include "platform/sqlite/SqliteHive.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The program as built, with its data folders beside it.
fs::path BuiltProgram() {
    return fs::path(OT_PROGRAM);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, const std::string& folder,
                           const std::string& outputFile) {
    std::vector<char*> args, vars;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& v : env) vars.push_back(const_cast<char*>(v.c_str()));
    vars.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1,
                                     outputFile.empty() ? "/dev/null" : outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), vars.data()) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (m_pid > 0 && !m_exit) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

void ChildProcess::Signal(int signal) const {
    if (m_pid > 0 && !m_exit) ::kill(m_pid, signal);
}

bool ChildProcess::Running() {
    return m_pid > 0 && !Wait(0ms);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (m_pid <= 0) return -1;
    const auto end = SteadyClock::now() + limit;
    while (!m_exit) {
        int status = 0;
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid)
            m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        else if (SteadyClock::now() >= end)
            return std::nullopt;
        else
            std::this_thread::sleep_for(10ms);
    }
    return m_exit;
}

XSession::XSession() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    // -displayfd needs the write end to survive the spawn; the read end stays with us.
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    m_server = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 "1280x1024x24", "-nolisten", "tcp", "-br", "-noreset"},
        std::vector<std::string>{"PATH=" + Environment("PATH")});
    ::close(fds[1]);
    std::string number;
    char ch = 0;
    while (::read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    ::close(fds[0]);
    if (number.empty()) return;
    m_display = ":" + number;
    xcb_connection_t* connection = xcb_connect(m_display.c_str(), nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    m_connection = connection;
    m_root = screen->root;
    m_width = screen->width_in_pixels;
    m_height = screen->height_in_pixels;
}

XSession::~XSession() {
    if (m_connection) xcb_disconnect(m_connection);
    if (m_server) {
        m_server->Signal(SIGTERM);
        if (!m_server->Wait(5s)) m_server->Signal(SIGKILL), m_server->Wait(5s);
    }
}

QImage XSession::Screenshot() const {
    if (!m_connection) return {};
    const auto cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0,
                                      std::uint16_t(m_width), std::uint16_t(m_height), ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(m_connection, cookie, nullptr);
    if (!reply) return {};
    // Depth 24 comes as 32 bits a pixel, blue green red pad: the layout of RGB32.
    const int length = xcb_get_image_data_length(reply);
    QImage image;
    if (length >= m_width * m_height * 4) {
        image =
            QImage(xcb_get_image_data(reply), m_width, m_height, m_width * 4, QImage::Format_RGB32)
                .copy();
    }
    std::free(reply);
    return image;
}

QImage XSession::SettledScreenshot() const {
    QImage last = Screenshot();
    for (int i = 0; i < 100; ++i) {
        std::this_thread::sleep_for(60ms);
        QImage next = Screenshot();
        if (next == last) break;
        last = std::move(next);
    }
    return last;
}

namespace {

template <typename F>
void ForEach(const QImage& image, Region r, F f) {
    r.left = std::max(0, r.left), r.top = std::max(0, r.top);
    r.right = std::min(image.width(), r.right), r.bottom = std::min(image.height(), r.bottom);
    for (int y = r.top; y < r.bottom; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = r.left; x < r.right; ++x) f(x, y, line[x]);
    }
}

bool Is(QRgb p, Rgb c) {
    return qRed(p) == c.r && qGreen(p) == c.g && qBlue(p) == c.b;
}

Region Whole(const QImage& image) {
    return {0, 0, image.width(), image.height()};
}

}  // namespace

int CountColour(const QImage& image, Rgb colour, std::optional<Region> region) {
    int n = 0;
    ForEach(image, region.value_or(Whole(image)), [&](int, int, QRgb p) { n += Is(p, colour); });
    return n;
}

int CountGreen(const QImage& image, Region region, int minGreen) {
    int n = 0;
    ForEach(image, region,
            [&](int, int, QRgb p) { n += qRed(p) < 40 && qBlue(p) < 40 && qGreen(p) >= minGreen; });
    return n;
}

std::vector<std::pair<int, int>> RowBands(const QImage& image, Rgb colour, Region region) {
    std::vector<bool> rows(std::size_t(std::max(0, region.bottom)), false);
    ForEach(image, region, [&](int, int y, QRgb p) {
        if (Is(p, colour)) rows[std::size_t(y)] = true;
    });
    std::vector<std::pair<int, int>> bands;
    for (int y = std::max(0, region.top); y < int(rows.size()); ++y) {
        if (!rows[std::size_t(y)]) continue;
        if (!bands.empty() && bands.back().second == y)
            bands.back().second = y + 1;
        else
            bands.push_back({y, y + 1});
    }
    return bands;
}

std::optional<Region> Bounds(const QImage& image, Rgb colour, Region within) {
    std::optional<Region> found;
    ForEach(image, within, [&](int x, int y, QRgb p) {
        if (!Is(p, colour)) return;
        if (!found) found = Region{x, y, x + 1, y + 1};
        found->left = std::min(found->left, x), found->right = std::max(found->right, x + 1);
        found->top = std::min(found->top, y), found->bottom = std::max(found->bottom, y + 1);
    });
    return found;
}

int Differing(const QImage& a, const QImage& b, Region region) {
    if (a.size() != b.size()) return region.right * region.bottom;
    int n = 0;
    ForEach(a, region,
            [&](int x, int y, QRgb p) { n += (p & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF); });
    return n;
}

Trainer::Trainer(XSession& session, Options options)
    : m_session(session),
      m_bin(m_dir.Path() / "bin"),
      m_home(m_dir.Path() / "home"),
      m_config(m_dir.Path() / "config"),
      m_work(m_dir.Path() / "work") {
    const fs::path built = BuiltProgram().parent_path();
    fs::create_directories(m_bin);
    fs::copy_file(BuiltProgram(), m_bin / "orvanta-tavrin");
    std::vector<std::string> folders = {"0", "1", "2"};
    if (options.pictures) folders.push_back("Images");
    for (const auto& folder : folders) {
        if (fs::exists(built / folder))
            fs::copy(built / folder, m_bin / folder, fs::copy_options::recursive);
    }
    for (const auto& folder : {m_home, m_config, m_work}) fs::create_directories(folder);
    fs::permissions(m_dir.Path(), fs::perms::owner_all);
}

Trainer::~Trainer() {
    m_program.reset();
}

std::string Trainer::HivePath() const {
    return (m_config / "orvanta-tavrin" / "registry.sqlite3").string();
}

std::vector<std::string> ProgramEnvironment(const fs::path& home, const fs::path& config,
                                            const fs::path& runtime, const std::string& display) {
    return {"PATH=" + Environment("PATH"),
            "HOME=" + home.string(),
            "XDG_CONFIG_HOME=" + config.string(),
            "XDG_RUNTIME_DIR=" + runtime.string(),
            "DISPLAY=" + display,
            "QT_QPA_PLATFORM=xcb",
            "LANG=C.UTF-8",
            "DBUS_SESSION_BUS_ADDRESS=disabled:"};
}

std::vector<std::string> Trainer::Env() const {
    return ProgramEnvironment(m_home, m_config, m_dir.Path(), m_session.Display());
}

std::vector<std::u16string> Trainer::LessonLines(const std::string& layout,
                                                 const std::string& stem) const {
    std::ifstream in(m_bin / layout / (stem + ".txt"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    return DecodeLines(bytes);
}

void Trainer::Launch(const fs::path& folder) {
    m_window.clear();
    m_program = std::make_unique<ChildProcess>(
        std::vector<std::string>{(m_bin / "orvanta-tavrin").string()}, Env(),
        (folder.empty() ? m_work : folder).string());
}

bool Trainer::WaitForFrame(std::chrono::milliseconds limit) {
    const auto end = SteadyClock::now() + limit;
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

Trainer::Running Trainer::Detach() {
    Running running{std::move(m_program), m_window};
    m_window.clear();
    return running;
}

Trainer::Running Trainer::Attach(Running running) {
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
    MenuItem('f', 2);  // Exit: the separator is skipped by the arrow keys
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

void Trainer::Key(const std::string& keys, int delayMs) {
    std::vector<std::string> argv = {"xdotool", "key", "--delay", std::to_string(delayMs)};
    std::size_t start = 0;
    while (start <= keys.size()) {
        const std::size_t space = keys.find(' ', start);
        const std::string key = keys.substr(start, space - start);
        if (!key.empty()) argv.push_back(key);
        if (space == std::string::npos) break;
        start = space + 1;
    }
    Tool(argv);
}

std::optional<Region> Trainer::OpenMenu() {
    const std::string found = OtherWindows();
    if (found.empty()) return std::nullopt;
    const std::string id = found.substr(0, found.find('\n'));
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

void Trainer::MenuItem(char menuLetter, int index) {
    Key(std::string("alt+") + menuLetter);
    for (int i = 0; i < 100 && !OpenMenu(); ++i) std::this_thread::sleep_for(20ms);
    std::string keys;
    for (int i = 0; i < index; ++i) keys += "Down ";
    keys += "Return";
    Key(keys, 20);
    for (int i = 0; i < 100 && OpenMenu(); ++i) std::this_thread::sleep_for(20ms);
}

std::string Trainer::FindWindows(const std::string& namePattern) {
    if (!m_program || !m_program->Started()) return {};
    return ToolOutput({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                       std::to_string(m_program->Pid()), "--name", namePattern});
}

std::string Trainer::OtherWindows() {
    if (!m_program || !m_program->Started()) return {};
    // Popups and message boxes have an empty name, which a name search does not find.
    const std::string all =
        ToolOutput({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                    std::to_string(m_program->Pid()), "--class", "orvanta-tavrin"});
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

int Trainer::Tool(const std::vector<std::string>& argv) {
    ChildProcess tool(argv, Env());
    return tool.Wait(30s).value_or(-1);
}

std::string Trainer::ToolOutput(const std::vector<std::string>& argv) {
    const std::string out = (m_dir.Path() / "tool-output").string();
    {
        ChildProcess tool(argv, Env(), {}, out);
        tool.Wait(30s);
    }
    std::ifstream in(out);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Trainer::LogLines(const fs::path& folder) const {
    std::ifstream in((folder.empty() ? m_work : folder) / "Log.html", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

HiveFile::HiveFile(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    HiveOpenStatus status = HiveOpenStatus::Ok;
    m_hive = SqliteHive::Open(path, status);
    if (m_hive) m_previous = SetCurrentUserHive(m_hive.get());
}

HiveFile::~HiveFile() {
    if (m_hive) SetCurrentUserHive(m_previous);
}

std::optional<std::uint32_t> HiveFile::Dword(const std::u16string& key, const char16_t* name) {
    CRegKey k;
    std::uint32_t value = 0;
    if (k.Open(HKEY_CURRENT_USER, key, KEY_READ) != ERROR_SUCCESS) return std::nullopt;
    if (k.QueryDWORDValue(name, value) != ERROR_SUCCESS) return std::nullopt;
    return value;
}

std::optional<std::u16string> HiveFile::String(const std::u16string& key, const char16_t* name) {
    CRegKey k;
    if (k.Open(HKEY_CURRENT_USER, key, KEY_READ) != ERROR_SUCCESS) return std::nullopt;
    std::uint32_t chars = 0;
    if (k.QueryStringValue(name, nullptr, &chars) != ERROR_SUCCESS) return std::nullopt;
    std::u16string text(chars, u'\0');
    if (k.QueryStringValue(name, text.data(), &chars) != ERROR_SUCCESS) return std::nullopt;
    text.resize(text.find(u'\0') == std::u16string::npos ? text.size() : text.find(u'\0'));
    return text;
}

void HiveFile::SetDword(const std::u16string& key, const char16_t* name, std::uint32_t value) {
    CRegKey k;
    if (k.Create(HKEY_CURRENT_USER, key) == ERROR_SUCCESS) k.SetDWORDValue(name, value);
}

bool HiveFile::SetRaw(const std::u16string& key, const char16_t* name, std::uint32_t type,
                      const void* data, std::uint32_t bytes) {
    CRegKey k;
    return k.Create(HKEY_CURRENT_USER, key) == ERROR_SUCCESS &&
           k.SetValue(name, type, data, bytes) == ERROR_SUCCESS;
}

void HiveFile::SetString(const std::u16string& key, const char16_t* name,
                         const std::u16string& value) {
    CRegKey k;
    if (k.Create(HKEY_CURRENT_USER, key) == ERROR_SUCCESS) k.SetStringValue(name, value.c_str());
}

void HiveFile::CreateKey(const std::u16string& key) {
    CRegKey k;
    k.Create(HKEY_CURRENT_USER, key);
}

std::vector<std::string> HiveFile::Dump() {
    std::vector<std::string> rows;
    if (!m_hive) return rows;
    std::vector<std::u16string> keys;
    m_hive->ListKeys(keys);
    for (const auto& key : keys) {
        std::vector<Hive::Value> values;
        m_hive->ListValues(key, values);
        rows.push_back(ToUtf8(key) + "|");
        for (const auto& v : values) {
            std::string hex;
            char byte[4];
            for (unsigned char c : v.data) std::snprintf(byte, sizeof byte, "%02x", c), hex += byte;
            rows.push_back(ToUtf8(key) + "|" + ToUtf8(v.name) + "|" + std::to_string(v.type) + "|" +
                           hex);
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::u16string AppKey() {
    return kApplicationKey;
}
std::u16string AccountKey(int account) {
    return AppKey() + u"\\" + FromUtf8(std::to_string(account));
}
std::u16string EntryKey(int entry, int account) {
    return AccountKey(account) + u"\\" + FromUtf8(std::to_string(entry));
}
