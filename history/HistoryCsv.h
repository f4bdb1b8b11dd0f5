#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/LineHistory.h"

// The history as CSV (RFC 4180): UTF-8, a header row, CR LF after every row, a field quoted
// when it holds a comma, a quote, a CR or an LF, with its quotes doubled. A text that begins
// with =, +, -, @, a tab or a CR gets an apostrophe in front, so that a spreadsheet shows it
// rather than runs it as a formula. Rows are made one line at a time, so that an export of any
// size holds one line's rows.

// One text field as it is written.
std::string CsvField(std::string_view utf8);

// A keystroke's character as the keys file names it, in UTF-8: the character itself; Backspace,
// Tab, Enter (CR or LF) and Esc by those names; another control character, or half of a
// surrogate pair alone, as U+XXXX. The class server keeps keystrokes by the same names.
std::string KeyName(char32_t c);
// KeyName as a field of the keys file.
std::string KeyCell(char32_t c);

// line_no,session,ended_utc,layout,entry,title,mode,text,chars,errors,time_ms,line_speed,
// average_speed: one row a line. `line_no` counts the lines exported from 1, `session` is the
// start of the run of the trainer the line was typed in, in the form of `ended_utc`; `entry` is
// the catalogue index, `chars` the characters of the text, `errors` its wrong keystrokes,
// `time_ms` the intervals of its keys but the first (the time spent reading it); the speeds are
// empty for a line without a result screen.
std::string LinesCsvHeader();
void AppendLineRow(std::string& out, const RecordedLine& line, std::int64_t lineNo);

// ended_utc,layout,entry,line_no,position,expected,typed,interval_ms,correct: one row a
// keystroke. `line_no` is the line's in the lines file; `position` is the place in the line's
// text of the expected character, from 1, shared by a wrong key and the right one after it;
// `correct` is 1 or 0. A character outside the Basic Multilingual Plane, which arrives as two
// keystrokes, is one row, with the time of both.
std::string KeysCsvHeader();
void AppendKeyRows(std::string& out, const RecordedLine& line, std::int64_t lineNo);

// Whole files, the lines numbered from 1 in the order given.
std::string LinesCsv(const std::vector<RecordedLine>& lines);
std::string KeysCsv(const std::vector<RecordedLine>& lines);

// What a spreadsheet that does not take a file for UTF-8 by itself needs in front of it.
inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
