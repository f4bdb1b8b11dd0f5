// Start-up of the trainer against the floor of a bare Qt window: the time from starting the
// process to the first green pixel on a virtual X screen, and the resident memory one second
// later. Each start is a first start: fresh home, configuration and working folders.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& folder = {}) {
    std::vector<char*> args, vars;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& v : env) vars.push_back(const_cast<char*>(v.c_str()));
    vars.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), vars.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 250; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

std::string PathEnv() {
    const char* path = std::getenv("PATH");
    return std::string("PATH=") + (path ? path : "/usr/bin:/bin");
}

// One Xvfb for the whole run, on a display number it picks itself; the root is black.
struct Display {
    Display() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        server = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                        "1280x1024x24", "-nolisten", "tcp", "-br"},
                       {PathEnv()});
        ::close(fds[1]);
        std::string number;
        char ch = 0;
        while (::read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
        ::close(fds[0]);
        if (number.empty()) return;
        name = ":" + number;
        connection = xcb_connect(name.c_str(), nullptr);
        if (xcb_connection_has_error(connection)) return;
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    }
    ~Display() {
        if (connection) xcb_disconnect(connection);
        Stop(server);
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

    pid_t server = -1;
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

void StartUp(benchmark::State& state, const char* program) {
    Display& display = TheDisplay();
    if (!display.screen) {
        state.SkipWithError("Xvfb could not be started");
        return;
    }
    const fs::path base = fs::temp_directory_path() / ("ot-bench-" + std::to_string(::getpid()));
    double residentSum = 0;
    for (auto _ : state) {
        fs::remove_all(base);
        for (const char* sub : {"home", "config", "work"}) fs::create_directories(base / sub);
        fs::permissions(base, fs::perms::owner_all);
        const std::vector<std::string> env = {PathEnv(),
                                              "HOME=" + (base / "home").string(),
                                              "XDG_CONFIG_HOME=" + (base / "config").string(),
                                              "XDG_RUNTIME_DIR=" + base.string(),
                                              "DISPLAY=" + display.name,
                                              "QT_QPA_PLATFORM=xcb"};
        while (display.ShowsGreen()) std::this_thread::sleep_for(std::chrono::milliseconds(5));

        const auto start = Clock::now();
        const pid_t pid = Spawn({program}, env, (base / "work").string());
        bool shown = false;
        while (!shown && Clock::now() - start < std::chrono::seconds(20))
            shown = display.ShowsGreen();
        const auto painted = Clock::now();
        if (!shown) {
            Stop(pid);
            state.SkipWithError("no frame was painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(painted - start).count());
        std::this_thread::sleep_for(std::chrono::seconds(1));
        residentSum += double(ResidentKiB(pid));
        Stop(pid);
    }
    fs::remove_all(base);
    if (state.iterations() > 0)
        state.counters["RSS_MiB"] = residentSum / 1024.0 / double(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(StartUp, floor, OT_FLOOR_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(StartUp, trainer, OT_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

BENCHMARK_MAIN();
