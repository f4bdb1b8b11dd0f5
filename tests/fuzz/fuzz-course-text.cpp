// Any bytes as a language's shipped lists: read as words, phrases, names and prose (and the
// prose's words where no word list is read), then made into the course of a US keyboard. The course
// is built or refused with a CourseError, never anything else, and every line it holds is 1 to 55
// characters its lesson can type.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "courseware/Course.h"
#include "courseware/LanguageText.h"
#include "tests/fuzz/FuzzSupport.h"

namespace cw = courseware;

namespace {

Keymap UsKeyboard() {
    const char* rows[] = {"`~ 1! 2@ 3# 4$ 5% 6^ 7& 8* 9( 0) -_ =+",
                          "qQ wW eE rR tT yY uU iI oO pP [{ ]} \\|",
                          "aA sS dD fF gG hH jJ kK lL ;: '\"", "zZ xX cC vV bB nN mM ,< .> /?"};
    Keymap keymap;
    keymap.name.layout = "us";
    for (int row = 0; row < 4; ++row) {
        std::istringstream keys(rows[row]);
        std::string key;
        int column = 0;
        while (keys >> key) {
            KeymapKey k;
            k.row = row;
            k.column = column++;
            k.levels[0] = static_cast<unsigned char>(key[0]);
            k.levels[1] = static_cast<unsigned char>(key[1]);
            keymap.keys.push_back(k);
        }
    }
    return keymap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Keymap keymap = UsKeyboard();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    cw::LanguageText text;
    text.language = "en";
    text.words = cw::ReadWordList(bytes);
    text.phrases = cw::ReadPhrases(bytes);
    text.names = cw::ReadNames(bytes);
    text.prose = cw::ReadProse(bytes);
    for (const cw::Text& w : text.words) {
        for (const char32_t c : w) Check(!cw::IsSpace(c) && c != U'#', "a word holds a space or #");
    }
    for (const cw::Text& p : text.phrases) {
        Check(!p.empty() && p[0] != U'#', "a phrase is empty or a comment");
        for (const char32_t c : p) Check(c != U'\r' && c != U'\n', "a phrase holds a break");
    }
    Check(text.prose.find(U'\r') == cw::Text::npos, "the prose holds a CR");
    // A language without a word list practises its prose's words.
    const std::vector<cw::Text> proseWords = cw::WordsOfProse(text.prose);
    for (const cw::Text& w : proseWords) {
        Check(!w.empty() && cw::IsLetter(w.front()) && cw::IsLetter(w.back()),
              "a word of the prose does not begin and end with a letter");
        for (const char32_t c : w) {
            Check(!cw::IsSpace(c) && !cw::IsDigit(c), "a word of the prose holds a space or digit");
        }
    }
    if (text.words.empty()) text.words = proseWords;
    cw::CourseFiles files;
    try {
        files = cw::GenerateCourse(keymap, text, 1);
    } catch (const cw::CourseError&) {
        return 0;
    }
    for (const auto& [name, lines] : files) {
        if (name == "Keys.txt") continue;
        const int lesson = name == "test.txt" ? 20 : std::stoi(name.substr(6));
        const std::vector<char32_t> keys = cw::TypeableInLesson(keymap, lesson);
        for (const cw::Text& line : lines) {
            Check(!line.empty() && line.size() <= cw::kMaxLine, "a line is empty or too long");
            for (const char32_t c : line) {
                Check(std::binary_search(keys.begin(), keys.end(), c),
                      "a line has a key not taught");
            }
        }
    }
    return 0;
}
