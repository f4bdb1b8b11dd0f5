// Any bytes as an installed dictionary: the first byte picks a hunspell .dic in UTF-8, one in a
// legacy encoding decoded through iconv, a .aff's encoding line, or a word list of
// /usr/share/dict. Every word kept must be
// one a lesson can use, each once, the shorter ones first.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "courseware/Dictionary.h"
#include "tests/fuzz/FuzzSupport.h"

namespace cw = courseware;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<cw::Text> words;
    switch (data[0] % 4) {
        case 0:
            words = cw::ReadHunspellWords(bytes, "UTF-8");
            break;
        case 1: {
            static const char* const kLegacy[] = {"ISO8859-1", "ISO8859-2", "KOI8-R",
                                                  "microsoft-cp1251", "ISO8859-7"};
            words = cw::ReadHunspellWords(bytes, kLegacy[(data[0] / 4) % std::size(kLegacy)]);
            break;
        }
        case 2: {
            const std::string encoding = cw::HunspellEncoding(bytes);
            Check(encoding.find_first_of(" \t\r\n\v\f") == std::string::npos,
                  "the encoding holds a space or a break");
            words = cw::ReadHunspellWords(bytes, encoding);
            break;
        }
        default:
            words = cw::ReadWordListFile(bytes);
            break;
    }
    std::set<cw::Text> seen;
    std::size_t length = 0;
    for (const cw::Text& w : words) {
        Check(!w.empty() && cw::IsLetter(w.front()) && cw::IsLetter(w.back()),
              "a word does not start and end with a letter");
        for (const char32_t c : w) {
            Check(cw::IsLetter(c) || c == U'\'' || c == U'-', "a word holds a sign");
        }
        Check(seen.insert(w).second, "a word is kept twice");
        Check(w.size() >= length, "a longer word comes before a shorter one");
        length = w.size();
    }
    return 0;
}
