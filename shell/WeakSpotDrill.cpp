#include "shell/WeakSpotDrill.h"

#include "display/TextFile.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/Translation.h"
#include "platform/sqlite/HistoryStore.h"

namespace {

// The engine's longest line.
constexpr std::size_t kLineLength = 55;

std::vector<std::u16string> LessonWords(const std::filesystem::path& folder) {
    std::vector<std::u16string> lines;
    for (int n = 1; n <= 20; ++n) {
        const FileReadResult read = ReadWholeFile(folder / ("lesson" + std::to_string(n) + ".txt"));
        if (read.error != FileReadError::None) continue;
        for (std::u16string& line : DecodeLines(read.bytes)) lines.push_back(std::move(line));
    }
    const FileReadResult test = ReadWholeFile(folder / "test.txt");
    if (test.error == FileReadError::None)
        for (std::u16string& line : DecodeLines(test.bytes)) lines.push_back(std::move(line));
    return WordsOf(lines);
}

}  // namespace

WeakSpotDrill PlanWeakSpotDrill(const std::string& historyPath, const std::u16string& layout,
                                std::int64_t sinceUtcMs, std::int64_t session,
                                const std::filesystem::path& programFolder) {
    WeakSpotDrill drill;
    HistoryStore::Status status;
    std::string message;
    const auto store = HistoryStore::Open(historyPath, status, message, true);
    if (!store) return drill;
    std::vector<RecordedLine> lines;
    if (!store->Read({layout, sinceUtcMs, session, true}, lines)) return drill;
    drill.spots = RankWeakSpots(lines);
    if (drill.spots.Empty()) return drill;
    drill.lines = WeakSpotLines(drill.spots,
                                LessonWords(programFolder / std::filesystem::path(ToUtf8(layout))),
                                kLineLength);
    return drill;
}

std::u16string DrillLineResult(const FinishedLine& line, const WeakSpots& spots) {
    const std::u16string spot = line.text.substr(0, line.text.find(u' '));
    for (const std::vector<WeakSpot>* list : {&spots.combinations, &spots.keys}) {
        for (const WeakSpot& s : *list) {
            if (s.keys != spot) continue;
            const SpotFigures now = SpotIn(line.keys, spot);
            if (now.timed == 0) return {};
            return FillIn(
                Translated("Status", OT_TR("Status", "%1: %2 ms now, %3 ms over the period")),
                {spot, FromUtf8(std::to_string(now.medianMs)),
                 FromUtf8(std::to_string(s.medianMs))});
        }
    }
    return {};
}
