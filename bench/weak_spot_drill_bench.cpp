// The weak-spot drill as Improving -> Practise Weak Spots builds it: the words of the keyboard's
// language (the shipped list and an installed hunspell dictionary the size of a large one),
// and the whole drill from a year of history in its SQLite file, the last 30 days of one
// layout ranked and its lines made. The target for building a drill is 100 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "courseware/KeyboardCourse.h"
#include "platform/sqlite/HistoryStore.h"
#include "shell/WeakSpotDrill.h"
#include "tests/support/HistoryGen.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::int64_t kDay = 86400000;
constexpr std::int64_t kYearStart = 1766000000000;  // 2025-12-17
constexpr int kLines = 51000;
// About the entries of the largest hunspell dictionaries of the shipped languages.
constexpr int kDictionaryWords = 150000;

// Words of two to four common syllables, the same each run.
std::string Dictionary() {
    static const char* const kSyllables[] = {"ba", "con",  "de", "ing", "ter", "ly",  "pro",  "st",
                                             "re", "ment", "or", "an",  "ex",  "al",  "tion", "ke",
                                             "mi", "sa",   "th", "ou",  "ver", "ght", "wa",   "ne"};
    constexpr std::uint32_t kCount = sizeof kSyllables / sizeof *kSyllables;
    std::uint32_t state = 2027;
    const auto next = [&state] { return (state = state * 1664525u + 1013904223u) >> 8; };
    std::string dic = std::to_string(kDictionaryWords) + "\n";
    for (int i = 0; i < kDictionaryWords; ++i) {
        const std::uint32_t syllables = 2 + next() % 3;
        for (std::uint32_t s = 0; s < syllables; ++s) dic += kSyllables[next() % kCount];
        dic += "/SM\n";
    }
    return dic;
}

struct Setting {
    TempDir dir;
    std::string history = dir.File("history.sqlite3");
    DrillWordSources sources{"en",
                             {std::string(OT_PROGRAM_DIR) + "languages", dir.Path() / "share"},
                             std::string(OT_PROGRAM_DIR) + "1",
                             [](char32_t c) { return c >= U'a' && c <= U'z'; }};

    Setting() {
        dir.Write("share/hunspell/en_US.dic", Dictionary());
        dir.Write("share/hunspell/en_US.aff", "SET UTF-8\n");
        HistoryStore::Status status;
        std::string message;
        auto store = HistoryStore::Open(history, status, message);
        if (!store) std::abort();
        const std::vector<FinishedLine> generated =
            GenerateLines(2026, kLines, kYearStart, 365 * kDay / kLines);
        for (std::size_t i = 0; i < generated.size(); ++i)
            if (!store->Append(generated[i], 1 + std::int64_t(i) / 140)) std::abort();
    }
};

Setting& TheSetting() {
    static Setting setting;
    return setting;
}

void BM_DrillWordsDictionary(benchmark::State& state) {
    const Setting& setting = TheSetting();
    std::size_t words = 0;
    for (auto _ : state) {
        const std::vector<std::u16string> found = DrillWords(setting.sources);
        words = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["words"] = double(words);
}
BENCHMARK(BM_DrillWordsDictionary)->Unit(benchmark::kMillisecond);

// The course generator's part of it: the shipped list and the dictionary read, each word once.
void BM_GatherLanguageTextDictionary(benchmark::State& state) {
    const Setting& setting = TheSetting();
    for (auto _ : state) {
        auto t = courseware::GatherLanguageText("en", setting.sources.texts);
        benchmark::DoNotOptimize(t.words.data());
    }
}
BENCHMARK(BM_GatherLanguageTextDictionary)->Unit(benchmark::kMillisecond);

void BM_PlanWeakSpotDrillYear(benchmark::State& state) {
    const Setting& setting = TheSetting();
    std::size_t lines = 0;
    for (auto _ : state) {
        const WeakSpotDrill drill =
            PlanWeakSpotDrill(setting.history, u"1", kYearStart + 335 * kDay, 0,
                              [&] { return DrillWords(setting.sources); });
        lines = drill.lines.size();
        benchmark::DoNotOptimize(drill.lines.data());
    }
    if (lines == 0) state.SkipWithError("nothing to drill");
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_PlanWeakSpotDrillYear)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
