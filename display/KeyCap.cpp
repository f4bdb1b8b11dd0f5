#include "display/KeyCap.h"

namespace {

// A short line gives the key what it has: a missing character is an empty string.
std::u16string CharacterAt(const std::u16string& line, std::size_t index) {
    return index < line.size() ? std::u16string(1, line[index]) : std::u16string();
}

}  // namespace

KeyRows BuildKeyRows(const std::vector<std::u16string>& lines) {
    KeyRows rows;
    std::vector<CKeyCap> row;
    for (const auto& line : lines) {
        if (line == u"=") {
            rows.push_back(std::move(row));
            row.clear();
        } else {
            // A seventh character is Shift with AltGr's only on a line of four characters: a
            // longer line is a key of three with words after it.
            row.push_back({CharacterAt(line, 0), CharacterAt(line, 2), CharacterAt(line, 4),
                           line.size() == 7 ? CharacterAt(line, 6) : std::u16string()});
        }
    }
    return rows;
}
