/*
 * Turns decoded plain text, Markdown or HTML into paragraphs without line breaks. The three
 * readers decide where a paragraph ends and feed a ParagraphBuilder of their own, which joins the
 * pieces and collapses white space. Markdown goes line by line: block marks are taken off first,
 * then InlineText resolves the marks within the line. HTML comes as a stream of tokens, whose text
 * is kept or dropped by the element around it.
 */
#include "texts/Readers.h"

#include <algorithm>
#include <set>
#include <utility>

#include "texts/Markup.h"

namespace {

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Any unit from 0x80 up counts as part of a word: accented letters and both halves of a surrogate
// pair, but also curly quotes and dashes. InlineText judges the marks beside them by this.
bool IsWordChar(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
           c >= 0x80;
}

// Collects running text into paragraphs, collapsing white space.
class ParagraphBuilder {
public:
    // White space is only noted here and written when another character follows, so a paragraph
    // neither starts nor ends with a space and a run becomes one. The note outlives the call: "a "
    // then "b" gives "a b", while "wo" then "rd" gives "word".
    void Add(std::u16string_view text) {
        for (char16_t c : text) {
            if (IsSpace(c)) {
                pendingSpace_ = !current_.empty();
            } else {
                if (pendingSpace_) current_.push_back(u' ');
                pendingSpace_ = false;
                current_.push_back(c);
            }
        }
    }
    void Space() { pendingSpace_ = !current_.empty(); }
    // Does nothing when no text is waiting, so readers may call it at any boundary without making
    // empty paragraphs.
    void End() {
        if (!current_.empty()) paragraphs_.push_back(std::move(current_));
        current_.clear();
        pendingSpace_ = false;
    }
    std::vector<std::u16string> Take() {
        End();
        return std::move(paragraphs_);
    }

private:
    std::vector<std::u16string> paragraphs_;
    std::u16string current_;
    bool pendingSpace_ = false;
};

// "\n", "\r" and "\r\n" each end one line. The loop runs one past the last unit to add the final
// line, so "a\r\nb" gives "a" and "b", and an empty text one empty line. The views point into
// `text`, which must outlive them.
std::vector<std::u16string_view> Lines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u'\n' || text[i] == u'\r') {
            lines.push_back(text.substr(start, i - start));
            if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    return lines;
}

std::u16string_view TrimmedView(std::u16string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool IsBlank(std::u16string_view line) {
    return TrimmedView(line).empty();
}

// "---", "***", "___" (with spaces between allowed), or "===" under a heading.
bool IsRule(std::u16string_view line, char16_t mark, std::size_t least) {
    std::size_t n = 0;
    for (char16_t c : TrimmedView(line)) {
        if (c == mark)
            ++n;
        else if (c != u' ')
            return false;
    }
    return n >= least;
}

// How far a code span, a link or an autolink may reach: further, its marks are taken as text,
// so that a line of unclosed marks costs no more than its length times this.
constexpr std::size_t kInlineReach = 2000;

std::size_t FindNear(std::u16string_view line, char16_t c, std::size_t from) {
    return line.substr(0, std::min(line.size(), from + kInlineReach)).find(c, from);
}

// The text of a Markdown line's inline markup.
std::u16string InlineText(std::u16string_view line) {
    std::u16string out;
    // Filled when a link opens, emptied when reading gets to its "]". For "[a](b) c" it holds 2
    // and 6: "a" is written, then reading jumps from 2 to 6. The innermost link is on top, as its
    // "]" comes first.
    std::vector<std::pair<std::size_t, std::size_t>> targets;  // a link's "]", and what follows
    std::size_t i = 0;
    while (i < line.size()) {
        if (!targets.empty() && i == targets.back().first) {
            i = targets.back().second;
            targets.pop_back();
            continue;
        }
        const char16_t c = line[i];
        // Only a mark can be escaped: "\*" gives "*", while the backslash of "C:\new" stays.
        if (c == u'\\' && i + 1 < line.size() && !IsWordChar(line[i + 1]) &&
            !IsSpace(line[i + 1])) {
            out.push_back(line[i + 1]);
            i += 2;
        } else if (c == u'`') {
            std::size_t ticks = 0;
            while (i + ticks < line.size() && line[i + ticks] == u'`') ++ticks;
            // The close is looked for with as many ticks as opened the span, so two ticks can
            // enclose a single one. With no close in reach the ticks are text.
            const std::u16string fence(ticks, u'`');
            const std::size_t close =
                line.substr(0, i + ticks + kInlineReach).find(fence, i + ticks);
            if (close == std::u16string_view::npos) {
                out.append(fence);
                i += ticks;
            } else {
                out.append(TrimmedView(line.substr(i + ticks, close - i - ticks)));
                i = close + ticks;
            }
        } else if (c == u'[' || (c == u'!' && i + 1 < line.size() && line[i + 1] == u'[')) {
            // [text](target), [text][ref], ![alt](source): the text or alt stays, read on in
            // this loop; the target is skipped when its "]" is reached.
            const std::size_t open = c == u'!' ? i + 1 : i;
            // Inner brackets are counted, so in "[a [b] c](d)" the second "]" closes the link.
            // With none in reach `close` ends at `stop`.
            std::size_t close = open + 1;
            const std::size_t stop = std::min(line.size(), open + kInlineReach);
            for (int depth = 1; close < stop; ++close) {
                if (line[close] == u'[') ++depth;
                if (line[close] == u']' && --depth == 0) break;
            }
            // Where reading goes on after the link. Zero stands for a "(" without its ")", which
            // makes the whole no link; a real position is at least 2.
            std::size_t after = close + 1;
            if (close < stop && after < line.size() && line[after] == u'(') {
                const std::size_t end = FindNear(line, u')', after);
                after = end == std::u16string_view::npos ? 0 : end + 1;
            } else if (close < stop && after < line.size() && line[after] == u'[') {
                const std::size_t end = FindNear(line, u']', after);
                after = end == std::u16string_view::npos ? after : end + 1;
            }
            if (close >= stop || after == 0) {
                // Of "![" only the "!" is written here; the "[" gets its own try on the next turn.
                out.push_back(c);
                ++i;
                continue;
            }
            targets.emplace_back(close, after);
            i = open + 1;
        } else if (c == u'<') {
            const std::size_t end = FindNear(line, u'>', i);
            const std::u16string_view inside = end == std::u16string_view::npos
                                                   ? std::u16string_view()
                                                   : line.substr(i + 1, end - i - 1);
            if (inside.starts_with(u"http://") || inside.starts_with(u"https://") ||
                inside.starts_with(u"mailto:")) {
                out.append(inside);
                i = end + 1;
            } else if (!inside.empty() && (IsWordChar(inside[0]) || inside[0] == u'/')) {
                i = end + 1;  // inline HTML
            } else {
                out.push_back(c);
                ++i;
            }
        } else if (c == u'*' || c == u'_' || c == u'~') {
            std::size_t run = 0;
            while (i + run < line.size() && line[i + run] == c) ++run;
            // A run is judged by its neighbours alone, without pairing it: "_" is dropped at a
            // word's edge, where just one side is a word character, and "*" where at least one is.
            const bool before = i > 0 && IsWordChar(line[i - 1]);
            const bool after = i + run < line.size() && IsWordChar(line[i + run]);
            // Marks between spaces are the text's own ("2 * 3"), and so are underscores inside
            // a word ("snake_case"); a single "~" is text.
            const bool markup =
                (c == u'_' ? before != after : before || after) && (c != u'~' || run >= 2);
            if (!markup) out.append(line.substr(i, run));
            i += run;
        } else {
            out.push_back(c);
            ++i;
        }
    }
    // Done last, so a mark written as a reference is text: "&#42;" gives a "*" that no longer
    // counts as emphasis.
    return DecodeCharacterReferences(out);
}

// The list marker or quote marks at a line's start; whether a list item starts there, and
// whether the line is quoted.
std::u16string_view StripBlockMarks(std::u16string_view line, bool& startsBlock, bool& quoted) {
    // For "> > - item" both quote marks and the dash go, leaving "item" with both flags set. A
    // marker needs a space after it, so "-5" and "3.14" stay whole.
    startsBlock = false;
    quoted = false;
    std::u16string_view s = TrimmedView(line);
    while (s.starts_with(u">")) {
        s = TrimmedView(s.substr(1));
        quoted = true;
    }
    if (s.size() >= 2 && (s[0] == u'-' || s[0] == u'*' || s[0] == u'+') && s[1] == u' ') {
        startsBlock = true;
        return TrimmedView(s.substr(2));
    }
    std::size_t digits = 0;
    while (digits < s.size() && digits < 9 && s[digits] >= u'0' && s[digits] <= u'9') ++digits;
    if (digits > 0 && digits + 1 < s.size() && (s[digits] == u'.' || s[digits] == u')') &&
        s[digits + 1] == u' ') {
        startsBlock = true;
        return TrimmedView(s.substr(digits + 2));
    }
    return s;
}

bool IsReferenceDefinition(std::u16string_view line) {
    const std::u16string_view s = TrimmedView(line);
    if (!s.starts_with(u"[")) return false;
    const std::size_t close = s.find(u"]:");
    return close != std::u16string_view::npos && close > 1;
}

}  // namespace

// Lines next to each other are one wrapped paragraph, joined by a space; blank lines part them:
// "a", "b", "", "c" gives "a b" and "c".
std::vector<std::u16string> PlainParagraphs(std::u16string_view text) {
    ParagraphBuilder builder;
    for (std::u16string_view line : Lines(text)) {
        if (IsBlank(line)) {
            builder.End();
        } else {
            builder.Space();
            builder.Add(line);
        }
    }
    return builder.Take();
}

std::vector<std::u16string> MarkdownParagraphs(std::u16string_view text) {
    ParagraphBuilder builder;
    const std::vector<std::u16string_view> lines = Lines(text);
    // The opening run of a code block, empty outside one. A shorter run inside is code, so a block
    // opened with four ticks can show three.
    std::u16string fence;
    bool inParagraph = false;
    bool inQuote = false;
    for (const std::u16string_view line : lines) {
        const std::u16string_view trimmed = TrimmedView(line);
        if (!fence.empty()) {
            if (trimmed.starts_with(fence)) {
                fence.clear();
            } else {
                // A code line is a paragraph of its own and its marks are not read, though the
                // builder drops its indent.
                builder.Add(line);
                builder.End();
            }
            continue;
        }
        if (trimmed.starts_with(u"```") || trimmed.starts_with(u"~~~")) {
            builder.End();
            std::size_t run = 0;
            while (run < trimmed.size() && trimmed[run] == trimmed[0]) ++run;
            fence = std::u16string(trimmed.substr(0, run));
            inParagraph = false;
            continue;
        }
        if (IsBlank(line)) {
            builder.End();
            inParagraph = false;
            continue;
        }
        // A line of "=" or "-" under a paragraph's line makes that a heading: the marks go.
        if (inParagraph && (IsRule(line, u'=', 1) || IsRule(line, u'-', 1))) {
            builder.End();
            inParagraph = false;
            continue;
        }
        // Tested before the list markers: "* * *" would otherwise be an item with the text "* *".
        if (IsRule(line, u'-', 3) || IsRule(line, u'*', 3) || IsRule(line, u'_', 3) ||
            IsReferenceDefinition(line)) {
            builder.End();
            inParagraph = false;
            continue;
        }
        if (trimmed.starts_with(u"#")) {
            std::size_t level = 0;
            while (level < trimmed.size() && trimmed[level] == u'#') ++level;
            // Seven marks or a missing space, as in "#tag", make no heading: the line falls
            // through as text. In "## Title ##" the closing marks go too, leaving "Title".
            if (level <= 6 && (level == trimmed.size() || trimmed[level] == u' ')) {
                std::u16string_view heading = TrimmedView(trimmed.substr(level));
                while (heading.ends_with(u"#")) heading.remove_suffix(1);
                builder.End();
                builder.Add(InlineText(TrimmedView(heading)));
                builder.End();
                inParagraph = false;
                continue;
            }
        }
        bool startsBlock = false;
        bool quoted = false;
        const std::u16string_view content = StripBlockMarks(line, startsBlock, quoted);
        // A list item, or the start or end of a quote, may not join the line before. Other lines
        // carry the paragraph on, so "- a", "b", "- c" gives "a b" and "c".
        if (startsBlock || quoted != inQuote) builder.End();
        inQuote = quoted;
        builder.Space();
        builder.Add(InlineText(content));
        inParagraph = true;
    }
    return builder.Take();
}

OwnText HtmlText(std::u16string_view markup) {
    static const std::set<std::u16string_view> skipped = {
        u"head", u"script", u"style", u"noscript", u"template", u"svg", u"math", u"object"};
    static const std::set<std::u16string_view> blocks = {
        u"address", u"article", u"aside", u"blockquote", u"body",       u"br",     u"caption",
        u"dd",      u"div",     u"dl",    u"dt",         u"figcaption", u"figure", u"footer",
        u"h1",      u"h2",      u"h3",    u"h4",         u"h5",         u"h6",     u"header",
        u"hr",      u"html",    u"li",    u"main",       u"nav",        u"ol",     u"p",
        u"pre",     u"section", u"table", u"td",         u"th",         u"tr",     u"ul"};
    OwnText result;
    ParagraphBuilder builder;
    std::u16string skipping;  // the element whose content is left out, while inside it
    // How many elements named `skipping` are open: for an svg inside an svg it goes 1, 2, 1, 0.
    // Counting keeps the inner end tag from ending the skip too early.
    int skipDepth = 0;
    bool inTitle = false;
    std::u16string title;
    ForEachMarkupToken(markup, [&](MarkupToken&& token) {
        if (token.kind == MarkupToken::Text) {
            if (inTitle)
                title += token.text;
            else if (skipDepth == 0)
                builder.Add(token.text);
            return;
        }
        // Handled before the skipping, as a title sits inside the head, which is left out. A
        // self-closing title must not set the flag, or the text after it would go to the title.
        if (token.name == u"title") {
            inTitle = token.kind == MarkupToken::Start && !token.selfClosing;
            return;
        }
        // A head whose end tag was left out ends where the body starts, as browsers read it.
        if (skipDepth > 0 && skipping == u"head" && token.name == u"body") skipDepth = 0;
        if (skipDepth > 0) {
            if (token.name == skipping && !token.selfClosing)
                skipDepth += token.kind == MarkupToken::Start ? 1 : -1;
            return;
        }
        // A self-closing element has no end tag to wait for; skipping it would drop the text that
        // follows.
        if (token.kind == MarkupToken::Start && !token.selfClosing && skipped.count(token.name)) {
            skipping = token.name;
            skipDepth = 1;
            return;
        }
        // Inline elements (em, span, a) may sit inside a word: they add no space.
        if (blocks.count(token.name)) builder.End();
    });
    // The builder makes one line of a title broken over several. When nothing but white space is
    // left, the title stays empty and ReadOwnText puts the file's stem there.
    ParagraphBuilder titleBuilder;
    titleBuilder.Add(title);
    std::vector<std::u16string> titleLines = titleBuilder.Take();
    if (!titleLines.empty()) result.title = titleLines.front();
    result.paragraphs = builder.Take();
    return result;
}
