#include "courseware/LanguageText.h"

#include <map>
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

// The entries of a list: the text before a '#', on lines that do not start with one.
std::vector<Text> Entries(std::string_view bytes) {
    std::vector<Text> entries;
    for (const Text& line : Lines(bytes)) {
        if (!line.empty() && line[0] == U'#') continue;
        const Text kept = line.substr(0, line.find(U'#'));
        if (!SplitWords(kept).empty()) entries.push_back(kept);
    }
    return entries;
}

}  // namespace

std::vector<Text> ReadWordList(std::string_view bytes) {
    std::vector<Text> words;
    std::set<Text> seen;
    for (const Text& entry : Entries(bytes)) {
        for (Text& w : SplitWords(entry)) {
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
    return entries.empty() ? std::vector<Text>{} : SplitWords(entries[0]);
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

namespace courseware {

std::string LanguageOf(const KeyboardName& keyboard) {
    // ISO 639-3 codes of the languages the desktop's keyboards name most, to ISO 639-1.
    static const std::map<std::string, std::string> kTwoLetter = {
        {"eng", "en"}, {"deu", "de"}, {"fra", "fr"}, {"rus", "ru"}, {"spa", "es"}, {"ita", "it"},
        {"por", "pt"}, {"pol", "pl"}, {"ces", "cs"}, {"slk", "sk"}, {"tur", "tr"}, {"ell", "el"},
        {"ukr", "uk"}, {"swe", "sv"}, {"nor", "no"}, {"nob", "nb"}, {"dan", "da"}, {"fin", "fi"},
        {"hun", "hu"}, {"nld", "nl"}, {"ron", "ro"}, {"hrv", "hr"}, {"srp", "sr"}, {"slv", "sl"},
        {"bul", "bg"}, {"bel", "be"}, {"lit", "lt"}, {"lav", "lv"}, {"est", "et"}, {"isl", "is"},
        {"cat", "ca"}, {"eus", "eu"}, {"glg", "gl"}, {"gle", "ga"}, {"cym", "cy"}, {"epo", "eo"},
        {"kat", "ka"}, {"hye", "hy"}, {"mkd", "mk"}, {"sqi", "sq"}, {"kaz", "kk"}, {"aze", "az"},
    };
    for (const std::string& code : keyboard.languages) {
        if (const auto found = kTwoLetter.find(code); found != kTwoLetter.end())
            return found->second;
        if (code.size() == 2) return code;
    }
    return keyboard.languages.empty() && keyboard.brief.size() == 2 ? keyboard.brief : "";
}

LanguageText ReadLanguageText(const std::string& language,
                              const std::function<std::string(const std::string& name)>& read) {
    LanguageText text;
    text.language = language;
    if (language.empty()) return text;
    text.words = ReadWordList(read("words-" + language + ".txt"));
    text.phrases = ReadPhrases(read("phrases-" + language + ".txt"));
    text.names = ReadNames(read("names-" + language + ".txt"));
    text.prose = ReadProse(read("prose-" + language + ".txt"));
    return text;
}

}  // namespace courseware
