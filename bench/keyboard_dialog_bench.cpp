// File → Layout - Other Keyboard...: from the command to the dialog's first paint, with every
// layout and variant of the installed keyboard descriptions listed, on Qt's offscreen platform.
// The list is read from the descriptions on each opening, as the frame does, and the desktop's
// keyboard is asked for each time too.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

#include "platform/xkb/XkbKeyboards.h"
#include "shell/DesktopKeyboardNow.h"
#include "shell/KeyboardDialog.h"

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
