// A line of any UTF-16 units as the exercise line: laid out, typed key by key to its end with
// wrong keys and any intervals between, then the result screen, the correcting lines built from
// those keys and typed as well. Judging must keep the typed text a prefix of the line, the result
// must give the speeds and errors of the keys typed (a line whose only key was its first gives
// none), and the only failure the view may catch is the one of a line that leaves nothing to
// drill.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/KeyvaneView.h"
#include "platform/Text.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeViewWindow.h"
#include "tests/support/TempDir.h"

namespace {

std::string Utf16File(const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return bytes;
}

// The view's caught failures since `from`: each must be the empty drill of line 1208.
void CheckCaughtFailures(std::uintmax_t from, CKeyvaneView& view) {
    const std::string log = ReadLogFrom(from);
    for (std::size_t at = log.find("line "); at != std::string::npos;
         at = log.find("line ", at + 1)) {
        if (log.compare(at, 9, "line 1208") != 0)
            Fail("the view caught a failure: " + log.substr(at, 60));
        Check(view.Practice().DrillTargets().empty(), "a drill failed although it had targets");
    }
}

// Intervals and wrong keys come from a generator seeded by the input, so that even a short
// input types its line with varied timing.
struct Typist {
    CKeyvaneView& view;
    std::minstd_rand random;
    int now = 0;
    // The keys of the last line typed: interval and whether it was right.
    std::vector<std::pair<int, bool>> keys;

    void Key(char16_t ch, bool right = true) {
        // Now and then no time at all, as keys that arrive in one burst.
        const int interval = random() % 8 == 0 ? 0 : int(random() % 5001);
        now += interval;
        keys.emplace_back(interval, right);
        view.OnCharAt(ch, now);
    }

    // Types the shown line to its end, with a wrong key now and then; false when the line does
    // not end after as many right keys as it has units.
    bool TypeLine() {
        const std::u16string line = view.Practice().ExerciseLine();
        keys.clear();
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (random() % 4 == 0) {
                const char16_t wrong = char16_t(random());
                Key(wrong == line[i] ? char16_t(wrong + 1) : wrong, false);
                Check(view.Practice().TypedText().size() == i, "a wrong key was taken");
            }
            Key(line[i]);
            if (i + 1 < line.size()) {
                Check(view.Practice().ExerciseLine() == line, "the line changed before its end");
                Check(line.compare(0, view.Practice().TypedText().size(),
                                   view.Practice().TypedText()) == 0 &&
                          view.Practice().TypedText().size() == i + 1,
                      "the typed text is not the line's beginning");
            }
        }
        return view.Practice().TypedText().empty();
    }
};

// The figures of a line's result from its keys as the rules define them: the first key of the
// line is not measured, the ring keeps the last 300 measured keys, a symbol is a right key, the
// time is that of right and wrong keys alike, symbols x 60000 / time cut toward zero.
void CheckResult(CKeyvaneView& view, std::vector<std::pair<int, bool>> keys) {
    keys.erase(keys.begin());
    if (keys.size() > std::size_t(CKeyvaneView::kRecentSize))
        keys.erase(keys.begin(), keys.end() - CKeyvaneView::kRecentSize);
    long long symbols = 0, time = 0, errors = 0;
    for (const auto& [interval, right] : keys) {
        time += interval;
        (right ? symbols : errors) += 1;
    }
    const int speed = time == 0 ? 0 : int(symbols * 60000 / time);
    if (view.Practice().LineSpeed() != speed || view.Practice().AverageSpeed() != speed)
        Fail("speeds " + std::to_string(view.Practice().LineSpeed()) + " and " +
             std::to_string(view.Practice().AverageSpeed()) + " for " + std::to_string(symbols) +
             " symbols in " + std::to_string(time) + " ms");
    Check(view.Practice().ErrorsText() == FromUtf8("Errors: " + std::to_string(errors)),
          "the errors of the line are miscounted");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // One layout with a sequential and a measured lesson, which the fuzzed line then replaces.
    WriteFileBytes(ScratchPath("1/Keys.txt"), "");
    WriteFileBytes(ScratchPath("1/lesson1.txt"), Utf16File(u"asdf jkl;\r\nfdsa ;lkj\r\n"));
    WriteFileBytes(ScratchPath("1/lesson2.txt"), Utf16File(u"dad sad lad\r\nask a lass\r\n"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int entry = input.ConsumeBool() ? 1 : 0;
    const std::uint32_t seed = input.ConsumeIntegral<std::uint32_t>();
    const std::vector<std::uint8_t> units =
        input.ConsumeBytes<std::uint8_t>(2 * input.ConsumeIntegralInRange<std::size_t>(1, 300));
    std::u16string line;
    for (std::size_t i = 0; i + 1 < units.size(); i += 2)
        line.push_back(char16_t(units[i] | units[i + 1] << 8));
    if (line.empty()) return 0;

    std::uintmax_t logStart = LogSize();
    FakeViewWindow window;
    FakeClock clock;
    auto view = std::make_unique<CKeyvaneView>(window, clock, ScratchPath(""));
    CAccountList accounts;
    accounts.AddAccount(CAccount(u"new"));  // in layout "1"
    view->UseAccounts(std::move(accounts));
    view->SetLesson(entry);
    Check(view->Practice().Mode() == (entry == 1 ? ModeMeasured : ModeSequential),
          "the lesson did not start");

    view->ReplaceLine(line);
    Check(view->Practice().ExerciseLine() == line, "the line was not shown");
    Check(view->Painter().TextLine().cells.size() == line.size(), "a unit of the line has no cell");
    Typist typist{*view, std::minstd_rand(seed), 0, {}};
    Check(typist.TypeLine(), "the line did not end when it was typed");

    if (entry == 1 && typist.keys.size() == 1) {
        // Its one key was the line's first, which is never timed: no result, the next line.
        Check(view->Practice().Mode() == ModeMeasured, "a line with no timed key gave a result");
        Check(view->Practice().ExerciseLine() == u"ask a lass",
              "the next measured line was not shown");
    } else if (entry == 1) {
        Check(view->Practice().Mode() == ModeResult,
              "a measured line did not end on the result screen");
        CheckResult(*view, typist.keys);
        // The key that leaves the result screen, then whatever correcting lines follow.
        typist.Key(u' ');
        for (int pass = 0; view->Practice().Mode() == ModeCorrecting && pass < 10; ++pass) {
            Check(!view->Practice().ExerciseLine().empty(), "an empty correcting line is shown");
            Check(typist.TypeLine(), "a correcting line did not end when it was typed");
        }
        Check(view->Practice().Mode() != ModeCorrecting, "more than ten correcting lines");
        // The measured line after the pass, to its result.
        if (view->Practice().Mode() == ModeMeasured) {
            CheckCaughtFailures(logStart, *view);
            logStart = LogSize();
            Check(typist.TypeLine(), "the measured line did not end when it was typed");
        }
    }
    CheckCaughtFailures(logStart, *view);
    // The destructor would save the accounts; there is no hive here, so it writes nothing.
    view.reset();
    return 0;
}
