#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "courseware/Chars.h"
#include "courseware/Course.h"
#include "platform/Keymap.h"

// Readers of the texts a course is made of, over bytes given to them (UTF-8, any line ends).
// They keep what they can read and never fail: a damaged file gives fewer entries.
namespace courseware {

// Words, several to a line, each kept once in the order met; '#' starts a comment.
std::vector<Text> ReadWordList(std::string_view bytes);
// One phrase a line; a line that starts with '#' is a comment.
std::vector<Text> ReadPhrases(std::string_view bytes);
// Given names, all on the first line that is not a comment.
std::vector<Text> ReadNames(std::string_view bytes);
// Paragraphs separated by blank lines, line ends made plain.
Text ReadProse(std::string_view bytes);
// The words of prose, the commonest first, each once and in small letters unless it only ever
// has a capital inside a sentence (a name, a German noun): the words of a language that ships
// prose and no list.
std::vector<Text> WordsOfProse(const Text& prose);

// The two-letter code of a keyboard's first language ("deu" gives "de"), the three-letter code
// of a language that has none ("haw"), or its brief name where the desktop names no language;
// empty when none is known.
std::string LanguageOf(const KeyboardName& keyboard);

// A language's shipped lists, "words-LL.txt", "phrases-LL.txt", "names-LL.txt" and
// "prose-LL.txt", each asked of `read` (empty bytes for a file that is not there). Without a
// word list the words are the prose's.
LanguageText ReadLanguageText(const std::string& language,
                              const std::function<std::string(const std::string& name)>& read);

}  // namespace courseware
