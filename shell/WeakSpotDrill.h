#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "history/LineHistory.h"
#include "stats/WeakSpots.h"

// The weak-spot drill as the frame starts it: the spots of the history on one layout over a
// period, and the lines that practise them, from the words of the layout's lesson files.
struct WeakSpotDrill {
    WeakSpots spots;
    std::vector<DrillLine> lines;
};
// Reads the history at `historyPath` (for reading only) for `layout`, the lines ended at or
// after `sinceUtcMs` and of `session` when it is not 0. No lines when the history is too short
// to rank anything or cannot be read.
WeakSpotDrill PlanWeakSpotDrill(const std::string& historyPath, const std::u16string& layout,
                                std::int64_t sinceUtcMs, std::int64_t session,
                                const std::filesystem::path& programFolder);

// What a typed drill line's result adds: its spot's median interval in the line against the
// period's, "ing: 180 ms now, 240 ms over the period"; empty for a spot the drill does not know
// or the line did not time.
std::u16string DrillLineResult(const FinishedLine& line, const WeakSpots& spots);

// Hands each finished line on to another history, first telling `seen` of each weak-spot line.
class DrillLineWatch : public LineHistory {
public:
    explicit DrillLineWatch(std::function<void(const FinishedLine&)> seen)
        : m_seen(std::move(seen)) {}
    void SetInner(LineHistory* inner) { m_inner = inner; }
    void LineFinished(FinishedLine line) override {
        if (line.mode == LineMode::WeakSpots && m_seen) m_seen(line);
        if (m_inner) m_inner->LineFinished(std::move(line));
    }

private:
    std::function<void(const FinishedLine&)> m_seen;
    LineHistory* m_inner = nullptr;
};
