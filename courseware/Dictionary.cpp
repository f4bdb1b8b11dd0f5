#include "courseware/Dictionary.h"

#include <algorithm>
#include <set>

namespace courseware {
namespace {

bool UsableWord(const Text& word) {
    if (word.empty() || !IsLetter(word.front()) || !IsLetter(word.back())) return false;
    return std::all_of(word.begin(), word.end(),
                       [](char32_t c) { return IsLetter(c) || c == U'\'' || c == U'-'; });
}

// Words kept once each, shortest first, the dictionary's order kept among equals.
std::vector<Text> Ordered(std::vector<Text> words) {
    std::set<Text> seen;
    words.erase(
        std::remove_if(words.begin(), words.end(),
                       [&](const Text& w) { return !UsableWord(w) || !seen.insert(w).second; }),
        words.end());
    std::stable_sort(words.begin(), words.end(),
                     [](const Text& a, const Text& b) { return a.size() < b.size(); });
    return words;
}

std::vector<std::string_view> ByteLines(std::string_view bytes) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t to = bytes.find('\n', from);
        if (to == std::string_view::npos) to = bytes.size();
        std::string_view line = bytes.substr(from, to - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        from = to + 1;
    }
    return lines;
}

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

std::string HunspellEncoding(std::string_view aff) {
    for (std::string_view line : ByteLines(aff)) {
        if (line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
        if (line.size() < 4 || line.substr(0, 4) != "SET ") continue;
        line.remove_prefix(4);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        const std::size_t end = line.find_first_of(" \t\r\v\f");
        return std::string(line.substr(0, end));
    }
    return "ISO8859-1";
}

std::vector<Text> ReadHunspellWords(std::string_view dic, const std::string& encoding) {
    const std::string name = Upper(encoding);
    const bool utf8 = name == "UTF-8" || name == "UTF8";
    const bool latin = name == "ISO8859-1" || name == "ISO-8859-1" || name == "ISO8859-15" ||
                       name == "ISO-8859-15";
    if (!utf8 && !latin) return {};
    std::vector<Text> words;
    const std::vector<std::string_view> lines = ByteLines(dic);
    // The first line is the count of words; a file without one starts with a word.
    const bool counted = !lines.empty() && !lines[0].empty() &&
                         lines[0].find_first_not_of("0123456789 \t") == std::string_view::npos;
    for (std::size_t i = counted ? 1 : 0; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        // A slash escaped with a backslash belongs to the word; the first plain one starts the
        // flags, a tab or space the morphological fields.
        std::string word;
        for (std::size_t k = 0; k < line.size(); ++k) {
            const char c = line[k];
            if (c == '\\' && k + 1 < line.size() && line[k + 1] == '/') {
                word.push_back('/');
                ++k;
            } else if (c == '/' || c == '\t' || c == ' ') {
                break;
            } else {
                word.push_back(c);
            }
        }
        if (utf8) {
            words.push_back(FromUtf8(word));
        } else {
            Text text;
            for (const char c : word) text.push_back(static_cast<unsigned char>(c));
            words.push_back(text);
        }
    }
    return Ordered(std::move(words));
}

std::vector<Text> ReadWordListFile(std::string_view bytes) {
    std::vector<Text> words;
    for (std::string_view line : ByteLines(bytes)) words.push_back(FromUtf8(line));
    if (!words.empty() && !words[0].empty() && words[0][0] == 0xFEFF) words[0].erase(0, 1);
    return Ordered(std::move(words));
}

}  // namespace courseware
