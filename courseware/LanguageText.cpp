#include "courseware/LanguageText.h"

#include <set>

namespace courseware {
namespace {

// The lines of a text, "\r\n" and "\r" read as line ends.
std::vector<Text> Lines(std::string_view bytes) {
    const Text text = FromUtf8(bytes);
    std::vector<Text> lines;
    Text line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c == U'\r' || c == U'\n') {
            lines.push_back(line);
            line.clear();
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        } else if (!(i == 0 && c == 0xFEFF)) {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<Text> Words(const Text& text) {
    std::vector<Text> out;
    Text word;
    for (const char32_t c : text) {
        if (IsSpace(c)) {
            if (!word.empty()) out.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) out.push_back(word);
    return out;
}

// The entries of a list: the text before a '#', on lines that do not start with one.
std::vector<Text> Entries(std::string_view bytes) {
    std::vector<Text> entries;
    for (const Text& line : Lines(bytes)) {
        if (!line.empty() && line[0] == U'#') continue;
        const Text kept = line.substr(0, line.find(U'#'));
        if (!Words(kept).empty()) entries.push_back(kept);
    }
    return entries;
}

}  // namespace

std::vector<Text> ReadWordList(std::string_view bytes) {
    std::vector<Text> words;
    std::set<Text> seen;
    for (const Text& entry : Entries(bytes)) {
        for (Text& w : Words(entry)) {
            if (seen.insert(w).second) words.push_back(std::move(w));
        }
    }
    return words;
}

std::vector<Text> ReadPhrases(std::string_view bytes) {
    std::vector<Text> phrases;
    for (const Text& line : Lines(bytes)) {
        if (!line.empty() && line[0] != U'#') phrases.push_back(line);
    }
    return phrases;
}

std::vector<Text> ReadNames(std::string_view bytes) {
    const std::vector<Text> entries = Entries(bytes);
    return entries.empty() ? std::vector<Text>{} : Words(entries[0]);
}

Text ReadProse(std::string_view bytes) {
    Text text;
    for (const Text& line : Lines(bytes)) {
        text += line;
        text.push_back(U'\n');
    }
    return text;
}

}  // namespace courseware
