// The typing history at a year of daily practice: about two million keystrokes in 51,000 lines,
// written through the store into a temporary file once, then read and turned into every figure
// the statistics window shows. Each query of the window must stay under 50 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sqlite/HistoryStore.h"
#include "stats/DailyTime.h"
#include "stats/Statistics.h"
#include "stats/WeakSpots.h"
#include "tests/support/HistoryGen.h"
#include "tests/support/TempDir.h"

namespace {

// Times a year of typing history along two paths: rows read from the store into plain vectors, and
// the same rows held in a compact log that the statistics functions also accept. One shared data
// set is built on first use and feeds both, so a figure for the vector path can be set beside its
// counterpart for the log. Setup stays outside the timed loops, and any failed store call aborts
// the run instead of yielding a misleading time. The benchmark that appends changes the shared
// file, so it has to run after those that read it.
constexpr std::int64_t kDay = 86400000;
constexpr std::int64_t kYearStart = 1766000000000;  // 2025-12-17
constexpr int kLines = 51000;

// The members depend on their order: path is initialised from dir, so dir must be declared first.
// The folder object lives as long as the struct, which keeps the file available to later
// connections.
struct Year {
    TempDir dir;
    std::string path = dir.File("history.sqlite3");
    std::int64_t keys = 0;
    std::vector<RecordedLine> lines;  // all of them, as the store reads them whole
    HistoryLog log;                   // all of them, as the window keeps them

    Year() {
        HistoryStore::Status status;
        std::string message;
        auto store = HistoryStore::Open(path, status, message);
        if (!store) std::abort();
        // The last argument is the year divided among the lines: 365 * 86400000 / 51000 gives
        // 618352 ms, a little over ten minutes.
        const std::vector<FinishedLine> generated =
            GenerateLines(2026, kLines, kYearStart, 365 * kDay / kLines);
        std::int64_t session = 1;
        for (std::size_t i = 0; i < generated.size(); ++i) {
            if (i % 140 == 0) ++session;  // one session a day
            keys += std::int64_t(generated[i].keys.size());
            if (!store->Append(generated[i], session)) std::abort();
        }
        // Both copies come from the file rather than from the generated lines, so the vector and
        // the log hold what the store gives back.
        if (!store->Read({}, lines)) std::abort();
        if (!store->ReadNewer(log)) std::abort();
    }
};

// A function-local static: the file is written on the first call and reused afterwards. That call
// must come before a timing loop, or the first round would include building the year.
Year& TheYear() {
    static Year year;
    return year;
}

// Goes through TheYear for the path, so the file exists and is filled before this connection
// opens.
std::unique_ptr<HistoryStore> OpenForReading() {
    HistoryStore::Status status;
    std::string message;
    auto store = HistoryStore::Open(TheYear().path, status, message, true);
    if (!store) std::abort();
    return store;
}

// Scales the file size to 100000 keystrokes: 60,000,000 bytes for 2,000,000 keys would show as
// 3,000,000. The arithmetic is in double, so nothing is cut off by integer division.
void SetCounters(benchmark::State& state) {
    const Year& year = TheYear();
    state.counters["keys"] = double(year.keys);
    state.counters["bytes_per_100k_keys"] =
        double(std::filesystem::file_size(year.path)) * 100000.0 / double(year.keys);
}

void BM_ReadYear(benchmark::State& state) {
    auto store = OpenForReading();
    std::vector<RecordedLine> lines;
    for (auto _ : state) {
        if (!store->Read({}, lines)) std::abort();
        benchmark::DoNotOptimize(lines.data());
    }
    SetCounters(state);
}
BENCHMARK(BM_ReadYear)->Unit(benchmark::kMillisecond);

void BM_ReadThirtyDaysOneLayout(benchmark::State& state) {
    auto store = OpenForReading();
    std::vector<RecordedLine> lines;
    HistoryQuery query;
    query.layout.assign(1, u'1');  // a literal trips a false warning of GCC 12 under ASan
    // Day 335 of 365 leaves the last 30 days.
    query.sinceUtcMs = kYearStart + 335 * kDay;
    for (auto _ : state) {
        if (!store->Read(query, lines)) std::abort();
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_ReadThirtyDaysOneLayout)->Unit(benchmark::kMillisecond);

void BM_OpenForReading(benchmark::State& state) {
    // Builds the year before the clock starts. Each round then also times closing, since the
    // returned store is destroyed at the end of the statement.
    TheYear();
    for (auto _ : state) benchmark::DoNotOptimize(OpenForReading());
}
BENCHMARK(BM_OpenForReading)->Unit(benchmark::kMillisecond);

// The recorder's start and its first line: a writer's open checks the whole file.
void BM_OpenForWriting(benchmark::State& state) {
    TheYear();
    for (auto _ : state) {
        HistoryStore::Status status;
        std::string message;
        auto store = HistoryStore::Open(TheYear().path, status, message);
        if (!store) std::abort();
        benchmark::DoNotOptimize(store);
    }
    SetCounters(state);
}
BENCHMARK(BM_OpenForWriting)->Unit(benchmark::kMillisecond);

// One string per key, holding its plain and shifted characters on a US keyboard; the space bar has
// one character. Both key figure benchmarks use this list, which keeps their results comparable.
const std::vector<std::u16string> kGroups = {u"aA", u"sS", u"dD", u"fF", u"gG", u"hH", u"jJ", u"kK",
                                             u"lL", u";:", u"qQ", u"wW", u"eE", u"rR", u"tT", u"yY",
                                             u"uU", u"iI", u"oO", u"pP", u"zZ", u"xX", u"cC", u"vV",
                                             u"bB", u"nN", u"mM", u",<", u".>", u" "};

void BM_KeyFiguresYear(benchmark::State& state) {
    const std::vector<RecordedLine>& lines = TheYear().lines;
    for (auto _ : state) benchmark::DoNotOptimize(KeyFiguresFor(lines, kGroups));
}
BENCHMARK(BM_KeyFiguresYear)->Unit(benchmark::kMillisecond);

void BM_DrillCombinationsYear(benchmark::State& state) {
    const std::vector<RecordedLine>& lines = TheYear().lines;
    for (auto _ : state) benchmark::DoNotOptimize(DrillCombinations(lines));
}
BENCHMARK(BM_DrillCombinationsYear)->Unit(benchmark::kMillisecond);

void BM_SpeedOverTimeYear(benchmark::State& state) {
    const std::vector<RecordedLine>& lines = TheYear().lines;
    for (auto _ : state)
        benchmark::DoNotOptimize(SpeedOverTime(lines, SpeedBucket::Day, -1, LocalDay));
}
BENCHMARK(BM_SpeedOverTimeYear)->Unit(benchmark::kMillisecond);

// Rules 0 to 19 keep their default values. Rules 20 to 39 are switched to true with numbers rising
// by 25, from 100 for rule 20 to 575 for rule 39.
std::vector<EntryRule> Rules() {
    std::vector<EntryRule> rules(40);
    for (int e = 20; e < 40; ++e) rules[std::size_t(e)] = {true, 100 + 25 * (e - 20)};
    return rules;
}

void BM_TotalsYear(benchmark::State& state) {
    const std::vector<EntryRule> rules = Rules();
    const std::vector<RecordedLine>& lines = TheYear().lines;
    for (auto _ : state) benchmark::DoNotOptimize(TotalsOf(lines, rules));
}
BENCHMARK(BM_TotalsYear)->Unit(benchmark::kMillisecond);

// The window's way: the year read once into a HistoryLog, kept, and brought up to date; on one
// connection (1) and shared as the store chooses (0).
void BM_LogReadYear(benchmark::State& state) {
    // The connection is opened once, outside the timing; the log is new in each round, so the
    // whole year is read again.
    auto store = OpenForReading();
    for (auto _ : state) {
        HistoryLog log;
        if (!store->ReadNewer(log, std::size_t(state.range(0)))) std::abort();
        benchmark::DoNotOptimize(log.Lines().data());
    }
    SetCounters(state);
    // The size is taken from the shared log, because the logs filled in the loop are gone by now.
    state.counters["log_MiB"] = double(TheYear().log.MemoryBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LogReadYear)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A reopened window: a day's 140 new lines onto the year it holds.
void BM_LogReadNewDay(benchmark::State& state) {
    auto store = OpenForReading();
    const HistoryLog& year = TheYear().log;
    const std::size_t day = 140;
    // A copy of the year without its last day, taken outside the timing each round.
    HistoryLog older;
    // Adding day to i, rather than subtracting it from the unsigned size, avoids wrapping around
    // if there were fewer than 140 lines. Of 51000 lines, the first 50860 are copied.
    for (std::size_t i = 0; i + day < year.Lines().size(); ++i)
        older.Add(year.Expand(year.Lines()[i]));
    for (auto _ : state) {
        state.PauseTiming();
        // Each round needs its own copy, since ReadNewer extends the log it is given. Only the
        // copying is paused; the log is destroyed with the clock running.
        HistoryLog log = older;
        state.ResumeTiming();
        if (!store->ReadNewer(log)) std::abort();
        // Holds only while the file contains exactly the lines of the shared log, so nothing may
        // be appended before this benchmark runs.
        if (log.Lines().size() != year.Lines().size()) std::abort();
    }
}
BENCHMARK(BM_LogReadNewDay)->Unit(benchmark::kMillisecond);

void BM_LogChooseThirtyDaysOneLayout(benchmark::State& state) {
    LineChoice choice;
    choice.layout.assign(1, u'1');
    choice.sinceUtcMs = kYearStart + 335 * kDay;
    const HistoryLog& log = TheYear().log;
    for (auto _ : state) benchmark::DoNotOptimize(ChooseLines(log, choice));
}
BENCHMARK(BM_LogChooseThirtyDaysOneLayout)->Unit(benchmark::kMillisecond);

void BM_LogKeyFiguresYear(benchmark::State& state) {
    const HistoryLog& log = TheYear().log;
    // Chosen once before the loop, so the time covers the figures alone and not the choice of
    // lines.
    const ChosenLines all = ChooseLines(log, {});
    for (auto _ : state) benchmark::DoNotOptimize(KeyFiguresFor(log, all, kGroups));
}
BENCHMARK(BM_LogKeyFiguresYear)->Unit(benchmark::kMillisecond);

void BM_LogDrillCombinationsYear(benchmark::State& state) {
    const HistoryLog& log = TheYear().log;
    const ChosenLines all = ChooseLines(log, {});
    for (auto _ : state) benchmark::DoNotOptimize(DrillCombinations(log, all));
}
BENCHMARK(BM_LogDrillCombinationsYear)->Unit(benchmark::kMillisecond);

void BM_LogSpeedOverTimeYear(benchmark::State& state) {
    const HistoryLog& log = TheYear().log;
    const ChosenLines all = ChooseLines(log, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(SpeedOverTime(log, all, SpeedBucket::Day, -1, LocalDay));
}
BENCHMARK(BM_LogSpeedOverTimeYear)->Unit(benchmark::kMillisecond);

void BM_LogTotalsYear(benchmark::State& state) {
    const std::vector<EntryRule> rules = Rules();
    const HistoryLog& log = TheYear().log;
    const ChosenLines all = ChooseLines(log, {});
    for (auto _ : state) benchmark::DoNotOptimize(TotalsOf(log, all, rules));
}
BENCHMARK(BM_LogTotalsYear)->Unit(benchmark::kMillisecond);

// The weak-spot drill as F6 builds it, over the whole year in place of the last 30 days: the
// ranking, and the lines from the words of the year's own lines.
void BM_LogWeakSpotDrillYear(benchmark::State& state) {
    const HistoryLog& log = TheYear().log;
    const ChosenLines all = ChooseLines(log, {});
    std::vector<std::u16string> texts;
    for (std::size_t i = 0; i < 2000; ++i) texts.push_back(TheYear().lines[i].line.text);
    const std::vector<std::u16string> words = WordsOf(texts);
    for (auto _ : state)
        benchmark::DoNotOptimize(WeakSpotLines(RankWeakSpots(log, all), words, 55));
}
BENCHMARK(BM_LogWeakSpotDrillYear)->Unit(benchmark::kMillisecond);

// The statistics window's "Weak spots": the six top-ranked spots week by week over the year.
void BM_LogSpotWeeksYear(benchmark::State& state) {
    const HistoryLog& log = TheYear().log;
    const ChosenLines all = ChooseLines(log, {});
    std::vector<std::u16string> spots;
    for (const WeakSpot& s : RankWeakSpots(log, all).combinations) spots.push_back(s.keys);
    for (auto _ : state) benchmark::DoNotOptimize(SpotWeeks(log, all, spots, LocalDay));
}
BENCHMARK(BM_LogSpotWeeksYear)->Unit(benchmark::kMillisecond);

// The daily typing time of every day of the year, for the streak, the calendar and the status bar.
void BM_LogDailyTypingTimeYear(benchmark::State& state) {
    const HistoryLog& log = TheYear().log;
    const ChosenLines all = ChooseLines(log, {});
    for (auto _ : state) benchmark::DoNotOptimize(DailyTypingTime(log, all, LocalDay));
}
BENCHMARK(BM_LogDailyTypingTimeYear)->Unit(benchmark::kMillisecond);

// What the recorder's thread does at the end of each line, with the year already in the file.
void BM_AppendLine(benchmark::State& state) {
    TheYear();
    HistoryStore::Status status;
    std::string message;
    auto store = HistoryStore::Open(TheYear().path, status, message);
    if (!store) std::abort();
    // Starts 366 days after the year's start, past its 365 days, and is generated before the clock
    // starts.
    const std::vector<FinishedLine> lines = GenerateLines(7, 100, kYearStart + 366 * kDay, 1000);
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps after 100 lines, so longer runs append the same lines again. Session 999
        // lies outside the numbers 2 to 366 used for the year.
        if (!store->Append(lines[i++ % lines.size()], 999)) std::abort();
    }
}
BENCHMARK(BM_AppendLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
