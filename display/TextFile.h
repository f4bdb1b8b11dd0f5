#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Files.h"

// The rules of every text file the program reads (lesson files and Keys.txt), as pure functions.
// The view's ReadTextLines puts them together with the file access and the messages.

// Bytes to UTF-16: a UTF-16 LE byte order mark, or none and not UTF-8, is read as UTF-16 LE
// (an odd last byte is ignored). A UTF-8 byte order mark is read as UTF-8, and so are bytes
// without a byte order mark that are valid UTF-8 without NUL or other control bytes (tab, CR and
// LF allowed) and do not read as clean UTF-16 LE: an even length, tab, line breaks and printable
// characters only, surrogates in pairs, and no tab, CR or LF byte as a unit's high byte. No byte
// order mark is left in the result.
std::u16string DecodeText(std::string_view bytes);

// Lines split at CR, LF or any run of them; breaks at the start are skipped, so no line is empty
// unless cleaning empties it. The text ends at its first NUL unit.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// SplitLines(DecodeText(bytes)) with each line cut to its first 55 units, decoded line by line:
// besides the bytes it holds only the units it keeps.
std::vector<std::u16string> SplitFileLines(std::string_view bytes);

// Cut to 55 units, em dash to hyphen, one trailing space off.
std::u16string CleanLine(std::u16string line);

// SplitFileLines and CleanLine in one: the lines a file's bytes deliver.
std::vector<std::u16string> DecodeLines(std::string_view bytes);

// The user's message for a failure to read a file: "error reading file" and the others; empty
// for None.
std::u16string ReadFailureMessage(FileReadError error);
