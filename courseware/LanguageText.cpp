/*
 * Turns the raw bytes of a language's text files into a LanguageText, and picks the language code
 * those files are named by. LanguageOf maps a keyboard to the code; ReadLanguageText then asks its
 * callback for four files and hands each to its own reader. The readers share one line splitter,
 * so line ends and a byte order mark are dealt with in one place. Where the word list comes out
 * empty, the words are counted out of the prose instead, which is why the prose is read first.
 */
#include "courseware/LanguageText.h"

#include <algorithm>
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
            // The pair "\r\n" is one line end; without the skip it would add an empty line, which
            // the prose would take for a paragraph break.
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
        } else if (!(i == 0 && c == 0xFEFF)) {
            line.push_back(c);
        }
    }
    // A last line without a line end still counts, while a closing line end adds no empty line.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The entries of a list: the text before a '#', on lines that do not start with one.
std::vector<Text> Entries(std::string_view bytes) {
    std::vector<Text> entries;
    for (const Text& line : Lines(bytes)) {
        if (!line.empty() && line[0] == U'#') continue;
        // Without a '#', find gives npos and substr keeps the whole line. "Haus # house" is kept
        // as "Haus " with its space, so callers split the entry into words.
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
            // The set only spots repeats; the vector keeps the order of first appearance, which
            // ranks the words.
            if (seen.insert(w).second) words.push_back(std::move(w));
        }
    }
    return words;
}

std::vector<Text> ReadPhrases(std::string_view bytes) {
    std::vector<Text> phrases;
    // Goes over the lines rather than the entries, so a '#' later in a phrase stays part of it.
    for (const Text& line : Lines(bytes)) {
        if (!line.empty() && line[0] != U'#') phrases.push_back(line);
    }
    return phrases;
}

std::vector<Text> ReadNames(std::string_view bytes) {
    const std::vector<Text> entries = Entries(bytes);
    // Names are taken from the first entry alone, all on one line; later entries are not used.
    return entries.empty() ? std::vector<Text>{} : SplitWords(entries[0]);
}

// Ranks the words of a text by how often they occur and decides for each whether it keeps its
// capital. Spellings that differ only in the first letter's case are counted together: "Der"
// opening a sentence and "der" inside one make "der" with a count of 2.
std::vector<Text> WordsOfProse(const Text& prose) {
    struct Seen {
        std::size_t count = 0;
        std::size_t first = 0;
        bool lower = false;          // met in small letters
        bool capitalInside = false;  // met with a capital inside a sentence: a name or a noun
    };
    std::map<Text, Seen> seen;  // by the word in small letters
    std::vector<Text> order;
    bool sentenceStart = true;
    const std::string bytes = ToUtf8(prose);
    for (const Text& line : Lines(bytes)) {
        if (line.empty()) sentenceStart = true;
        for (const Text& token : SplitWords(line)) {
            std::size_t a = 0;
            std::size_t b = token.size();
            while (a < b && !IsLetter(token[a])) ++a;
            while (b > a && !IsLetter(token[b - 1])) --b;
            const Text word = token.substr(a, b - a);
            const bool startsHere = sentenceStart;
            // Looks only at what follows the last letter, so the full stop in `Haus."` is found
            // behind the word. It is set before the filters below, so that "USA." still ends its
            // sentence although the word itself is dropped.
            sentenceStart = token.find_first_of(U".!?…\u0589", b) != Text::npos;
            // Digits are looked for in the whole token, not the trimmed word, or "H2" would pass
            // as "H".
            bool good = !word.empty() && std::none_of(token.begin(), token.end(), IsDigit);
            std::size_t capitals = 0;
            for (std::size_t i = 0; good && i < word.size(); ++i) {
                const char32_t c = word[i];
                // An apostrophe or hyphen counts only between two letters: "l'eau" passes, "a--b"
                // does not.
                const bool joiner = (c == U'\'' || c == U'-') && i > 0 && i + 1 < word.size() &&
                                    IsLetter(word[i - 1]) && IsLetter(word[i + 1]);
                good = IsLetter(c) || joiner;
                if (IsUpper(c)) ++capitals;
            }
            // Abbreviations and words in capitals are not words to practise.
            if (!good || capitals > 1 || (capitals == 1 && !IsUpper(word[0]))) continue;
            Text small = word;
            small[0] = ToLower(small[0]);
            auto [it, fresh] = seen.try_emplace(small);
            if (fresh) {
                it->second.first = order.size();
                order.push_back(small);
            }
            ++it->second.count;
            if (capitals == 0) it->second.lower = true;
            if (capitals == 1 && !startsHere) it->second.capitalInside = true;
        }
    }
    std::vector<std::pair<const Text*, const Seen*>> ranked;
    // Pointers are enough here, as neither `order` nor `seen` changes any more.
    for (const Text& w : order) ranked.emplace_back(&w, &seen.at(w));
    // Stable, so words met equally often stay in the order the text first used them.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) {
        return x.second->count > y.second->count;
    });
    std::vector<Text> words;
    for (const auto& [small, info] : ranked) {
        // A word met only at the head of a sentence is an ordinary one, as the lists keep it.
        if (!info->lower && info->capitalInside) {
            Text capital = *small;
            // A result of 0 from ToUpper leaves the letter as it is.
            capital[0] = ToUpper(capital[0]) != 0 ? ToUpper(capital[0]) : capital[0];
            words.push_back(capital);
        } else {
            words.push_back(*small);
        }
    }
    return words;
}

// Every line ends in a single '\n' afterwards, the last one too, and empty lines stay as the
// breaks between paragraphs.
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
        {"ukr", "uk"}, {"swe", "sv"}, {"nor", "nb"}, {"nob", "nb"}, {"dan", "da"}, {"fin", "fi"},
        {"hun", "hu"}, {"nld", "nl"}, {"ron", "ro"}, {"hrv", "hr"}, {"srp", "sr"}, {"slv", "sl"},
        {"bul", "bg"}, {"bel", "be"}, {"lit", "lt"}, {"lav", "lv"}, {"est", "et"}, {"isl", "is"},
        {"cat", "ca"}, {"eus", "eu"}, {"glg", "gl"}, {"gle", "ga"}, {"cym", "cy"}, {"epo", "eo"},
        {"kat", "ka"}, {"hye", "hy"}, {"mkd", "mk"}, {"sqi", "sq"}, {"kaz", "kk"}, {"aze", "az"},
        {"bam", "bm"}, {"bos", "bs"}, {"ewe", "ee"}, {"fao", "fo"}, {"fil", "tl"}, {"tgl", "tl"},
        {"gla", "gd"}, {"hau", "ha"}, {"ibo", "ig"}, {"ind", "id"}, {"jav", "jv"}, {"kir", "ky"},
        {"kur", "ku"}, {"mlt", "mt"}, {"mon", "mn"}, {"mri", "mi"}, {"nno", "nn"}, {"oci", "oc"},
        {"oss", "os"}, {"sme", "se"}, {"swa", "sw"}, {"tat", "tt"}, {"tgk", "tg"}, {"tsn", "tn"},
        {"tuk", "tk"}, {"uzb", "uz"}, {"vie", "vi"}, {"wol", "wo"}, {"yor", "yo"}, {"ful", "ff"},
    };
    // The first code that is in the table or already has two letters wins. A three-letter code not
    // in the table is passed over for now, so "ast" followed by "spa" gives "es".
    for (const std::string& code : keyboard.languages) {
        if (const auto found = kTwoLetter.find(code); found != kTwoLetter.end())
            return found->second;
        if (code.size() == 2) return code;
    }
    // A language without a two-letter code has its texts under its three-letter one.
    for (const std::string& code : keyboard.languages) {
        if (code.size() == 3) return code;
    }
    // The brief name stands in only for a keyboard that lists no languages at all. The empty
    // result means no language is known, and ReadLanguageText then reads nothing.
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
    // Has to follow the prose, its only source; with no prose either, the list stays empty.
    if (text.words.empty()) text.words = WordsOfProse(text.prose);
    return text;
}

}  // namespace courseware
