/*
 * Checks the path from a file's bytes to clean lines of text: choosing the encoding, splitting at
 * breaks, cutting and tidying each line, and the message for a failed read. Golden tests run
 * DecodeLines on fixture files and compare with a stored result, while the table tests take the
 * steps one at a time. SplitFileLines is held to what DecodeText, SplitLines and a cut to 55 units
 * give together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/TextFile.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "tests/support/TempDir.h"

namespace {

// Lines between bars, so that a kept or lost trailing space shows.
std::string LinesText(const std::vector<std::u16string>& lines) {
    std::string out;
    for (const auto& line : lines) out += "|" + ToUtf8(line) + "|\n";
    return out;
}

std::string Fixture(const std::string& name) {
    return std::string(OT_DISPLAY_FIXTURES) + "/" + name;
}

class GoldenReaderTest : public testing::TestWithParam<const char*> {};

// Each name needs a pair of fixture files: the .txt is read and decoded, and the .expected holds
// the lines exactly as LinesText writes them, bars and newlines included.
TEST_P(GoldenReaderTest, FileDeliversExpectedLines) {
    const std::string name = GetParam();
    const FileReadResult read = ReadWholeFile(Fixture(name + ".txt"));
    ASSERT_EQ(read.error, FileReadError::None);
    EXPECT_EQ(LinesText(DecodeLines(read.bytes)), ReadFileBytes(Fixture(name + ".expected")));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenReaderTest,
                         testing::Values("crlf-no-bom", "lf-bom", "cr-only-bom",
                                         "blank-lines-first", "no-final-break", "odd-length",
                                         "nul-inside", "empty", "bom-only", "utf8-bom",
                                         "utf8-no-bom", "utf16-cyrillic-no-break",
                                         "utf16-cjk-no-bom", "long-lines-bom"),
                         [](const auto& info) {
                             // GoogleTest wants only letters, digits and underscores in a
                             // parameter's name, so utf8-bom becomes utf8_bom. Two names that
                             // differ only in dash and underscore would collide.
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

TEST(DecodeTextTest, ChoosesEncodingFromBytes) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string text;
    };
    // A byte order mark decides first. Without one, bytes that make clean UTF-16 are read as
    // UTF-16 even when they are valid UTF-8 as well: "abcd" pairs up as 0x6261 0x6463. An odd
    // length, an unpaired surrogate, or a tab or line break byte in a unit's high half rules that
    // out, as in "ab\r\n", whose last unit would be 0x0A0D. In the low half, as in 0x4E0A, the
    // same byte is part of an ordinary character.
    const Case cases[] = {
        {"utf-16 bom skipped", Utf16Le(u"a\u0436"), u"a\u0436"},
        {"utf-16 without bom", Utf16Le(u"a\u0436", false), u"a\u0436"},
        {"odd byte dropped", Utf16Le(u"ab") + "c", u"ab"},
        {"bom only", "\xFF\xFE", u""},
        {"odd byte after bom",
         "\xFF\xFE"
         "a",
         u""},
        {"utf-8 bom skipped", "\xEF\xBB\xBFx\xE2\x80\x94y", u"x\u2014y"},
        {"utf-8 without bom", "\xD0\xB6 \xD0\x96", u"\u0436 \u0416"},
        {"utf-16 bom wins over utf-8 look", "\xFF\xFE\x41\x42", u"\u4241"},
        // Valid UTF-8 with a NUL is still UTF-16: ASCII in UTF-16 is NUL-interleaved.
        {"nul bytes mean utf-16", std::string("A\0B\0", 4), u"AB"},
        // 'ж' alone in UTF-16 is the bytes 36 04: well-formed UTF-8 but a control byte.
        {"cyrillic utf-16 not taken for utf-8", Utf16Le(u"\u0436\u0436", false), u"\u0436\u0436"},
        {"invalid utf-8 read as utf-16", "\xC3\x28", u"\u28C3"},
        // Bytes that are both valid UTF-8 and clean UTF-16 are UTF-16, as the reader's files are.
        {"cjk utf-16 that looks like ascii", "-N-N", u"\u4E2D\u4E2D"},
        {"line break byte as a unit's low byte", Utf16Le(u"\u4E0A\u4E2D", false), u"\u4E0A\u4E2D"},
        {"even ascii line without a break", "abcd", u"\u6261\u6463"},
        {"surrogate pair as utf-16",
         "x\xD8\x80\xDC\x80"
         "A",
         u"\U0002E080\u4180"},
        // What clean UTF-16 cannot be: so these are UTF-8.
        {"odd length", "abc", u"abc"},
        {"crlf puts a break byte high", "ab\r\n", u"ab\r\n"},
        {"lf at an odd offset", "a\nbc", u"a\nbc"},
        {"even length ending in a line break", "ab\ncd\n", u"ab\ncd\n"},
        {"tab at an odd offset", "a\tbc", u"a\tbc"},
        {"unpaired surrogate as utf-16", "a\xD8\xA8z", u"a\u0628z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUtf8(DecodeText(c.bytes)), ToUtf8(c.text)) << c.name;
    }
}

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Decoding line by line must give what decoding the whole text and splitting it gives.
TEST(SplitFileLinesTest, SameAsSplittingTheWholeTextCutTo55) {
    const std::string utf8Bom = "\xEF\xBB\xBF";
    const std::string euro = "\xE2\x82\xAC", emoji = "\xF0\x9F\x98\x80";
    // The lengths straddle the cut, which counts UTF-16 units and not bytes: 55 euro signs take
    // 165 bytes, and of the 30 emoji, at two units each, 27 and a half fit.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"utf-16 long and short lines", Utf16Le(std::u16string(60, u'x') + u"\r\n\n\rab\r\n")},
        {"utf-16 breaks first, nul inside", Utf16Le(std::u16string(u"\n\na\nb\0c\nd\0", 10))},
        {"utf-16 odd length", Utf16Le(u"ab\ncd") + "e"},
        {"utf-16 cut splits a pair", Utf16Le(std::u16string(54, u'x') + u"\U0001F600y")},
        {"utf-8 three-byte units past the cut", utf8Bom + Repeat(euro, 70) + "\n" + euro},
        {"utf-8 pairs past the cut", utf8Bom + Repeat(emoji, 30) + "\r\n"},
        {"utf-8 a pair across the cut", utf8Bom + Repeat(euro, 54) + emoji + "z"},
        {"utf-8 broken sequence at the cut", utf8Bom + std::string(54, 'a') + "\xE2\x82" + "bc"},
        {"utf-8 invalid bytes only", utf8Bom + std::string(300, '\xFF')},
        {"utf-8 nul ends the text", utf8Bom + std::string("a\nb\0c\nd", 7)},
        {"utf-8 without bom", Repeat("x \xE2\x80\x94 y  \n", 9)},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        std::vector<std::u16string> expected = SplitLines(DecodeText(c.bytes));
        for (auto& line : expected)
            if (line.size() > 55) line.resize(55);
        EXPECT_EQ(LinesText(SplitFileLines(c.bytes)), LinesText(expected)) << c.name;
    }
    // The cut can fall inside a surrogate pair: 54 euro signs leave room for one unit, so the line
    // ends in the bare high half 0xD83D. It is compared as units because a lone surrogate has no
    // valid UTF-8 form, and LinesText converts to UTF-8.
    EXPECT_EQ(SplitFileLines(utf8Bom + Repeat(euro, 54) + emoji + "z"),
              std::vector<std::u16string>{std::u16string(54, u'\u20AC') + u"\xD83D"});
}

// A run of \r and \n in whatever mix is one break, so no empty line comes out, wherever the run
// stands. The NUL cases need their explicit lengths 7 and 2: built from the bare literal, the
// string would already stop at the NUL and the test would prove nothing.
TEST(SplitLinesTest, BreaksAndEnd) {
    struct Case {
        const char* name;
        std::u16string text;
        const char* lines;
    };
    const Case cases[] = {
        {"empty", u"", ""},
        {"only breaks", u"\r\n\n\r", ""},
        {"breaks at start skipped", u"\n\r\nab", "|ab|\n"},
        {"run of mixed breaks is one", u"a\r\r\n\n\rb", "|a|\n|b|\n"},
        {"trailing break adds no line", u"a\r\n", "|a|\n"},
        {"spaces are not breaks", u" \n  ", "| |\n|  |\n"},
        {"text ends at first nul", std::u16string(u"a\nb\0c\nd", 7), "|a|\n|b|\n"},
        {"nul first gives nothing", std::u16string(u"\0a", 2), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LinesText(SplitLines(c.text)), c.lines) << c.name;
    }
}

// The order shows with 54 a's, a space and b: the cut to 55 units drops b, then the space now at
// the end comes off, leaving 54. Trimming first would find b at the end, and the cut would leave
// the space.
TEST(CleanLineTest, CutDashAndTrailingSpaceInThatOrder) {
    const std::u16string a54(54, u'a');
    struct Case {
        const char* name;
        std::u16string line;
        std::u16string cleaned;
    };
    const Case cases[] = {
        {"60 units cut to 55", std::u16string(60, u'x'), std::u16string(55, u'x')},
        {"55 units kept whole", std::u16string(55, u'x'), std::u16string(55, u'x')},
        {"space as 55th unit goes after the cut", a54 + u" b", a54},
        {"space past the cut is cut, not trimmed", a54 + u"b  ", a54 + u"b"},
        {"em dash to hyphen", u"x \u2014 y", u"x - y"},
        {"em dash past the cut is gone", a54 + u"b\u2014", a54 + u"b"},
        {"only one trailing space off", u"ab  ", u"ab "},
        {"one space becomes empty", u" ", u""},
        {"leading space kept", u" ab", u" ab"},
        {"empty stays empty", u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUtf8(CleanLine(c.line)), ToUtf8(c.cleaned)) << c.name;
    }
}

TEST(ReadFailureMessageTest, OneTextPerFailure) {
    struct Case {
        FileReadError error;
        std::u16string text;
    };
    const Case cases[] = {
        {FileReadError::CannotOpen, u"error reading file"},
        {FileReadError::SizeTooLarge, u"error get file size"},
        {FileReadError::CannotAllocate, u"error allocate"},
        {FileReadError::ShortRead, u"error reading"},
        {FileReadError::None, u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToUtf8(ReadFailureMessage(c.error)), ToUtf8(c.text)) << int(c.error);
    }
}

}  // namespace
