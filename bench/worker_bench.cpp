// The background worker: what its jobs cost (a progress save, a history line, on real files),
// and how long a job posted behind one of them waits to begin, against a thread of its own that
// sleeps until woken. This decides whether the error beep may share the worker.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>

#include "platform/Hive.h"
#include "platform/RegKey.h"
#include "platform/SerialWorker.h"
#include "platform/sqlite/HistoryStore.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/support/HistoryGen.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

std::u16string Number(int n) {
    std::u16string s;
    for (char c : std::to_string(n)) s += char16_t(c);
    return s;
}

// One account as the progress saver writes it, in one transaction: 41 keys, 44 values.
void SaveAccount(Hive& hive, std::uint32_t seed) {
    Hive* const previous = SetCurrentUserHive(&hive);
    hive.Transaction([seed] {
        const std::u16string key = u"Software\\Orvanta\\Orvanta Tavrin\\0";
        CRegKey account;
        if (account.Open(reg::HKEY_CURRENT_USER, key, reg::KEY_WRITE) != reg::ERROR_SUCCESS)
            account.Create(reg::HKEY_CURRENT_USER, key, reg::KEY_WRITE);
        account.SetDWORDValue(u"LevelId", seed % 40);
        account.SetStringValue(u"Name", u"new");
        account.SetStringValue(u"LayoutPath", u"1");
        account.SetDWORDValue(u"Active", 1);
        for (int i = 0; i < 40; ++i) {
            CRegKey entry;
            const std::u16string path = key + u"\\" + Number(i);
            if (entry.Open(reg::HKEY_CURRENT_USER, path, reg::KEY_WRITE) != reg::ERROR_SUCCESS)
                entry.Create(reg::HKEY_CURRENT_USER, path, reg::KEY_WRITE);
            entry.SetDWORDValue(u"LineIndex", seed + std::uint32_t(i));
        }
        return reg::ERROR_SUCCESS;
    });
    SetCurrentUserHive(previous);
}

struct Files {
    TempDir dir;
    std::unique_ptr<SqliteHive> hive;
    std::unique_ptr<HistoryStore> history;
    std::vector<FinishedLine> lines = GenerateLines(9, 64, 1797000000000, 1000);
    Files() {
        hive = SqliteHive::Open(dir.File("registry.sqlite3")).hive;
        HistoryStore::Status status;
        std::string message;
        history = HistoryStore::Open(dir.File("history.sqlite3"), status, message);
        if (!hive || !history) std::abort();
    }
};

enum Ahead { kNothing, kSave, kHistoryLine, kLockedHistoryLine };

// Posts what runs ahead, then a beep-sized job, and times the beep's wait from its posting to its
// start. The files are made and used on the worker, as the program's are.
void BeepWait(benchmark::State& state, Ahead ahead) {
    SerialWorker worker("bench-worker");
    std::unique_ptr<Files> files;
    worker.Call([&] { files = std::make_unique<Files>(); });
    // Another program writing the history holds its lock for as long as the benchmark runs.
    sqlite3* other = nullptr;
    if (ahead == kLockedHistoryLine &&
        (OpenSqliteFile(files->dir.File("history.sqlite3"),
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, other) != SQLITE_OK ||
         sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK))
        std::abort();
    std::uint32_t n = 0;
    for (auto _ : state) {
        ++n;
        if (ahead == kSave) worker.Post([&] { SaveAccount(*files->hive, n); });
        if (ahead == kHistoryLine || ahead == kLockedHistoryLine)
            worker.Post([&] { files->history->Append(files->lines[n % files->lines.size()], 1); });
        std::promise<Clock::time_point> began;
        const Clock::time_point posted = Clock::now();
        worker.Post([&] { began.set_value(Clock::now()); });
        const Clock::time_point start = began.get_future().get();
        state.SetIterationTime(std::chrono::duration<double>(start - posted).count());
        worker.Call([] {});
    }
    sqlite3_close(other);
    worker.Call([&] { files.reset(); });
}

void BM_BeepWaitsOnAnIdleThread(benchmark::State& state) {
    BeepWait(state, kNothing);
}
void BM_BeepWaitsBehindAProgressSave(benchmark::State& state) {
    BeepWait(state, kSave);
}
void BM_BeepWaitsBehindAHistoryLine(benchmark::State& state) {
    BeepWait(state, kHistoryLine);
}
void BM_BeepWaitsBehindALockedHistory(benchmark::State& state) {
    BeepWait(state, kLockedHistoryLine);
}
BENCHMARK(BM_BeepWaitsOnAnIdleThread)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeepWaitsBehindAProgressSave)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeepWaitsBehindAHistoryLine)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeepWaitsBehindALockedHistory)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
