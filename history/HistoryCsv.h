#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/LineHistory.h"

// The history as CSV (RFC 4180): UTF-8, a header row, CR LF after every row, a field quoted
// when it holds a comma, a quote, a CR or an LF, with its quotes doubled.

// One field as it is written.
std::string CsvField(std::string_view utf8);

// ended_utc,layout,entry,title,mode,text,chars,errors,time_ms,line_speed,average_speed: one row
// a line. `entry` is the catalogue index, `chars` the characters of the text, `errors` its wrong
// keystrokes, `time_ms` the intervals of its keys but the first (the time spent reading it);
// the speeds are empty for a line without a result screen.
std::string LinesCsv(const std::vector<RecordedLine>& lines);

// ended_utc,layout,entry,line_no,position,expected,typed,interval_ms,correct: one row a
// keystroke. `line_no` counts the lines from 1 in the order they were typed; `position` is the
// place in the line's text of the expected character, from 1, shared by a wrong key and the
// right one after it; `correct` is 1 or 0.
std::string KeysCsv(const std::vector<RecordedLine>& lines);

// Writes `text` beside `file` and renames it over it, so that a failed export leaves no half
// file and an earlier file stays whole; false when it could not be written.
bool WriteFileWhole(const std::string& file, const std::string& text);
