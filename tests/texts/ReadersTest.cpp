/*
 * Checks the readers that turn plain text, Markdown and HTML into paragraphs, and ReadOwnText,
 * which picks one of them by the kind of the input. Tables of short inputs call a reader directly
 * and compare its paragraphs joined by "|". Two larger fixtures go through ReadOwnText and are
 * compared with .expected files beside them. The rest covers how the kind is chosen and the
 * messages for inputs that give no text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/Text.h"
#include "platform/archive/ZipArchive.h"
#include "texts/OwnText.h"
#include "texts/Readers.h"

namespace {

// Opened as binary so that line endings arrive unchanged. A file that cannot be opened gives an
// empty string and no failure here; the comparison shows it, since a dump begins with "title: "
// and is never empty.
std::string FixtureBytes(const std::string& name) {
    std::ifstream in(std::string(OT_TEXTS_FIXTURES) + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// "title: ..." and then one paragraph a line.
std::string Dump(const OwnText& text) {
    // Every line ends in a newline, the last one too, so an .expected file must end in one as
    // well.
    std::string out = "title: " + ToUtf8(text.title) + "\n";
    for (const auto& paragraph : text.paragraphs) out += ToUtf8(paragraph) + "\n";
    return out;
}

std::string Joined(const std::vector<std::u16string>& paragraphs) {
    std::string out;
    for (const auto& p : paragraphs) out += (out.empty() ? "" : "|") + ToUtf8(p);
    return out;
}

TEST(OwnTextReaders, FixturesReadAsTheirGoldenFiles) {
    for (const char* name : {"markup.md", "page.html"}) {
        SCOPED_TRACE(name);
        // Neither fixture is an archive, so no opener is needed and nullptr will do.
        const TextReadResult read = ReadOwnText(name, FixtureBytes(name), nullptr);
        EXPECT_EQ(ToUtf8(read.error), "");
        EXPECT_EQ(Dump(read.text), FixtureBytes(std::string(name) + ".expected"));
    }
}

// CR LF, LF and a lone CR each end a line. In the second row the leading blank lines give no
// paragraph, "  lead" and "\tand tab" are trimmed and joined by one space, and the line that holds
// only a space still splits.
TEST(OwnTextReaders, PlainTextJoinsWrappedLinesAndSplitsAtBlankLines) {
    const struct {
        const char16_t* text;
        const char* paragraphs;
    } cases[] = {
        {u"one\ntwo\n\nthree", "one two|three"},
        {u"\r\n\r\n  lead\r\n\tand tab\r\n \r\nlast  ", "lead and tab|last"},
        {u"cr\ronly\r\rline", "cr only|line"},
        {u"   \n\n", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Joined(PlainParagraphs(c.text)), c.paragraphs) << ToUtf8(c.text);
    }
}

// Marks that do not form markup stay as typed: the bracket that is never closed, the single tilde,
// a # with no space after it, and seven of them, one more than a heading may have. The line of
// dashes is dropped but still parts "text" from "more".
TEST(OwnTextReaders, MarkdownInlineMarkupIsLeftOut) {
    const struct {
        const char16_t* text;
        const char* paragraphs;
    } cases[] = {
        {u"**bold** and *it*alic", "bold and italic"},
        {u"> quoted\nnot quoted", "quoted|not quoted"},
        {u"a [b [c]](d) e", "a b c e"},
        {u"``code with ` tick``", "code with ` tick"},
        {u"an [unclosed link", "an [unclosed link"},
        {u"<https://example.org> is kept", "https://example.org is kept"},
        {u"~~struck~~ and a ~ alone", "struck and a ~ alone"},
        {u"#hashtag is no heading", "#hashtag is no heading"},
        {u"####### seven is no heading", "####### seven is no heading"},
        {u"text\n---\nmore", "text|more"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Joined(MarkdownParagraphs(c.text)), c.paragraphs) << ToUtf8(c.text);
    }
}

TEST(OwnTextReaders, DeeplyNestedLinksAreReadWithoutDeepCalls) {
    const std::size_t depth = 200000;
    // A reader that called itself for each bracket would go 200000 calls deep and could run out of
    // stack. Only the survival of the x is checked, not what becomes of the brackets.
    const std::u16string nested = std::u16string(depth, u'[') + u"x" + std::u16string(depth, u']');
    const std::vector<std::u16string> paragraphs = MarkdownParagraphs(nested);
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_NE(paragraphs[0].find(u'x'), std::u16string::npos);
}

// An inline tag adds no space, so "in" and "side" stay one word, while a paragraph tag splits.
// Zero, a number past U+10FFFF and a surrogate are no characters, and each becomes U+FFFD, the
// bytes EF BF BD.
TEST(OwnTextReaders, HtmlKeepsWordsWholeAndLeavesOutWhatIsNotRead) {
    const struct {
        const char16_t* html;
        const char* paragraphs;
    } cases[] = {
        {u"<p>in<em>side</em> a word</p>", "inside a word"},
        {u"<p>one</p><p>two</p>", "one|two"},
        {u"<head><title>t</title><body><p>no end of head</p>", "no end of head"},
        {u"<svg><text>drawn</text></svg><p>read</p>", "read"},
        {u"<p title=\"a > b\">quoted &gt; in attribute</p>", "quoted > in attribute"},
        {u"<p>&#0; &#x110000; &#xD800;</p>", "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD"},
        {u"<p>unclosed <b", "unclosed"},
        {u"<![CDATA[raw <b>text</b>]]>", "raw <b>text</b>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Joined(HtmlText(c.html).paragraphs), c.paragraphs) << ToUtf8(c.html);
    }
}

// The zip signature wins over the .txt ending, the case of an ending does not matter, and the dot
// in the folder name dir.d is not taken for one.
TEST(OwnTextReaders, KindFollowsTheBytesThenTheName) {
    EXPECT_EQ(KindOf("book.txt", "PK\x03\x04rest"), TextKind::Epub);
    EXPECT_EQ(KindOf("notes.MD", "# x"), TextKind::Markdown);
    EXPECT_EQ(KindOf("page.htm", "x"), TextKind::Html);
    EXPECT_EQ(KindOf("dir.d/readme", "x"), TextKind::Plain);
    // A saved page without its ending is still read as HTML.
    const TextReadResult read = ReadOwnText("saved", "<!DOCTYPE html><p>x</p>", nullptr);
    // The page has no title of its own, so the name it was opened under is used.
    EXPECT_EQ(Dump(read.text), "title: saved\nx\n");
}

// The blank.md row is not empty, but blank lines and a rule leave no paragraph. The huge.txt row
// is one byte over the limit.
TEST(OwnTextReaders, UnreadableInputsGiveAMessageAndNoText) {
    const struct {
        const char* name;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty.txt", "", "empty.txt holds no text to type."},
        {"blank.md", "\n  \n---\n", "blank.md holds no text to type."},
        {"photo.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10),
         "photo.jpg is not a text: it holds bytes that no text holds."},
        {"book.epub", "PK\x03\x04 not really",
         "book.epub is damaged: it could not be read as a book."},
        {"huge.txt", std::string(kMaxTextBytes + 1, 'a'),
         "huge.txt is larger than 64 MiB: it is not opened."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TextReadResult read = ReadOwnText(c.name, c.bytes, OpenZipArchive);
        EXPECT_EQ(ToUtf8(read.error), c.error);
        EXPECT_TRUE(read.text.paragraphs.empty());
    }
}

}  // namespace
