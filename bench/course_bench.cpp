// Generating a keyboard's course at run time, as the keyboard dialog and orvanta-course do:
// the keymap read from the system's xkb-data, then the course built from it and the shipped
// lists (BM_GenerateCourse), and the whole folder gathered, built and written
// (BM_BuildKeyboardFolder); those with the shipped lists alone. Then Russian with the system's
// installed dictionaries as well (BM_GatherInstalledWords, BM_GenerateCourseWithDictionaries;
// Debian's hunspell-ru: about 150,000 words).
#include <benchmark/benchmark.h>

#include "courseware/Course.h"
#include "courseware/KeyboardCourse.h"
#include "platform/xkb/XkbKeyboards.h"
#include "tests/support/TempDir.h"

namespace {

namespace cw = courseware;

// Where no dictionaries are, for the figures of the shipped lists alone.
const char* const kNoShare = "/nonexistent";

struct Board {
    const char *layout, *variant, *language;
};
const Board kBoards[] = {{"us", "", "en"}, {"de", "neo", "de"}, {"fr", "bepo", "fr"},
                         {"ru", "", "ru"}, {"gr", "", "el"},    {"es", "", "es"}};

void BM_GenerateCourse(benchmark::State& state) {
    const Board& board = kBoards[state.range(0)];
    XkbKeyboards keyboards;
    std::string error;
    const std::optional<Keymap> keymap =
        keyboards.Load(board.layout, board.variant, cw::ComposeLocale(board.language), error);
    if (!keymap) {
        state.SkipWithError(error.c_str());
        return;
    }
    const cw::LanguageText text = cw::GatherLanguageText(board.language, {OT_LISTS, kNoShare});
    for (auto _ : state) {
        benchmark::DoNotOptimize(cw::GenerateCourse(*keymap, text, cw::SeedOf(keymap->name)));
    }
    state.SetLabel(keymap->name.Id());
}
BENCHMARK(BM_GenerateCourse)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_BuildKeyboardFolder(benchmark::State& state) {
    TempDir dir;
    for (auto _ : state) {
        XkbKeyboards keyboards;
        std::string error;
        const std::optional<Keymap> keymap = keyboards.Load("de", "neo", "de_DE.UTF-8", error);
        cw::BuildKeyboardCourse(*keymap, cw::GatherLanguageText("de", {OT_LISTS, kNoShare}),
                                dir.Path() / "de(neo)");
    }
}
BENCHMARK(BM_BuildKeyboardFolder)->Unit(benchmark::kMillisecond);

bool HasRussianDictionary(benchmark::State& state) {
    if (!cw::InstalledDictionaries("ru", "/usr/share").empty()) return true;
    state.SkipWithError("no Russian dictionary installed");
    return false;
}

void BM_GatherInstalledWords(benchmark::State& state) {
    if (!HasRussianDictionary(state)) return;
    std::size_t words = 0;
    for (auto _ : state) words = cw::GatherLanguageText("ru", {OT_LISTS}).words.size();
    state.counters["words"] = double(words);
}
BENCHMARK(BM_GatherInstalledWords)->Unit(benchmark::kMillisecond);

void BM_GenerateCourseWithDictionaries(benchmark::State& state) {
    if (!HasRussianDictionary(state)) return;
    XkbKeyboards keyboards;
    std::string error;
    const std::optional<Keymap> keymap = keyboards.Load("ru", "", "ru_RU.UTF-8", error);
    if (!keymap) {
        state.SkipWithError(error.c_str());
        return;
    }
    const cw::LanguageText text = cw::GatherLanguageText("ru", {OT_LISTS});
    for (auto _ : state) {
        benchmark::DoNotOptimize(cw::GenerateCourse(*keymap, text, cw::SeedOf(keymap->name)));
    }
}
BENCHMARK(BM_GenerateCourseWithDictionaries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
