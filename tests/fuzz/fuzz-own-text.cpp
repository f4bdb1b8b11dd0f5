// Any bytes as a learner's own text, read as plain text, Markdown or HTML (the first byte picks
// the file name's ending), then made typeable on a keyboard of printable ASCII. A text is read
// or refused with a message, never both; its paragraphs are running text, and its lines keep
// to the exercise line's limit and hold only what the keyboard types.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/FuzzSupport.h"
#include "texts/OwnText.h"
#include "texts/Typeable.h"

namespace {

bool Ascii(char32_t c) {
    return c >= 0x21 && c <= 0x7E;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const char* const names[] = {"own.txt", "own.md", "own.html", "own"};
    const char* name = names[data[0] % 4];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const TextReadResult read = ReadOwnText(name, bytes, nullptr);
    Check(read.error.empty() != read.text.paragraphs.empty(), "read and refused at once");
    for (const std::u16string& paragraph : read.text.paragraphs) {
        Check(!paragraph.empty(), "an empty paragraph");
        Check(paragraph.front() != u' ' && paragraph.back() != u' ', "a space at an edge");
        Check(paragraph.find_first_of(u"\r\n\t") == std::u16string::npos, "a break or tab");
        Check(paragraph.find(u"  ") == std::u16string::npos, "two spaces in a row");
    }
    const TypeableText text = MakeTypeable(read.text.paragraphs, Ascii);
    for (const std::u16string& line : text.lines) {
        Check(!line.empty() && line.size() <= kTextLineLimit, "a line empty or too long");
        Check(line.front() != u' ' && line.back() != u' ', "a line with a space at an edge");
        for (char16_t c : line) Check(c == u' ' || Ascii(c), "an untypeable character");
    }
    return 0;
}
