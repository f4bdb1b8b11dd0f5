// Soak: 100,000 keys typed into the real program on a virtual X screen, across lesson changes
// (files typed to their end, passed measured lines, and entries chosen from the Lessons menu),
// and the program's resident memory at the start and at the end. A headless view of the same
// course tells which line to type next; the window title keeps the two in step.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "engine/KeyvaneView.h"
#include "platform/Text.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeViewWindow.h"
#include "tests/support/TempHive.h"
#include "tests/support/Trainer.h"

namespace {

// The real program sees keys 2 ms apart and passes every speed test; the twin's keys must be
// fast enough to pass them too (600 a minute, above the fastest test's 575), or the two part.
constexpr int kTwinIntervalMs = 100;

long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

void Soak(benchmark::State& state) {
    const long keysWanted = state.range(0);
    XSession session;
    if (!session.Ok()) {
        state.SkipWithError("Xvfb could not be started");
        return;
    }
    for (auto _ : state) {
        // The shipped pictures too, as a user starts it.
        Trainer trainer(session, Trainer::Options{.pictures = true});
        TempHive hive;
        FakeViewWindow window;
        FakeClock clock;
        CKeyvaneView twin(window, clock, trainer.Bin().native() + "/");
        twin.InitFont();
        if (!trainer.Start()) {
            state.SkipWithError("the frame did not appear");
            return;
        }
        const auto title = [&] {
            if (twin.State().Mode() == ModeIdle || twin.State().Mode() == ModeResult)
                return std::string("Orvanta Tavrin");
            return "Orvanta Tavrin : " + ToUtf8(twin.State().EntryTitle());
        };
        // The figure a start is measured by: one second after the first frame.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const long shownKiB = ResidentKiB(trainer.Program().Pid());
        long keys = 0, lines = 0, startKiB = 0;
        const auto start = std::chrono::steady_clock::now();
        while (keys < keysWanted) {
            if (twin.State().Mode() == ModeResult) {
                trainer.Type(u" ", 2);
                twin.OnCharAt(u' ', clock.now += kTwinIntervalMs);
                ++keys;
                continue;
            }
            // Every 40 lines another lesson from the menu, so that entries change in both ways.
            if (lines > 0 && lines % 40 == 0) {
                const int lesson = int(lines / 40) % 20;
                trainer.MenuItem('l', lesson);
                twin.SetLesson(lesson);
            }
            const std::u16string line = twin.State().ExerciseLine();
            trainer.Type(line, 2);
            for (char16_t ch : line) twin.OnCharAt(ch, clock.now += kTwinIntervalMs);
            keys += long(line.size());
            ++lines;
            if (startKiB == 0 && keys >= 2000) startKiB = ResidentKiB(trainer.Program().Pid());
            if (lines % 25 == 0 && trainer.Title() != title()) {
                // The idle pass may lag one burst behind; look once more before giving up.
                session.SettledScreenshot();
                if (trainer.Title() != title()) {
                    state.SkipWithError(("out of step at key " + std::to_string(keys) + ": " +
                                         trainer.Title() + " / " + title())
                                            .c_str());
                    return;
                }
            }
        }
        session.SettledScreenshot();
        const long endKiB = ResidentKiB(trainer.Program().Pid());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["keys"] = double(keys);
        state.counters["lines"] = double(lines);
        state.counters["RSS_shown_MiB"] = shownKiB / 1024.0;
        state.counters["RSS_start_MiB"] = startKiB / 1024.0;
        state.counters["RSS_end_MiB"] = endKiB / 1024.0;
        state.counters["RSS_growth_MiB"] = (endKiB - startKiB) / 1024.0;
        state.counters["RSS_above_shown_MiB"] = (endKiB - shownKiB) / 1024.0;
        trainer.Exit();
    }
}

}  // namespace

BENCHMARK(Soak)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
