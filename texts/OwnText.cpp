/*
 * Decides what kind of text a file holds, has the matching reader turn it into paragraphs and
 * hands those to the caller's sink. The size is checked first, then the kind. A book is opened as
 * an archive and ReadEpub is given the sink, while the other kinds are decoded to UTF-16 and
 * passed on in one batch. The overload without a sink runs the other one and gathers what it hands
 * over.
 */
#include "texts/OwnText.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "platform/Text.h"
#include "platform/Translation.h"
#include "texts/EpubReader.h"
#include "texts/Readers.h"
#include "texts/TextDecoding.h"

namespace {

// A dot before the last slash belongs to a folder: "my.books/readme" has no ending, while
// "Notes.v2.MD" has ".md".
std::string LowerEnding(std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    std::string ending(fileName.substr(dot));
    for (char& c : ending)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return ending;
}

bool LooksLikeHtml(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' ||
                               text[i] == u'\r' || text[i] == 0xFEFF))
        ++i;
    // Fourteen units are enough: the longer of the two beginnings, "<!doctype html", has that
    // length.
    std::u16string start;
    for (std::size_t k = i; k < text.size() && start.size() < 14; ++k)
        start.push_back(text[k] >= u'A' && text[k] <= u'Z' ? char16_t(text[k] + 32) : text[k]);
    return start.starts_with(u"<!doctype html") || start.starts_with(u"<html");
}

}  // namespace

TextKind KindOf(std::string_view fileName, std::string_view bytes) {
    // The ZIP signature goes before the name, so a book called "novel.txt" is still opened as an
    // archive.
    if (bytes.starts_with("PK\x03\x04")) return TextKind::Epub;
    const std::string ending = LowerEnding(fileName);
    if (ending == ".md" || ending == ".markdown") return TextKind::Markdown;
    if (ending == ".html" || ending == ".htm" || ending == ".xhtml") return TextKind::Html;
    return TextKind::Plain;
}

TextReadResult ReadOwnText(std::string_view fileName, std::string_view bytes,
                           ArchiveOpener openArchive) {
    std::vector<std::u16string> paragraphs;
    TextReadResult result =
        ReadOwnText(fileName, bytes, openArchive, [&](std::vector<std::u16string>&& more) {
            if (paragraphs.empty())
                paragraphs = std::move(more);
            else
                std::ranges::move(more, std::back_inserter(paragraphs));
        });
    // After an error the paragraphs gathered so far are dropped, as ParagraphSink asks.
    if (result.error.empty()) result.text.paragraphs = std::move(paragraphs);
    return result;
}

TextReadResult ReadOwnText(std::string_view fileName, std::string_view bytes,
                           ArchiveOpener openArchive, const ParagraphSink& sink) {
    const std::u16string name = FromUtf8(std::filesystem::path(fileName).filename().string());
    const std::u16string stem = FromUtf8(std::filesystem::path(fileName).stem().string());
    TextReadResult result;
    if (bytes.size() > kMaxTextBytes) {
        result.error = FillIn(
            Translated("OwnText", OT_TR("OwnText", "%1 is larger than 64 MiB: it is not opened.")),
            {name});
        return result;
    }
    TextKind kind = KindOf(fileName, bytes);
    if (kind == TextKind::Epub) {
        ArchiveError error = ArchiveError::None;
        // Without an opener the book counts as one that can't be read; the value left in `error`
        // is not looked at.
        std::unique_ptr<Archive> archive = openArchive ? openArchive(bytes, error) : nullptr;
        if (!archive) {
            result.error = FillIn(
                Translated("OwnText",
                           OT_TR("OwnText", "%1 is damaged: it could not be read as a book.")),
                {name});
            return result;
        }
        result = ReadEpub(*archive, name, sink);
    } else {
        auto decoded = DecodeOwnTextBytes(bytes);
        if (!decoded) {
            result.error = FillIn(
                Translated(
                    "OwnText",
                    OT_TR("OwnText", "%1 is not a text: it holds bytes that no text holds.")),
                {name});
            return result;
        }
        // Only a file taken as plain is looked into, so a ".md" file that starts with "<html"
        // stays Markdown.
        if (kind == TextKind::Plain && LooksLikeHtml(decoded->text)) kind = TextKind::Html;
        if (kind == TextKind::Html) {
            result.text = HtmlText(decoded->text);
        } else {
            result.text.paragraphs = kind == TextKind::Markdown ? MarkdownParagraphs(decoded->text)
                                                                : PlainParagraphs(decoded->text);
        }
        if (result.text.paragraphs.empty())
            result.error = FillIn(
                Translated("OwnText", OT_TR("OwnText", "%1 holds no text to type.")), {name});
        else
            sink(std::move(result.text.paragraphs));
        // A moved-from vector may still hold something; clearing it keeps the promise that only
        // the title and any error come back.
        result.text.paragraphs.clear();
    }
    // Plain and Markdown texts bring no title, so they get the file's stem: "notes.v2.txt" becomes
    // "notes.v2". A failed read gets none here.
    if (result.error.empty() && result.text.title.empty()) result.text.title = stem;
    return result;
}
