#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "courseware/Course.h"
#include "platform/Keymap.h"

// The one way in for building the course of a keyboard the desktop describes, at run time:
// a keymap and a language in, a layout folder's files out. The words come from the language's
// shipped lists and the dictionaries installed for it, the speed tests from its shipped prose
// (or sentences of its words); the folder is written whole to a temporary folder beside it
// and renamed into place, so a crash never leaves half a course.
namespace courseware {

struct CourseSources {
    std::filesystem::path shippedTexts;          // words-LL.txt, phrases-, names-, prose-
    std::filesystem::path share = "/usr/share";  // hunspell/ and dict/ under it
};

// The language's texts: the shipped lists, then the installed dictionaries' words that are not
// in them (all of a language that ships none).
LanguageText GatherLanguageText(const std::string& language, const CourseSources& sources);

// The installed dictionary files whose words GatherLanguageText takes for `language`: its
// hunspell .dic files under share/hunspell (each with its .aff beside it), then its word list
// under share/dict, read only where the hunspell files give no words.
std::vector<std::filesystem::path> InstalledDictionaries(const std::string& language,
                                                         const std::filesystem::path& share);

// The locale whose compose table says what a keyboard's dead keys make for `language`.
std::string ComposeLocale(const std::string& language);

// Builds the course and writes it to `folder`. Throws CourseError when the keyboard cannot be
// taught (right to left, meant for an input method, or a key no line can practise), and
// std::filesystem::filesystem_error when the folder cannot be written; the old folder then
// stays as it was.
void BuildKeyboardCourse(const Keymap& keymap, const LanguageText& text,
                         const std::filesystem::path& folder);

}  // namespace courseware
