// Start-up of the trainer against the floor of a bare Qt window: the time from starting the
// process to the first green pixel on a virtual X screen, and the resident memory one second
// later. Each start is a first start: fresh home, configuration and working folders.
#include <benchmark/benchmark.h>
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
        ChildProcess child({program}, env, (base / "work").string());
        bool shown = false;
        while (!shown && Clock::now() - start < std::chrono::seconds(20))
            shown = display.ShowsGreen();
        const auto painted = Clock::now();
        if (!shown) {
            Stop(child);
            state.SkipWithError("no frame was painted");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(painted - start).count());
        std::this_thread::sleep_for(std::chrono::seconds(1));
        residentSum += double(ResidentKiB(child.Pid()));
        Stop(child);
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

// --installed=PREFIX measures, as a third program, the trainer installed under PREFIX and started
// by its launcher, as the desktop starts it.
int main(int argc, char** argv) {
    static std::string launcher;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--installed=", 0) == 0)
            launcher = (fs::path(arg.substr(12)) / "bin" / "orvanta-tavrin").string();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    if (!launcher.empty()) {
        benchmark::RegisterBenchmark(
            "StartUp/installed", [](benchmark::State& state) { StartUp(state, launcher.c_str()); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
