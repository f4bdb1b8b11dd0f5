#pragma once

#include <string>
#include <string_view>
#include <vector>

// The character classes the course generator needs, for the scripts a keyboard row can hold
// (Latin, Greek, Cyrillic and the letters of other alphabets), and UTF-8 in and out. No locale
// is read: the same text gives the same course on every machine.
namespace courseware {

using Text = std::u32string;

bool IsLetter(char32_t c);  // a letter of an alphabet; µ is one here, ² and ³ are not
bool IsUpper(char32_t c);
bool IsLower(char32_t c);
// The other case of a letter, or the character itself where it has none. `ToUpper` gives 0 for
// a letter whose capital is not one character (ß).
char32_t ToUpper(char32_t c);
char32_t ToLower(char32_t c);
// Digits in the wide sense, the superscripts among them.
bool IsDigit(char32_t c);
bool IsLetterOrDigit(char32_t c);
bool IsSpace(char32_t c);

// A word of letters only: µ counts as one, as in words of units.
bool IsWord(const Text& text);
// True for a text with no letter and no digit: such a line is nothing to type.
bool OnlySigns(const Text& text);

// The words of a text, as the spaces between them part them.
std::vector<Text> SplitWords(const Text& text);

// Invalid UTF-8 becomes U+FFFD.
Text FromUtf8(std::string_view bytes);
std::string ToUtf8(const Text& text);

}  // namespace courseware
