/*
 * Checks how the lines of a key file become rows of keys. A line of exactly "=" closes the row
 * gathered so far, and another line is one key. The table hands lines straight to BuildKeyRows,
 * while the last test starts from UTF-16 bytes and goes through DecodeLines first. RowsText
 * flattens the result so that a case compares as one string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/KeyCap.h"
#include "display/TextFile.h"
#include "platform/Text.h"
#include "tests/support/TempDir.h"

namespace {

// Rows as "[1/! q/Q/@] []": a key is unshifted/shifted, then /AltGr where it has one and
// /Shift+AltGr where it has that; an absent character shows as nothing.
std::string RowsText(const KeyRows& rows) {
    std::string out;
    for (const auto& row : rows) {
        if (!out.empty()) out += " ";
        out += "[";
        for (std::size_t j = 0; j < row.size(); ++j) {
            if (j) out += " ";
            out += ToUtf8(row[j].unshifted) + "/" + ToUtf8(row[j].shifted);
            if (!row[j].altGr.empty()) out += "/" + ToUtf8(row[j].altGr);
            if (!row[j].altGrShifted.empty()) out += "/" + ToUtf8(row[j].altGrShifted);
        }
        out += "]";
    }
    return out;
}

TEST(BuildKeyRowsTest, Grammar) {
    struct Case {
        const char* name;
        std::vector<std::u16string> lines;
        const char* rows;
    };
    // A key's characters sit at positions 0, 2, 4 and 6 of its line and what lies between is
    // skipped, so "a-A" gives a/A and "ab" gives a alone. The longer "a A b extra" gets no fourth
    // character although it has an e at position 6.
    const Case cases[] = {
        {"row of two", {u"1 !", u"q Q", u"="}, "[1/! q/Q]"},
        {"an AltGr character fifth", {u"q Q @", u"e E \u20ac", u"="}, "[q/Q/@ e/E/\u20ac]"},
        {"characters after the fifth ignored", {u"a A b extra", u"="}, "[a/A/b]"},
        {"Shift with AltGr seventh on a line of seven",
         {u"z Z \u017c \u017b", u"="},
         "[z/Z/\u017c/\u017b]"},
        {"a four character line has no AltGr", {u"a A ", u"="}, "[a/A]"},
        {"two equals make an empty row", {u"a A", u"=", u"=", u"b B", u"="}, "[a/A] [] [b/B]"},
        {"equals first is an empty row", {u"=", u"a A", u"="}, "[] [a/A]"},
        {"space before equals is a key", {u" =", u"="}, "[ /]"},
        {"equals with more is a key", {u"==", u"=x", u"="}, "[=/ =/]"},
        {"keys after last equals dropped", {u"a A", u"=", u"b B", u"c C"}, "[a/A]"},
        {"no equals gives no rows", {u"a A", u"b B"}, ""},
        {"no lines gives no rows", {}, ""},
        {"one character line", {u"a", u"="}, "[a/]"},
        {"two character line", {u"ab", u"="}, "[a/]"},
        {"empty line is an empty key", {u"", u"="}, "[/]"},
        {"separator need not be a space", {u"a-A", u"="}, "[a/A]"},
        {"cyrillic pair", {u"\u0436 \u0416", u"="}, "[\u0436/\u0416]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RowsText(BuildKeyRows(c.lines)), c.rows) << c.name;
    }
}

// "= " only ends a row once cleaned, so the reader and the grammar are checked together.
TEST(BuildKeyRowsTest, FromKeysFileWithCleaning) {
    // The blank lines must go in DecodeLines, since BuildKeyRows alone would make an empty key "/"
    // of each. z Z is dropped because no "=" follows it.
    const std::string bytes = Utf16Le(u"\r\n1 !\r\nq Q\r\n= \r\n\r\na A \r\n=\r\nz Z\r\n");
    EXPECT_EQ(RowsText(BuildKeyRows(DecodeLines(bytes))), "[1/! q/Q] [a/A]");
}

}  // namespace
