// The export of a large history: about 10.5 million keystrokes in 268,000 lines (HistoryGen),
// written through the store once. orvanta-history export is run on it as a child process, for
// the lines file and for the keys file: the wall time, and the child's peak resident memory as
// the system counts it. The keys export runs again with its address space held to 800,000 KiB,
// as under `ulimit -v 800000`: it must end with status 0. Last, the statistics window's export
// of both files, in this process. OT_EXPORT_TOOL names another build of the tool to compare.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "history/HistoryExport.h"
#include "platform/sqlite/HistoryStore.h"
#include "tests/support/HistoryGen.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::int64_t kStart = 1766000000000;  // 2025-12-17
constexpr int kLines = 268000;

struct LargeHistory {
    TempDir dir;
    std::string path = dir.File("history.sqlite3");
    std::int64_t keys = 0;

    LargeHistory() {
        HistoryStore::Status status;
        std::string message;
        auto store = HistoryStore::Open(path, status, message);
        if (!store) std::abort();
        std::int64_t session = 1;
        for (int done = 0; done < kLines; done += 10000) {
            const std::vector<FinishedLine> lines =
                GenerateLines(std::uint32_t(2026 + done), std::min(10000, kLines - done),
                              kStart + std::int64_t(done) * 60000, 60000);
            for (const FinishedLine& line : lines) {
                keys += std::int64_t(line.keys.size());
                if (!store->Append(line, session)) std::abort();
            }
            ++session;
        }
    }
};

LargeHistory& TheHistory() {
    static LargeHistory history;
    return history;
}

std::string Tool() {
    const char* other = std::getenv("OT_EXPORT_TOOL");
    return other && *other ? other : OT_HISTORY_TOOL;
}

struct ChildRun {
    int status = -1;
    double peakMiB = 0;
};

// Runs the tool to completion, its output to /dev/null, its address space limited when asked.
ChildRun Run(const std::vector<std::string>& args, rlim_t addressSpaceKiB = 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        if (addressSpaceKiB) {
            const rlimit limit{addressSpaceKiB * 1024, addressSpaceKiB * 1024};
            setrlimit(RLIMIT_AS, &limit);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    ChildRun run;
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return run;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

void ToolExport(benchmark::State& state, bool keys, rlim_t addressSpaceKiB) {
    LargeHistory& history = TheHistory();
    const std::string out = history.dir.File(keys ? "keys.csv" : "lines.csv");
    std::vector<std::string> args = {Tool(), "export", out, "--history", history.path};
    if (keys) args.insert(args.begin() + 2, "--keys");
    ChildRun run;
    for (auto _ : state) {
        run = Run(args, addressSpaceKiB);
        if (run.status != 0) state.SkipWithError("the export failed");
    }
    state.counters["keys"] = double(history.keys);
    state.counters["peak_rss_MiB"] = run.peakMiB;
    state.counters["status"] = run.status;
    std::error_code ec;
    state.counters["file_MiB"] = double(std::filesystem::file_size(out, ec)) / 1048576.0;
}

void BM_ToolExportLines(benchmark::State& state) {
    ToolExport(state, false, 0);
}
BENCHMARK(BM_ToolExportLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ToolExportKeys(benchmark::State& state) {
    ToolExport(state, true, 0);
}
BENCHMARK(BM_ToolExportKeys)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ToolExportKeysIn800000KiB(benchmark::State& state) {
    ToolExport(state, true, 800000);
}
BENCHMARK(BM_ToolExportKeysIn800000KiB)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// What the statistics window's Export writes: both files in one pass.
void BM_WindowExportBothFiles(benchmark::State& state) {
    LargeHistory& history = TheHistory();
    const std::string lines = history.dir.File("window.csv");
    const std::string keys = history.dir.File("window-keys.csv");
    for (auto _ : state) {
        ExportProgress progress;
        const ExportOutcome outcome =
            ExportHistoryCsv(history.path, {{lines, false}, {keys, true}}, {}, &progress);
        if (outcome.result != ExportOutcome::Result::Written)
            state.SkipWithError("the export failed");
    }
    state.counters["keys"] = double(history.keys);
}
BENCHMARK(BM_WindowExportBothFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
