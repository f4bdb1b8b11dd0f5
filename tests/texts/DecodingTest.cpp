/*
 * Feeds byte strings to DecodeOwnTextBytes and checks the text and encoding that come out, or that
 * the bytes are refused. One table holds the inputs, and the loop after it runs each row under its
 * own trace name. Decoded text is compared as UTF-8 through ToUtf8. UTF-16 inputs are built byte
 * by byte, so they do not depend on the byte order of the machine.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Text.h"
#include "texts/TextDecoding.h"

namespace {

struct Case {
    const char* name;
    // A std::string because some rows hold zero bytes: the PNG row passes its length, 16, or the
    // literal would end at its first zero.
    std::string bytes;
    const char* text;  // UTF-8; nullptr: not a text
    TextEncoding encoding;
};

// Code units are written as they stand, surrogates included, so a row can hold an unpaired one.
// U+0434 becomes 34 04 in little endian and 04 34 in big endian.
std::string Utf16(std::u16string_view text, bool big, bool bom) {
    std::string out;
    if (bom) out += big ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t c : text) {
        const char hi = char(c >> 8), lo = char(c & 0xFF);
        out += big ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

TEST(OwnTextDecoding, EncodingsAreRecognisedAndNonTextRefused) {
    const Case cases[] = {
        {"utf8 without bom", "caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D\n",
         "caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D\n", TextEncoding::Utf8},
        {"utf8 with bom", "\xEF\xBB\xBFhi\r\n", "hi\r\n", TextEncoding::Utf8},
        {"utf16 le with bom", Utf16(u"h\u00E9\n\u0434\U0001F600", false, true),
         "h\xC3\xA9\n\xD0\xB4\xF0\x9F\x98\x80", TextEncoding::Utf16Le},
        {"utf16 be with bom", Utf16(u"hi there", true, true), "hi there", TextEncoding::Utf16Be},
        {"utf16 le without bom", Utf16(u"plain words\n", false, false), "plain words\n",
         TextEncoding::Utf16Le},
        {"utf16 be without bom", Utf16(u"plain words\n", true, false), "plain words\n",
         TextEncoding::Utf16Be},
        {"utf16 le cyrillic without bom", Utf16(u"\u0434\u0430 \u043D\u0435\u0442", false, false),
         "\xD0\xB4\xD0\xB0 \xD0\xBD\xD0\xB5\xD1\x82", TextEncoding::Utf16Le},
        {"latin-1", "caf\xE9 na\xEFve",
         "caf\xC3\xA9 na\xC3\xAF"
         "ve",
         TextEncoding::Latin1},
        {"windows-1252 quotes in latin-1", "\x93quoted\x94 \x96 end\x85",
         "\xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\x93 end\xE2\x80\xA6", TextEncoding::Latin1},
        {"png header", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), nullptr,
         TextEncoding::Utf8},
        {"elf with odd length",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0",
                     9),
         nullptr, TextEncoding::Utf8},
        {"control byte in utf8", "line\x1B[0m", nullptr, TextEncoding::Utf8},
        {"utf16 with an unpaired surrogate",
         Utf16(u"a\xD800"
               "b",
               false, true),
         nullptr, TextEncoding::Utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto decoded = DecodeOwnTextBytes(c.bytes);
        if (c.text == nullptr) {
            EXPECT_FALSE(decoded.has_value());
            // A refused row has no encoding to compare; the Utf8 in it only fills the field.
            continue;
        }
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(ToUtf8(decoded->text), c.text);
        EXPECT_EQ(decoded->encoding, c.encoding);
    }
}

}  // namespace
