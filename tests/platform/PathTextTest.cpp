/*
 * Checks that a path of raw bytes can be kept as UTF-16 text and come back unchanged, with each
 * row tested in both directions against one fixed pair.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/PathText.h"

namespace {

TEST(PathText, EveryPathComesBackAsTheSameBytes) {
    struct Case {
        const char* name;
        std::string path;
        std::u16string stored;
    };
    // Valid UTF-8 is stored decoded. A byte that fits no valid sequence becomes 0xDC00 plus the
    // byte, so E9 becomes DCE9.
    const Case cases[] = {
        {"ASCII", "/home/ann/Images", u"/home/ann/Images"},
        {"UTF-8 is stored as its text", "/home/zo\xC3\xABl/\xE5\x9B\xBE",
         u"/home/zo\u00EBl/\u56FE"},
        {"a character beyond 16 bits", "/\xF0\x9F\x93\xB7/", u"/\U0001F4F7/"},
        {"a Latin-1 byte", "/home/jos\xE9/Images", u"/home/jos\xDCE9/Images"},
        {"a sequence cut short", "/a\xE5\x9B", u"/a\xDCE5\xDC9B"},
        {"an overlong slash", "/\xC0\xAF/", u"/\xDCC0\xDCAF/"},
        {"a surrogate spelt in UTF-8", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
        {"a stray continuation after a character", "\xC3\xAB\xAB", u"\u00EB\xDCAB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathToStoredText(c.path), c.stored);
        EXPECT_EQ(PathFromStoredText(c.stored), c.path);
    }
}

TEST(PathText, ALoneSurrogateOfAnotherValueReadsAsTheReplacementCharacter) {
    // The literals are split because a hex escape would otherwise take the following "b" as
    // another digit.
    EXPECT_EQ(PathFromStoredText(u"a\xD800"
                                 u"b\xDC10"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

}  // namespace
