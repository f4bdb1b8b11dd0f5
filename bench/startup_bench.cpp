// Start-up of the trainer against two floors, a bare Qt widget and a bare Qt main window, each
// painting one line of text: the time from starting the process to the first green pixel on a
// virtual X screen, and the resident memory one second later. Each start is a first start:
// fresh home, configuration, cache and working folders.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/XSession.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Asks the program to end and gives it five seconds before it is killed.
void Stop(ChildProcess& child) {
    child.Signal(SIGTERM);
    if (!child.Wait(std::chrono::seconds(5))) child.Signal(SIGKILL), child.Wait();
}

std::string PathEnv() {
    const char* path = std::getenv("PATH");
    return std::string("PATH=") + (path ? path : "/usr/bin:/bin");
}

// One Xvfb for the whole run, and a connection of our own to it: the green pixel is looked for in
// the image as the server sends it, without the copy a screenshot makes.
struct Display {
    Display() {
        if (!session.Ok()) return;
        name = session.Display();
        connection = xcb_connect(name.c_str(), nullptr);
        if (xcb_connection_has_error(connection)) return;
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    }
    ~Display() {
        if (connection) xcb_disconnect(connection);
    }

    // True when some pixel of the screen is pure green (0, 255, 0).
    bool ShowsGreen() const {
        const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, 0,
                                          screen->width_in_pixels, screen->height_in_pixels, ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
        if (!reply) return false;
        const auto* data = xcb_get_image_data(reply);
        const int length = xcb_get_image_data_length(reply);
        bool found = false;
        // 24-bit depth is sent as 32 bits per pixel, blue green red pad.
        for (int i = 0; i + 3 < length && !found; i += 4)
            found = data[i] == 0 && data[i + 1] == 255 && data[i + 2] == 0;
        std::free(reply);
        return found;
    }

    XSession session;
    std::string name;
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
};

Display& TheDisplay() {
    static Display display;
    return display;
}

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

struct Program {
    std::string name;
    std::vector<std::string> argv;
    // A keyboard the desktop describes ("us(colemak)"), stored as the layout in use before the
    // start, with its course folder as an earlier run built it; none for a first start.
    std::string keyboard = {};
};

struct Start {
    double milliseconds = 0;
    double residentMiB = 0;
};

// Fresh home, configuration, cache and working folders; for a program with a keyboard, a hive
// holding it as the layout, through orvanta-reg as a learner's backup would bring it.
std::vector<std::string> FreshFolders(Display& display, const Program& program,
                                      const fs::path& base) {
    fs::remove_all(base);
    for (const char* sub : {"home", "config", "cache", "data", "state", "work"})
        fs::create_directories(base / sub);
    fs::permissions(base, fs::perms::owner_all);
    std::vector<std::string> env = {PathEnv(),
                                    "HOME=" + (base / "home").string(),
                                    "XDG_CONFIG_HOME=" + (base / "config").string(),
                                    "XDG_CACHE_HOME=" + (base / "cache").string(),
                                    "XDG_DATA_HOME=" + (base / "data").string(),
                                    "XDG_STATE_HOME=" + (base / "state").string(),
                                    "XDG_RUNTIME_DIR=" + base.string(),
                                    "DISPLAY=" + display.name,
                                    "QT_QPA_PLATFORM=xcb"};
    if (!program.keyboard.empty()) {
        const fs::path reg = base / "work" / "keyboard.reg";
        const std::string account = "[HKEY_CURRENT_USER\\Software\\Orvanta\\Orvanta Tavrin\\0";
        std::ofstream out(reg);
        out << "Windows Registry Editor Version 5.00\n\n"
            << account << "]\n\"Active\"=dword:00000001\n\"LayoutPath\"=\"xkb:" << program.keyboard
            << "\"\n\"LevelId\"=dword:00000000\n\"Name\"=\"new\"\n";
        // The account's place in each of the course's 40 entries.
        for (int entry = 0; entry < 40; ++entry)
            out << "\n" << account << "\\" << entry << "]\n\"LineIndex\"=dword:00000000\n";
        out.close();
        ChildProcess import({OT_REG_TOOL, "import", reg.string()}, env, (base / "work").string());
        if (import.Wait() != 0) std::fprintf(stderr, "orvanta-reg import failed\n");
    }
    return env;
}

// Waits until the screen shows no green, as before a start.
void UntilNoGreen(Display& display) {
    while (display.ShowsGreen()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The folder of `program`'s keyboard as a run of the trainer builds it: made once, by a start
// that is not measured, then copied into each start's data folder.
fs::path KeptKeyboardFolders(const Program& program) {
    return fs::temp_directory_path() /
           ("ot-bench-keyboards-" + std::to_string(::getpid()) + "-" + program.name);
}

bool CopyKeyboardFolder(Display& display, const Program& program, const fs::path& base) {
    const fs::path kept = KeptKeyboardFolders(program);
    const fs::path folders = base / "data" / "orvanta-tavrin" / "keyboards";
    if (!fs::exists(kept)) {
        const std::vector<std::string> env = FreshFolders(display, program, base);
        UntilNoGreen(display);
        ChildProcess child(program.argv, env, (base / "work").string());
        const auto start = Clock::now();
        while (!display.ShowsGreen() && Clock::now() - start < std::chrono::seconds(20)) {
        }
        Stop(child);
        if (!fs::exists(folders / program.keyboard / "Keys.txt")) return false;
        fs::copy(folders, kept, fs::copy_options::recursive);
        FreshFolders(display, program, base);
    }
    fs::create_directories(folders);
    fs::copy(kept, folders, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return true;
}

// One start of `program` on fresh folders: a first start, or, with a keyboard, a start where
// the learner left off on it.
std::optional<Start> FirstStart(Display& display, const Program& program, const fs::path& base) {
    std::vector<std::string> env = FreshFolders(display, program, base);
    if (!program.keyboard.empty() && !CopyKeyboardFolder(display, program, base))
        return std::nullopt;
    UntilNoGreen(display);

    const auto start = Clock::now();
    ChildProcess child(program.argv, env, (base / "work").string());
    bool shown = false;
    while (!shown && Clock::now() - start < std::chrono::seconds(20)) shown = display.ShowsGreen();
    const auto painted = Clock::now();
    if (!shown) {
        Stop(child);
        return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const Start result{std::chrono::duration<double, std::milli>(painted - start).count(),
                       double(ResidentKiB(child.Pid())) / 1024.0};
    Stop(child);
    return result;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<Program>& Programs() {
    static std::vector<Program> programs = {
        {"widget", {OT_FLOOR_PROGRAM, "--bare"}},
        {"window", {OT_FLOOR_PROGRAM}},
        {"trainer", {OT_PROGRAM}},
    };
    return programs;
}

// Each iteration is one round: every program starts once, the first of the round moving on by one
// from round to round, so that a slow spell of the shared machine falls on all of them alike and
// none always follows the same one. Counters: each program's median time to its first green
// pixel (ms) and resident set one second later (MiB), and the trainer's median over the bare
// widget's.
void StartUp(benchmark::State& state) {
    Display& display = TheDisplay();
    if (!display.screen) {
        state.SkipWithError("Xvfb could not be started");
        return;
    }
    const std::vector<Program>& programs = Programs();
    const fs::path base = fs::temp_directory_path() / ("ot-bench-" + std::to_string(::getpid()));
    std::vector<std::vector<double>> times(programs.size()), resident(programs.size());
    std::size_t round = 0;
    for (auto _ : state) {
        double roundTime = 0;
        for (std::size_t k = 0; k < programs.size(); ++k) {
            const std::size_t i = (round + k) % programs.size();
            const std::optional<Start> start = FirstStart(display, programs[i], base);
            if (!start) {
                state.SkipWithError(("no frame was painted by " + programs[i].name).c_str());
                fs::remove_all(base);
                return;
            }
            times[i].push_back(start->milliseconds);
            resident[i].push_back(start->residentMiB);
            roundTime += start->milliseconds / 1000.0;
        }
        state.SetIterationTime(roundTime);
        ++round;
    }
    fs::remove_all(base);
    for (const Program& program : programs) fs::remove_all(KeptKeyboardFolders(program));
    for (std::size_t i = 0; i < programs.size(); ++i) {
        state.counters[programs[i].name + "_ms"] = Median(times[i]);
        state.counters[programs[i].name + "_MiB"] = Median(resident[i]);
        std::string line = programs[i].name + ":";
        for (double t : times[i]) line += " " + std::to_string(int(t + 0.5));
        std::fprintf(stderr, "%s ms\n", line.c_str());
    }
    state.counters["trainer_x"] = Median(times[2]) / Median(times[0]);
}

}  // namespace

BENCHMARK(StartUp)
    ->Name("StartUp/interleaved")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// --installed=PREFIX adds, as a further program, the trainer installed under PREFIX and started
// by its launcher, as the desktop starts it; --program=NAME=PATH adds any other, such as the
// trainer built from another commit, to compare with; --keyboard=NAME adds the trainer started
// where a learner left off on that keyboard of the desktop (its folder built and current).
int main(int argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::size_t equals = arg.find('=', 10);
        if (arg.rfind("--installed=", 0) == 0)
            Programs().push_back(
                {"installed", {(fs::path(arg.substr(12)) / "bin" / "orvanta-tavrin").string()}});
        else if (arg.rfind("--keyboard=", 0) == 0)
            Programs().push_back({"trainer-xkb", {OT_PROGRAM}, arg.substr(11)});
        else if (arg.rfind("--program=", 0) == 0 && equals != std::string::npos)
            Programs().push_back({arg.substr(10, equals - 10), {arg.substr(equals + 1)}});
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
