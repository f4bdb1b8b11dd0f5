// The statistics window's open time over a year of daily practice (the generated history of
// bench-history, ending now): from the F5 to its first paint, on Qt's offscreen platform, for
// each period. The window reads the history through a connection of its own and computes every
// figure before it paints.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sqlite/HistoryStore.h"
#include "shell/StatisticsWindow.h"
#include "tests/support/HistoryGen.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::int64_t kDay = 86400000;
constexpr int kLines = 51000;
constexpr std::int64_t kLastSession = 1000;

struct Year {
    TempDir dir;
    std::string path = dir.File("history.sqlite3");
    std::int64_t keys = 0;

    Year() {
        HistoryStore::Status status;
        std::string message;
        auto store = HistoryStore::Open(path, status, message);
        if (!store) std::abort();
        const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
        const std::vector<FinishedLine> generated =
            GenerateLines(2026, kLines, now - 365 * kDay, 365 * kDay / kLines);
        std::int64_t session = 1;
        for (std::size_t i = 0; i < generated.size(); ++i) {
            if (i % 140 == 0) ++session;  // one session a day, the last one this run's
            if (i + 140 >= generated.size()) session = kLastSession;
            keys += std::int64_t(generated[i].keys.size());
            if (!store->Append(generated[i], session)) std::abort();
        }
    }
};

Year& TheYear() {
    static Year year;
    return year;
}

void BM_OpenWindow(benchmark::State& state) {
    const Period period = Period(state.range(0));
    Year& year = TheYear();
    std::size_t lines = 0;
    for (auto _ : state) {
        StatisticsWindow window({year.path, kLastSession, nullptr}, OT_PROGRAM_DIR);
        window.SetPeriod(period);
        window.ShowLayout(u"1", 21);
        window.show();
        QApplication::processEvents();
        lines = window.LineCount();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_OpenWindow)
    ->ArgName("period")
    ->Arg(int(Period::Session))
    ->Arg(int(Period::SevenDays))
    ->Arg(int(Period::ThirtyDays))
    ->Arg(int(Period::All))
    ->Unit(benchmark::kMillisecond);

// The window open already, as after its first F5: a reopening or a change of period reads only
// the lines written since and takes the figures again.
void BM_ReloadWindow(benchmark::State& state) {
    const Period period = Period(state.range(0));
    Year& year = TheYear();
    StatisticsWindow window({year.path, kLastSession, nullptr}, OT_PROGRAM_DIR);
    window.SetPeriod(period);
    window.ShowLayout(u"1", 21);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        window.Reload();
        window.update();
        QApplication::processEvents();
    }
    state.counters["lines"] = double(window.LineCount());
}
BENCHMARK(BM_ReloadWindow)
    ->ArgName("period")
    ->Arg(int(Period::Session))
    ->Arg(int(Period::SevenDays))
    ->Arg(int(Period::ThirtyDays))
    ->Arg(int(Period::All))
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform remarks on every window shown; the figures are what counts here.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TheYear();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
