// Builds the shipped layout folders 0 to 4 with the course generator, from the key rows below
// and the word, phrase, name and prose lists of data/languages. Nothing is read from the system,
// so the shipped folders do not depend on the machine that builds them.
//
//     coursegen [--check] LISTS_FOLDER DATA_FOLDER [LAYOUT...]
//
// With --check nothing is written: the exit status is 1 when a file differs from what would be
// written.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "courseware/Course.h"
#include "courseware/CourseFolder.h"
#include "courseware/LanguageText.h"

namespace {

namespace cw = courseware;

// One shipped folder's keyboard, written as text that KeymapOf turns into keys. A key's place
// follows from its position in the row, so leaving one out moves the keys after it.
struct ShippedLayout {
    // Also a number: main derives the generator's seed from it, and a name that does not start
    // with digits would make std::stoull throw.
    const char* folder;
    const char* description;
    const char* language;
    // Each key is "unshifted shifted" or "unshifted shifted altgr". Row 0 is the number row,
    // row 3 the bottom row.
    std::vector<const char*> rows;
    const char* dead;  // the accents of the keys that only compose
    bool iso;          // the extra key left of the bottom row's first letter
};

// Each layout needs its four rows, since KeymapOf reads rows 0 to 3 without checking. White space
// separates the keys, so a key's characters stand together without a space.
const std::vector<ShippedLayout> kLayouts = {
    {"0",
     "English (Dvorak)",
     "en",
     {"`~ 1! 2@ 3# 4$ 5% 6^ 7& 8* 9( 0) [{ ]}", "'\" ,< .> pP yY fF gG cC rR lL /? =+ \\|",
      "aA oO eE uU iI dD hH tT nN sS -_", ";: qQ jJ kK xX bB mM wW vV zZ"},
     "",
     false},
    {"1",
     "English (US)",
     "en",
     {"`~ 1! 2@ 3# 4$ 5% 6^ 7& 8* 9( 0) -_ =+", "qQ wW eE rR tT yY uU iI oO pP [{ ]} \\|",
      "aA sS dD fF gG hH jJ kK lL ;: '\"", "zZ xX cC vV bB nN mM ,< .> /?"},
     "",
     false},
    {"2",
     "Russian",
     "ru",
     {"ёЁ 1! 2\" 3№ 4; 5% 6: 7? 8* 9( 0) -_ =+", "йЙ цЦ уУ кК еЕ нН гГ шШ щЩ зЗ хХ ъЪ \\/",
      "фФ ыЫ вВ аА пП рР оО лЛ дД жЖ эЭ", "яЯ чЧ сС мМ иИ тТ ьЬ бБ юЮ .,"},
     "",
     false},
    {"3",
     "German",
     "de",
     {"^° 1! 2\"² 3§³ 4$ 5% 6& 7/{ 8([ 9)] 0=} ß?\\ ´`", "qQ@ wW eE€ rR tT zZ uU iI oO pP üÜ +*~",
      "aA sS dD fF gG hH jJ kK lL öÖ äÄ #'", "<>| yY xX cC vV„ bB“ nN mMµ ,; .: -_"},
     "^´`",
     true},
    {"4",
     "French",
     "fr",
     {"²~ &1 é2 \"3# '4{ (5[ -6| è7 _8\\ ç9 à0@ )°] =+}", "aA zZ« eE€ rR tT yY uU iI oO pP ^¨ $£",
      "qQ sS dD fF gG hH jJ kK lL mM ù% *µ", "<> wW xX» cC vV bB nN ,? ;. :/ !§"},
     "^¨",
     true},
};

// `bases` and `results` run in step: the accent on the character at one place in `bases` gives the
// character at the same place in `results`. They need equal numbers of characters, though not of
// bytes.
struct DeadKeyTable {
    const char* accent;
    const char* bases;
    const char* results;
};

// What a dead key makes of the letter typed after it.
const std::vector<DeadKeyTable> kCompose = {
    {"^", "aeiouAEIOU", "âêîôûÂÊÎÔÛ"},
    {"¨", "aeiouyAEIOU", "äëïöüÿÄËÏÖÜ"},
    {"´", "aeiouyAEIOUY", "áéíóúýÁÉÍÓÚÝ"},
    {"`", "aeiouAEIOU", "àèìòùÀÈÌÒÙ"},
};

// Splits each row into keys and a key into its levels, then adds the compositions of the accents
// this layout has as dead keys.
Keymap KeymapOf(const ShippedLayout& layout) {
    Keymap keymap;
    keymap.name.layout = layout.folder;
    keymap.name.description = layout.description;
    const cw::Text dead = cw::FromUtf8(layout.dead);
    for (int row = 0; row < 4; ++row) {
        std::istringstream keys(layout.rows[static_cast<std::size_t>(row)]);
        std::string key;
        int column = 0;
        while (keys >> key) {
            KeymapKey k;
            k.row = row;
            k.column = column;
            // The extra ISO key takes column 0 of the bottom row, so the letters after it count
            // from 1: the German y is R3C1, while the z of the US layout is R3C0.
            k.name = layout.iso && row == 3 && column == 0
                         ? "LSGT"
                         : "R" + std::to_string(row) + "C" + std::to_string(column);
            const cw::Text chars = cw::FromUtf8(key);
            // A character goes to the dead or to the plain levels, at the same index. The German
            // key "^°" thus has a dead ^ at level 0 and a plain ° at level 1; "3§³" fills three
            // plain levels.
            for (std::size_t level = 0; level < chars.size() && level < 3; ++level) {
                const bool isDead = dead.find(chars[level]) != cw::Text::npos;
                (isDead ? k.dead : k.levels)[level] = chars[level];
            }
            keymap.keys.push_back(k);
            ++column;
        }
    }
    for (const DeadKeyTable& table : kCompose) {
        const char32_t accent = cw::FromUtf8(table.accent)[0];
        // An accent the layout cannot type dead composes nothing: French takes the tables of ^ and
        // ¨, and a layout with an empty `dead` takes none.
        if (dead.find(accent) == cw::Text::npos) continue;
        const cw::Text bases = cw::FromUtf8(table.bases);
        const cw::Text results = cw::FromUtf8(table.results);
        for (std::size_t i = 0; i < bases.size(); ++i) {
            keymap.compositions.push_back({accent, bases[i], results[i]});
        }
    }
    return keymap;
}

// Binary mode keeps the bytes as they are, which the comparison under --check needs. A file that
// is not required reads as empty when it cannot be opened.
std::string ReadFile(const std::string& path, bool required) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (required) throw std::runtime_error(path + ": cannot be read");
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Gathers a language's lists by file name, such as words-de.txt for "de". The names list may be
// missing; without one of the others the run stops with an error.
cw::LanguageText LanguageOf(const std::string& lists, const std::string& language) {
    cw::LanguageText text;
    text.language = language;
    text.words = cw::ReadWordList(ReadFile(lists + "/words-" + language + ".txt", true));
    text.phrases = cw::ReadPhrases(ReadFile(lists + "/phrases-" + language + ".txt", true));
    text.names = cw::ReadNames(ReadFile(lists + "/names-" + language + ".txt", false));
    text.prose = cw::ReadProse(ReadFile(lists + "/prose-" + language + ".txt", true));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Recognised as the first argument only; anywhere else the word is taken for a folder or a
    // layout.
    const bool check = !args.empty() && args[0] == "--check";
    if (check) args.erase(args.begin());
    if (args.size() < 2) {
        std::cerr << "usage: coursegen [--check] LISTS_FOLDER DATA_FOLDER [LAYOUT...]\n";
        return 2;
    }
    const std::string lists = args[0];
    const std::string data = args[1];
    const std::vector<std::string> chosen(args.begin() + 2, args.end());
    std::vector<std::string> stale;
    try {
        // Without layouts on the command line all are built; otherwise those whose folder is
        // named.
        for (const ShippedLayout& layout : kLayouts) {
            if (!chosen.empty() &&
                std::find(chosen.begin(), chosen.end(), layout.folder) == chosen.end()) {
                continue;
            }
            const cw::LanguageText text = LanguageOf(lists, layout.language);
            // Fixed by the folder's number, 3000 for layout 3, so that a check hands the generator
            // the same seed as the run that wrote the files.
            const std::uint64_t seed = 1000 * std::stoull(layout.folder);
            cw::CourseFiles files;
            try {
                files = cw::GenerateCourse(KeymapOf(layout), text, seed);
            } catch (const cw::CourseError& e) {
                // Names the layout in the message, since the lists of one language can suit one
                // keyboard and fail on another.
                throw std::runtime_error(std::string("layout ") + layout.folder + ", " + e.what());
            }
            const std::string folder = data + "/" + layout.folder;
            if (check) {
                for (const auto& [name, lines] : files) {
                    // A missing file reads as empty and so differs from any generated file with
                    // content. The loop goes over the generated files, so an extra file in the
                    // folder is not noticed.
                    if (ReadFile(folder + "/" + name, false) != cw::EncodeLines(lines)) {
                        stale.push_back(std::string(layout.folder) + "/" + name);
                    }
                }
            } else {
                cw::WriteCourseFolder(files, folder);
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "coursegen: " << e.what() << "\n";
        // A run that could not finish gives 2, which keeps it apart from the 1 of a finished check
        // that found differences.
        return 2;
    }
    if (!stale.empty()) {
        std::cout << "not what coursegen builds:";
        for (const std::string& s : stale) std::cout << " " << s;
        std::cout << "\n";
        return 1;
    }
    return 0;
}
