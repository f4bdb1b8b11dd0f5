#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "courseware/Chars.h"
#include "platform/Keymap.h"

// The course of one keyboard: Keys.txt, the twenty lessons and the prose of the speed tests, built
// from the keyboard's rows and a language's words, phrases, names and prose. The same input gives
// the same bytes on every machine. It reads and writes nothing itself (CourseFolder does).
//
// How the course is laid out:
// - Lessons come in pairs, a sequential one and the measured one after it, and each pair is a
//   stage. Stages 1 to 4 teach the rows without Shift (home, top, bottom, number row), stages 5 to
//   8 the same rows with Shift, stage 9 the AltGr characters (where the keyboard has any) and stage
//   10 goes over every sign once more.
// - A row's stage practises every key of that row, punctuation included, in both lessons of the
//   pair; a lesson never uses a key before its stage. A dead key is not typed on its own: the
//   letters it composes become typeable once the dead key and the letter have been taught.
// - The first lesson opens with the home position, and its second line (the first one a first
//   start shows) drills the keys under the index fingers.
// - Every capital of a Shift stage's row appears at least three times in each of its lessons.
// - test.txt is the prose, wrapped so that each speed test of the catalogue starts on a line that
//   is one whole sentence. Sentences the keyboard cannot type are left out; where too little is
//   left, the speed tests are sentences built of the language's words, one to a line.
namespace courseware {

// The longest line the engine shows.
inline constexpr std::size_t kMaxLine = 55;

// What a language gives the course. `language` is its two-letter code ("de"): a few of the rules
// (French spacing, the numbers and units of the number row) depend on it.
struct LanguageText {
    std::string language;
    std::vector<Text> words;    // the commonest first, each once
    std::vector<Text> phrases;  // short sentences for the lessons
    std::vector<Text> names;    // given names, for the capitals
    Text prose;                 // paragraphs separated by blank lines
};

// A finished course: file name ("Keys.txt", "lesson1.txt", "test.txt") to its lines.
using CourseFiles = std::map<std::string, std::vector<Text>>;

// Every line typeable and within the limit, or a CourseError saying which key or line could not
// be taught. `seed` makes the choices of one keyboard: the shipped folder N uses 1000 * N.
CourseFiles GenerateCourse(const Keymap& keymap, const LanguageText& text, std::uint64_t seed);

// The seed of a keyboard the desktop describes, from its name: the same course each time.
std::uint64_t SeedOf(const KeyboardName& name);

// The characters lesson `lesson` (1 to 20) may use, space included; 21 is the speed tests'.
std::vector<char32_t> TypeableInLesson(const Keymap& keymap, int lesson);

struct CourseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace courseware
