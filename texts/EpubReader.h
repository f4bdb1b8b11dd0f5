#pragma once

#include <string>
#include <string_view>

#include "platform/Archive.h"
#include "texts/OwnText.h"

// An EPUB 2 or 3 book: its package named by META-INF/container.xml, the title of its metadata
// and the text of its spine's documents in reading order (those marked linear="no", such as
// notes reached by links, are left out). A book locked against copying, one with a name that
// climbs out of the archive, or one that would unpack to more than kMaxTextBytes is refused
// with a message; `name` is the file's name in it. Each document is unpacked, made text and
// released before the next; its paragraphs go to `sink` in reading order, and only those that
// come before their turn (the archive stores them in another order) wait in memory.
TextReadResult ReadEpub(Archive& archive, std::u16string_view name, const ParagraphSink& sink);
