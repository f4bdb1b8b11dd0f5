// What building the correcting lines costs on a full keystroke log, as the view does when a
// measured line is finished: the 30 slowest keys and the errors, the part that reads every key.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/KeystrokeLog.h"

namespace {

// 10000 records as typing leaves them: lower-case letters and spaces, intervals of 60 to
// 600 ms, one key in `errorEvery` wrong, every 40th the first key of a line.
KeystrokeLog FullLog(int errorEvery) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> interval(60, 600);
    std::uniform_int_distribution<int> letter(0, 26);
    KeystrokeLog log;
    log.Reset();
    for (int i = 0; i < KeystrokeLog::kPresetSize; ++i) {
        CCombination& rec = log.Next(interval(random));
        const int l = letter(random);
        rec.symbol = std::u16string(1, l == 26 ? u' ' : char16_t(u'a' + l));
        rec.state = i % 40 == 0 ? StateLineStart : StateCorrect;
        if (errorEvery > 0 && i % errorEvery == 1) rec.state = StateError;
        log.Combine();
        log.Advance();
    }
    return log;
}

// The part of the build that reads the whole log: the slowest keys and the errors.
void BM_BuildCorrectingLines(benchmark::State& state) {
    const KeystrokeLog full = FullLog(int(state.range(0)));
    // Kept across runs, as the view keeps its log and lists: no allocation is timed.
    KeystrokeLog log;
    std::vector<CCombination> slowest, errors;
    for (auto _ : state) {
        state.PauseTiming();
        log = full;  // the pick marks the slowest keys as used
        slowest.clear();
        errors.clear();
        state.ResumeTiming();
        log.MarkSlowest(30, slowest);
        log.CollectErrors(errors);
        benchmark::DoNotOptimize(slowest.data());
        benchmark::DoNotOptimize(errors.data());
    }
}
// One key in 20 wrong; one in 2; none wrong.
BENCHMARK(BM_BuildCorrectingLines)->Arg(20)->Arg(2)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
