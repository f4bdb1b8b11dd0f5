/*
 * Pins the exact text of the drill lines built from a key and the two characters before it, and
 * how edge spaces are cut, through tables of cases.
 */
#include <gtest/gtest.h>

#include "engine/CorrectingLines.h"
#include "tests/engine/ViewFixture.h"

namespace {

TEST(CorrectingLinesTest, PairAndTripleLines) {
    // For t, h, e the pair "he" comes eight times and the triple "the" five times. A space at the
    // edge is cut, so " f" eight times starts with f. A doubled letter is dropped from the triple:
    // e, e, f gives "ef" five times.
    const struct {
        std::u16string secondPrevious, previous, symbol, pair, triple;
    } cases[] = {
        {u"", u"t", u"h", u"thththththththth", u"ththththth"},
        {u"o", u" ", u"f", u"f f f f f f f f", u"o fo fo fo fo f"},
        {u"t", u"h", u"e", u"hehehehehehehehe", u"thethethethethe"},
        {u"e", u"e", u"f", u"efefefefefefefef", u"efefefefef"},
        {u"a", u"l", u"l", u"llllllllllllllll", u"alalalalal"},
        {u" ", u" ", u" ", u"            ", u"      "},
    };
    for (const auto& c : cases) {
        const CCombination target{100, c.secondPrevious, c.previous, c.symbol, StateError};
        SCOPED_TRACE(Printable(c.secondPrevious + c.previous + c.symbol));
        EXPECT_EQ(MakePairLine(target), c.pair);
        EXPECT_EQ(MakeTripleLine(target), c.triple);
    }
}

TEST(CorrectingLinesTest, TrimEdgeSpacesTakesOneSpaceFromEachEnd) {
    const struct {
        std::u16string text, trimmed;
    } cases[] = {
        {u"", u""}, {u" ", u""}, {u"  ", u""}, {u"   ", u" "}, {u" ab  ", u"ab "}, {u"ab", u"ab"},
    };
    for (const auto& c : cases) {
        std::u16string text = c.text;
        TrimEdgeSpaces(text);
        EXPECT_EQ(text, c.trimmed) << Printable(c.text);
    }
}

}  // namespace
