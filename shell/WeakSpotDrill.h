#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "courseware/KeyboardCourse.h"
#include "history/LineHistory.h"
#include "stats/WeakSpots.h"

// Where the drill's words come from: the word list of the keyboard's language as a keyboard's
// course takes it (the shipped list, then the dictionaries installed for the language), of
// which only the words the keyboard types; the words of the layout's lesson files when that
// leaves none.
struct DrillWordSources {
    std::string language;  // "de"; empty when the layout's language is not known
    courseware::CourseSources texts;
    std::filesystem::path layoutFolder;  // its lesson1-20.txt and test.txt
    // Whether a key of the keyboard types the character. Whatever a lesson file holds is taken
    // as typeable too, as the lessons reach some characters through dead keys.
    std::function<bool(char32_t)> canType;
};
std::vector<std::u16string> DrillWords(const DrillWordSources& sources);

// The language of a layout path's keyboard: the shipped folders' ("2" gives "ru"), or for a
// keyboard the desktop describes ("xkb:de(neo)") the language the desktop names for it; empty
// when neither says.
std::string LayoutLanguage(const std::u16string& layoutPath);

// The weak-spot drill as the frame starts it: the spots of the history on one layout over a
// period, and the lines that practise them.
struct WeakSpotDrill {
    WeakSpots spots;
    std::vector<DrillLine> lines;
};
// Reads the history at `historyPath` (for reading only) for `layout`, the lines ended at or
// after `sinceUtcMs` and of `session` when it is not 0, and asks `words` for the drill's words
// once there is something to drill. No lines when the history is too short to rank anything or
// cannot be read.
WeakSpotDrill PlanWeakSpotDrill(const std::string& historyPath, const std::u16string& layout,
                                std::int64_t sinceUtcMs, std::int64_t session,
                                const std::function<std::vector<std::u16string>()>& words);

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
