#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How a finished line was typed; the first three are the view's modes. A weak-spot line and a
// line of the learner's own text are measured like a test's, outside the course.
enum class LineMode : int {
    Sequential = 1,
    Measured = 2,
    Correcting = 4,
    WeakSpots = 8,
    OwnText = 16
};
// "sequential", "measured", "correcting", "weak spots", "own text"; "" for another value.
const char* LineModeName(LineMode mode);

// ISO 8601 in UTC with milliseconds: "2026-12-18T21:12:28.123Z".
std::string FormatUtc(std::int64_t utcMs);

// One keystroke of a line: the character the line asked for, the one typed, and the time since
// the key before it (for the first key of a line, the time spent reading it).
struct TypedKey {
    char16_t expected = 0;
    char16_t typed = 0;
    int intervalMs = 0;
    bool correct = false;
    friend bool operator==(const TypedKey&, const TypedKey&) = default;
};

// The three figures of a measured line's result screen.
struct LineResultFigures {
    int lineSpeed = 0;
    int averageSpeed = 0;
    int errors = 0;
    friend bool operator==(const LineResultFigures&, const LineResultFigures&) = default;
};

// A line typed through to its end, with every keystroke made on it.
struct FinishedLine {
    std::int64_t endedUtcMs = 0;  // wall clock, milliseconds since 1970-01-01 UTC
    std::u16string layout;        // the layout folder's name
    int entry = 0;                // catalogue index; -1 outside the course
    std::u16string title;         // the entry's title
    LineMode mode = LineMode::Sequential;
    std::u16string text;
    std::vector<TypedKey> keys;
    std::optional<LineResultFigures> result;  // measured lines only
    friend bool operator==(const FinishedLine&, const FinishedLine&) = default;
};

// A line as the history keeps it: its number in the order lines were typed (from 1) and the
// session it was typed in (the start time of that run of the trainer).
struct RecordedLine {
    std::int64_t number = 0;
    std::int64_t session = 0;
    FinishedLine line;
};

// Where the view hands each finished line, once, at the line's end; never per key. An
// implementation must return quickly: the call is on the keystroke's path.
class LineHistory {
public:
    virtual ~LineHistory() = default;
    virtual void LineFinished(FinishedLine line) = 0;
};
