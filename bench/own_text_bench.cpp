// Opening a learner's own book: a 10 MiB EPUB of prose (its chapters deflated, as books are)
// read with the real zip reader, its chapters' text taken out and made typeable for a US
// keyboard, as the trainer does before it shows the first line.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/CountedHeap.h"
#include "bench/TenMebibyteBook.h"
#include "platform/archive/ZipArchive.h"
#include "texts/OwnText.h"
#include "texts/Typeable.h"

namespace {

void BM_OpenTenMebibyteEpub(benchmark::State& state) {
    const std::string book = TenMebibyteBook();
    const auto us = [](char32_t c) { return c >= 0x21 && c <= 0x7E; };
    std::size_t lines = 0;
    std::size_t linesHeld = 0;
    const std::size_t before = g_heapNow;
    g_heapPeak = before;
    for (auto _ : state) {
        // As the frame does: each chapter made lines as it is read.
        TypeableMaker typeable(us);
        const TextReadResult read = ReadOwnText(
            "bench.epub", book, OpenZipArchive,
            [&typeable](std::vector<std::u16string>&& p) { typeable.Add(std::move(p)); });
        const TypeableText text = typeable.Take();
        lines = text.lines.size();
        linesHeld = g_heapNow - before;
        benchmark::DoNotOptimize(lines);
    }
    constexpr double kMiB = 1u << 20;
    state.counters["file_MiB"] = double(book.size()) / kMiB;
    state.counters["lines"] = double(lines);
    // Above the file's bytes, which the caller holds while the book is read.
    state.counters["peak_MiB"] = double(g_heapPeak - before) / kMiB;
    state.counters["kept_MiB"] = double(linesHeld) / kMiB;
}
BENCHMARK(BM_OpenTenMebibyteEpub)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One page of 10 MiB whose every word sits in a span of its own, as some converters write
// books: far more tags than text, read as the frame reads an HTML file.
void BM_ReadTenMebibytePageOfSpans(benchmark::State& state) {
    std::string page = "<html><body><p>";
    for (int n = 0; page.size() < (10u << 20); ++n) {
        page += "<span class=\"c" + std::to_string(n % 7) + "\">word" + std::to_string(n % 1000) +
                "</span> ";
        if (n % 90 == 89) page += "</p>\n<p>";
    }
    page += "</p></body></html>";
    const auto us = [](char32_t c) { return c >= 0x21 && c <= 0x7E; };
    std::size_t lines = 0;
    const std::size_t before = g_heapNow;
    g_heapPeak = before;
    for (auto _ : state) {
        TypeableMaker typeable(us);
        const TextReadResult read = ReadOwnText(
            "page.html", page, OpenZipArchive,
            [&typeable](std::vector<std::u16string>&& p) { typeable.Add(std::move(p)); });
        lines = typeable.Take().lines.size();
        benchmark::DoNotOptimize(lines);
    }
    constexpr double kMiB = 1u << 20;
    state.counters["file_MiB"] = double(page.size()) / kMiB;
    state.counters["lines"] = double(lines);
    state.counters["peak_MiB"] = double(g_heapPeak - before) / kMiB;
}
BENCHMARK(BM_ReadTenMebibytePageOfSpans)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
