#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Archive.h"

// A learner's own text as its reader found it: a title and its paragraphs, each one piece of
// running text without line breaks. Nothing here is made typeable yet (Typeable.h does that),
// so the counts of what changed can be told.

struct OwnText {
    std::u16string title;
    std::vector<std::u16string> paragraphs;
};

enum class TextKind { Plain, Markdown, Html, Epub };

struct TextReadResult {
    OwnText text;
    // Empty when the text was read; otherwise the learner's message in the interface language.
    std::u16string error;
};

// The largest file the trainer opens as a text, and the most an archive may unpack to: a long
// novel is a few MiB either way.
constexpr std::size_t kMaxTextBytes = 64u << 20;

// The kind a file is read as: an archive by its first bytes, otherwise by its name's ending
// (".md", ".markdown"; ".html", ".htm", ".xhtml"), and HTML also when it starts as HTML does.
TextKind KindOf(std::string_view fileName, std::string_view bytes);

// Takes a text's paragraphs as they are read, in reading order: a book's a chapter at a time,
// so that its caller can make them lines before the next chapter is read. When the read ends
// with an error, what was handed over is to be dropped.
using ParagraphSink = std::function<void(std::vector<std::u16string>&& paragraphs)>;

// Any of the kinds, from its bytes; `fileName` names the kind and, without a title inside, the
// title (its stem). Archives are opened with `openArchive`. The paragraphs go to `sink`, and
// the result holds only the title and any error.
TextReadResult ReadOwnText(std::string_view fileName, std::string_view bytes,
                           ArchiveOpener openArchive, const ParagraphSink& sink);
// The same with the paragraphs kept in the result.
TextReadResult ReadOwnText(std::string_view fileName, std::string_view bytes,
                           ArchiveOpener openArchive);
