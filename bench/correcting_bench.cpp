// Building the ten correcting lines from a full keystroke log, as the view does when a measured
// line is finished: the 30 slowest keys, the errors, the drill targets and the lines.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "engine/KeyvaneView.h"

namespace {

// The view needs a window and a clock to exist; building the lines uses neither.
class NoWindow : public ViewWindow {
public:
    Size ClientSize() const override { return {1000, 600}; }
    std::unique_ptr<Surface> DirectSurface() override { return nullptr; }
    std::unique_ptr<Surface> MeasuringSurface() override { return nullptr; }
    void InvalidateAll(bool) override {}
    void InvalidateRect(const LtrbRect&, bool) override {}
    void MessageBox(const std::u16string&) override {}
    void ErrorBeep() override {}
};

class NoClock : public Clock {
public:
    int NowMs() override { return 0; }
};

// 10000 records as typing leaves them: lower-case letters and spaces, intervals of 60 to
// 600 ms, one key in `errorEvery` wrong, every 40th the first key of a line.
std::vector<CCombination> FullLog(int errorEvery) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> interval(60, 600);
    std::uniform_int_distribution<int> letter(0, 26);
    std::vector<CCombination> log(CKeyvaneView::kLogSize);
    for (std::size_t i = 0; i < log.size(); ++i) {
        CCombination& rec = log[i];
        const int l = letter(random);
        rec.symbol = std::u16string(1, l == 26 ? u' ' : char16_t(u'a' + l));
        rec.interval = interval(random);
        rec.state = i % 40 == 0 ? StateLineStart : StateCorrect;
        if (errorEvery > 0 && i % std::size_t(errorEvery) == 1) rec.state = StateError;
        if (i > 0) rec.previous = log[i - 1].symbol;
        if (i > 1) rec.secondPrevious = log[i - 2].symbol;
    }
    return log;
}

void BM_BuildCorrectingLines(benchmark::State& state) {
    NoWindow window;
    NoClock clock;
    CKeyvaneView view(window, clock);
    const std::vector<CCombination> log = FullLog(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        view.m_keystrokes = log;  // the build marks the slowest keys as used
        state.ResumeTiming();
        view.BuildCorrectingLines();
        benchmark::DoNotOptimize(view.m_correctingLines.data());
    }
}
// One key in 20 wrong; one in 2; none wrong.
BENCHMARK(BM_BuildCorrectingLines)->Arg(20)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
