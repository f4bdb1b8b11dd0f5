#pragma once

#include <string>
#include <vector>

#include "history/LineHistory.h"

// Keeps every line handed over, to be read back as text.
class RecordingLineHistory : public LineHistory {
public:
    std::vector<FinishedLine> lines;
    void LineFinished(FinishedLine line) override { lines.push_back(std::move(line)); }
    // Every line as LineText, one a line.
    std::string Text() const;
};

// One line as text:
//   measured 3 "Lesson 4" in 1 at 2026-12-18T21:00:00.000Z "abc": a:900 !b>x:300 b:100 c:100
//   = 200 200 1
// A key is typed:interval, a wrong one !expected>typed:interval; the result figures (line speed,
// average speed, errors) follow "=" for a measured line.
std::string LineText(const FinishedLine& line);
