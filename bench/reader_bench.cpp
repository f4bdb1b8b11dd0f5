// Reading a lesson file the way the view does: the whole file from disk, then decoding,
// splitting and cleaning.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "bench/CountedHeap.h"
#include "display/TextFile.h"
#include "platform/Files.h"
#include "tests/support/TempDir.h"

namespace {

constexpr std::size_t kFileBytes = 1 << 20;
constexpr std::size_t kLargestFileBytes = 16 << 20;

// A UTF-16 LE lesson with a byte order mark, CR LF breaks, some lines past the 55-unit cut,
// em dashes and trailing spaces.
std::string LessonBytes(std::size_t size = kFileBytes) {
    const std::u16string lines[] = {
        u"the quick brown fox jumps over the lazy dog \u2014 again ",
        u"\u0441\u044a\u0435\u0448\u044c \u0436\u0435 \u0435\u0449\u0451 \u044d\u0442\u0438\u0445"
        u" \u043c\u044f\u0433\u043a\u0438\u0445 \u0431\u0443\u043b\u043e\u043a",
        u"pack my box with five dozen liquor jugs, then pack it again and again twice",
        u"aoeu htns aoeu htns",
    };
    std::string bytes = "\xFF\xFE";
    for (std::size_t i = 0; bytes.size() < size; ++i) {
        for (char16_t c : lines[i % 4] + u"\r\n") {
            bytes += char(c & 0xFF);
            bytes += char(c >> 8);
        }
    }
    bytes.resize(size);
    return bytes;
}

void BM_ReadLessonFile(benchmark::State& state) {
    const TempDir dir;
    const std::string path = dir.Write("lesson.txt", LessonBytes());
    std::size_t lines = 0;
    for (auto _ : state) {
        const FileReadResult read = ReadWholeFile(path);
        const auto result = DecodeLines(read.bytes);
        lines = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["lines"] = double(lines);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kFileBytes));
}
BENCHMARK(BM_ReadLessonFile)->Unit(benchmark::kMillisecond);

// The largest file the reader takes, read as the view does; the counters give the heap held at
// the peak of one read, in all and beyond the file's own bytes, in MiB.
void BM_ReadLargestLessonFile(benchmark::State& state) {
    const TempDir dir;
    const std::string path = dir.Write("lesson.txt", LessonBytes(kLargestFileBytes));
    std::size_t peak = 0, lines = 0;
    for (auto _ : state) {
        const std::size_t before = g_heapNow.load();
        g_heapPeak = before;
        {
            const FileReadResult read = ReadWholeFile(path);
            const auto result = DecodeLines(read.bytes);
            lines = result.size();
            benchmark::DoNotOptimize(result.data());
        }
        peak = std::max(peak, g_heapPeak.load() - before);
    }
    constexpr double kMiB = 1 << 20;
    state.counters["lines"] = double(lines);
    state.counters["peak_MiB"] = double(peak) / kMiB;
    state.counters["beyond_file_MiB"] = double(peak - kLargestFileBytes) / kMiB;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kLargestFileBytes));
}
BENCHMARK(BM_ReadLargestLessonFile)->Unit(benchmark::kMillisecond);

void BM_DecodeLinesInMemory(benchmark::State& state) {
    const std::string bytes = LessonBytes();
    for (auto _ : state) {
        const auto result = DecodeLines(bytes);
        benchmark::DoNotOptimize(result.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kFileBytes));
}
BENCHMARK(BM_DecodeLinesInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
