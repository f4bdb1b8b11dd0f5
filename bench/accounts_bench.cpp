// Loading and saving accounts on a real hive file, as the program's start and exit do.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "course/Account.h"
#include "diagnostics/HtmlLog.h"
#include "platform/Messages.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/support/TempHive.h"

namespace {

CAccountList MakeAccounts(int count) {
    CAccountList list;
    for (int n = 0; n < count; ++n) {
        CAccount account(u"learner " + std::u16string(1, char16_t(u'A' + n % 26)) +
                         std::u16string(1, char16_t(u'a' + n / 26)));
        account.levelId = n % 40;
        for (int i = 0; i < account.LevelCount(); ++i) account.SetLineIndex(i, 7 * i + n);
        list.AddAccount(account);
    }
    return list;
}

// Catch-alls and messages must not reach the current folder or the terminal while timing.
struct Quiet {
    Quiet() : log((std::filesystem::temp_directory_path() / "ot-bench-Log.html").string()) {
        previousLog = SetCurrentLog(&log);
        previousHandler = SetMessageHandler([](const std::u16string&) {});
    }
    ~Quiet() {
        SetMessageHandler(previousHandler);
        SetCurrentLog(previousLog);
    }
    CHtmlLog log;
    CHtmlLog* previousLog = nullptr;
    MessageHandler previousHandler;
};

void BM_LoadAll(benchmark::State& state) {
    Quiet quiet;
    TempHive hive;
    MakeAccounts(int(state.range(0))).SaveAll();
    for (auto _ : state) {
        CAccountList list;
        benchmark::DoNotOptimize(list.LoadAll());
        if (list.Count() != state.range(0)) state.SkipWithError("accounts missing");
    }
}

// Every exit but the first: the keys exist and are overwritten value by value.
void BM_SaveAllOverExisting(benchmark::State& state) {
    Quiet quiet;
    TempHive hive;
    CAccountList list = MakeAccounts(int(state.range(0)));
    list.SaveAll();
    for (auto _ : state) list.SaveAll();
}

// The first exit: every key is created.
void BM_SaveAllIntoEmptyHive(benchmark::State& state) {
    Quiet quiet;
    CAccountList list = MakeAccounts(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto hive = std::make_unique<TempHive>();
        state.ResumeTiming();
        list.SaveAll();
        state.PauseTiming();
        hive.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_LoadAll)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAllOverExisting)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAllIntoEmptyHive)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
