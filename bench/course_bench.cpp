// Generating a keyboard's course at run time, as the keyboard dialog and orvanta-course do:
// the keymap read from the system's xkb-data, then the course built from it and the shipped
// lists (BM_GenerateCourse), and the whole folder gathered, built and written
// (BM_BuildKeyboardFolder).
#include <benchmark/benchmark.h>

#include "courseware/Course.h"
#include "courseware/KeyboardCourse.h"
#include "platform/xkb/XkbKeyboards.h"
#include "tests/support/TempDir.h"

namespace {

namespace cw = courseware;

struct Board {
    const char *layout, *variant, *language;
};
const Board kBoards[] = {{"us", "", "en"},
                         {"de", "neo", "de"},
                         {"fr", "bepo", "fr"},
                         {"ru", "", "ru"},
                         {"gr", "", "el"}};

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
    const cw::LanguageText text = cw::GatherLanguageText(board.language, {OT_LISTS});
    for (auto _ : state) {
        benchmark::DoNotOptimize(cw::GenerateCourse(*keymap, text, cw::SeedOf(keymap->name)));
    }
    state.SetLabel(keymap->name.Id());
}
BENCHMARK(BM_GenerateCourse)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_BuildKeyboardFolder(benchmark::State& state) {
    TempDir dir;
    for (auto _ : state) {
        XkbKeyboards keyboards;
        std::string error;
        const std::optional<Keymap> keymap = keyboards.Load("de", "neo", "de_DE.UTF-8", error);
        cw::BuildKeyboardCourse(*keymap, cw::GatherLanguageText("de", {OT_LISTS}),
                                dir.Path() / "de(neo)");
    }
}
BENCHMARK(BM_BuildKeyboardFolder)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
