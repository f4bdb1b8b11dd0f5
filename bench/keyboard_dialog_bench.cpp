// File → Layout - Other Keyboard...: from the command to the dialog's first paint, with every
// layout and variant of the installed keyboard descriptions listed, on Qt's offscreen platform.
// The list is read from the descriptions on each opening, as the frame does, and the desktop's
// keyboard is asked for each time too.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "platform/xkb/XkbKeyboards.h"
#include "shell/DesktopKeyboardNow.h"
#include "shell/KeyboardCourse.h"
#include "shell/KeyboardDialog.h"
#include "tests/support/TempDir.h"

namespace {

void BM_OpenKeyboardDialog(benchmark::State& state) {
    int shown = 0;
    for (auto _ : state) {
        std::string error;
        std::vector<KeyboardName> keyboards = XkbKeyboards().List(error);
        if (keyboards.empty()) std::abort();
        KeyboardDialog dialog(std::move(keyboards), DesktopKeyboardNow(), nullptr);
        dialog.show();
        QApplication::processEvents();
        shown = dialog.ShownCount();
        benchmark::DoNotOptimize(shown);
    }
    state.counters["keyboards"] = double(shown);
}
BENCHMARK(BM_OpenKeyboardDialog)->Unit(benchmark::kMillisecond);

// The part of it that is the keyboard descriptions' list alone.
void BM_ListKeyboards(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto keyboards = XkbKeyboards().List(error);
        benchmark::DoNotOptimize(keyboards);
    }
}
BENCHMARK(BM_ListKeyboards)->Unit(benchmark::kMillisecond);

// A stored keyboard's folder as each lesson start sees it: built once, then only checked
// against what it was built from (`BM_CheckKeyboardFolder`), and built again whole, as when the
// dialog takes a keyboard or its sources changed (`BM_BuildKeyboardFolder`).
class KeyboardFolder : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
        std::string error;
        if (!KeyboardCourseFolder(kName, sources, error)) std::abort();
    }
    static constexpr const char* kName = "de(neo)";
    TempDir home;
    const courseware::CourseSources sources{OT_LISTS};
};

BENCHMARK_DEFINE_F(KeyboardFolder, BM_CheckKeyboardFolder)(benchmark::State& state) {
    for (auto _ : state) {
        auto folder = CurrentKeyboardFolder(kName, sources);
        if (!folder) std::abort();
        benchmark::DoNotOptimize(folder);
    }
}
BENCHMARK_REGISTER_F(KeyboardFolder, BM_CheckKeyboardFolder)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(KeyboardFolder, BM_BuildKeyboardFolder)(benchmark::State& state) {
    for (auto _ : state) {
        std::filesystem::remove_all(KeyboardFolderOf(kName));
        std::string error;
        if (!KeyboardCourseFolder(kName, sources, error)) std::abort();
    }
}
BENCHMARK_REGISTER_F(KeyboardFolder, BM_BuildKeyboardFolder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform remarks on every window shown; the figures are what counts here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
