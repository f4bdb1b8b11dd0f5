// The data delivered beside the program, read with the program's own rules: every layout's
// keyboard, the lesson files of the catalogue, the documentation and the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "course/Account.h"
#include "display/KeyCap.h"
#include "display/Keyboard.h"
#include "display/TextFile.h"
#include "platform/Text.h"
#include "shell/WindowRect.h"

namespace fs = std::filesystem;

namespace {

// Both folders come from macros that must be defined when this file is compiled. Most checks read
// the source folder; the copy is then compared with it byte for byte.
const fs::path kSource = OT_DATA_SOURCE;
const fs::path kCopy = OT_DATA_COPY;

// Binary mode keeps CR LF and the byte order mark as they are on disk. A file that cannot be
// opened gives an empty string, the same as an empty file, so callers check existence, size or
// content themselves.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string Utf8(char16_t c) {
    return ToUtf8(std::u16string(1, c));
}

// "" when the bytes are UTF-16 LE with a byte order mark and every line ends in CR LF.
std::string EncodingFault(const std::string& bytes) {
    // The size is tested first, so the two bytes may be read. The literals are plain char like the
    // string's elements, which makes the comparison work whether char is signed or not.
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return "no UTF-16 LE BOM";
    if (bytes.size() % 2 != 0) return "odd length";
    std::u16string text;
    // Starts behind the byte order mark and puts the low byte first: 44 04 becomes 0x0444. The
    // casts to an unsigned byte stop a value of 0x80 or more from being sign-extended into the
    // high half.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += char16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8);
    // Each CR must be followed by LF and each LF preceded by CR. A CR straight after an LF starts
    // an empty line, so that pair is reported as a blank line. The positions count UTF-16 units
    // after the byte order mark.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            return "CR without LF at unit " + std::to_string(i);
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return "LF without CR at unit " + std::to_string(i);
        if (text[i] == u'\n' && i + 1 < text.size() && text[i + 1] == u'\r')
            return "blank line at unit " + std::to_string(i);
    }
    // Also catches a file that holds nothing but the byte order mark, since its text has no units
    // at all.
    if (text.size() < 2 || text.substr(text.size() - 2) != u"\r\n")
        return "last line without CR LF";
    return "";
}

// The raw lines, split at CR LF only: the program's reader skips blank lines and cuts long
// ones, so the data is checked before that can hide anything.
std::vector<std::u16string> RawLines(const std::string& bytes) {
    const std::u16string text = DecodeText(bytes);
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    // Text that ends in CR LF gives no extra empty line: for "ab" and CR LF the search ends at 2,
    // the next start is 4, and that is the size. An empty line in the middle is kept as an empty
    // string, so the tests can report it.
    while (start < text.size()) {
        std::size_t end = text.find(u"\r\n", start);
        // A last line without CR LF is still delivered. The next start then lies beyond the size,
        // which ends the loop.
        if (end == std::u16string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// One keyboard layout as the tests expect it. The folder is its directory under the data root, and
// the name becomes the suffix of the generated test names, so it must be unique and made of
// letters, digits or underscores.
struct Layout {
    const char* folder;
    const char* name;
    // Keys per row in the order of Keys.txt: number, top, home and bottom row. The other tables
    // here index the rows in the same order.
    std::vector<std::size_t> rowLengths;
    // Keys that only compose with the next letter; never typed on their own.
    std::u16string dead;
    // Capitals no word begins with: practised by the drills of the sequential lesson only.
    std::u16string drilledOnly;
};
// 47 keys in this shape and 48 in the next one, which has one key fewer in the top row and one
// more in each of the two rows below it.
const std::vector<std::size_t> kAnsiRows = {13, 13, 11, 10};
const std::vector<std::size_t> kIsoRows = {13, 12, 12, 11};
const Layout kLayouts[] = {
    {"0", "Dvorak", kAnsiRows, u"", u""},     {"1", "Standard", kAnsiRows, u"", u""},
    {"2", "Russian", kAnsiRows, u"", u"ЫЪЬ"}, {"3", "German", kIsoRows, u"^´`", u""},
    {"4", "French", kIsoRows, u"^¨", u""},
};
// GoogleTest finds this function through the type of its argument and uses it to print the
// parameter. Without it, a failure would show the bytes of the struct.
void PrintTo(const Layout& layout, std::ostream* out) {
    *out << "layout " << layout.folder;
}

// What a dead key followed by a letter types.
const std::map<char16_t, std::pair<std::u16string, std::u16string>> kCompose = {
    {u'^', {u"aeiouAEIOU", u"âêîôûÂÊÎÔÛ"}},
    {u'¨', {u"aeiouyAEIOU", u"äëïöüÿÄËÏÖÜ"}},
    {u'´', {u"aeiouyAEIOUY", u"áéíóúýÁÉÍÓÚÝ"}},
    {u'`', {u"aeiouAEIOU", u"àèìòùÀÈÌÒÙ"}},
};

// The characters a key line of Keys.txt offers with AltGr: its fifth character, which the
// program's reader ignores.
std::u16string AltGrKeys(const std::vector<std::u16string>& rawLines) {
    // Only a line of the form "x X y" has five characters, and the third symbol sits at index 4.
    // Lines such as "x X" and "=" add nothing.
    std::u16string keys;
    for (const auto& line : rawLines)
        if (line.size() == 5) keys += line[4];
    return keys;
}

// The capitals of the layouts' alphabets: Latin with its accented letters, and Cyrillic.
bool IsCapital(char16_t c) {
    // 0xD7 is the multiplication sign, which lies in the middle of the accented capitals. 0x401 is
    // the Cyrillic capital Ё, which lies outside the block from 0x410 to 0x42F.
    return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
           (c >= 0x410 && c <= 0x42F) || c == 0x401;
}

// A line with no letter and no digit: nothing to read in prose, at most a drill of signs. The
// C library's UTF-8 locale classifies every letter of the layouts.
bool OnlySigns(const std::u16string& line) {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    return std::none_of(line.begin(), line.end(),
                        [](char16_t c) { return iswalnum_l(wint_t(c), utf8) != 0; });
}

// Rows are taught home, top, bottom, number row: lessons 1-8 without Shift, two lessons a row,
// then lessons 9-16 the same rows with Shift, 17-18 the AltGr characters, and 19-20 all of it.
const int kRowOrder[] = {2, 1, 3, 0};

// The keys lesson `lesson`'s stage teaches: what both lessons of the pair must practise.
std::u16string StageKeys(const KeyRows& rows, const std::u16string& altGr, const Layout& layout,
                         int lesson) {
    // Two lessons share a stage: 1 and 2 give 1, 17 and 18 give 9. Lessons 19 and 20 give 10,
    // which matches neither branch, so they return no keys of their own.
    const int stage = (lesson + 1) / 2;
    std::u16string keys;
    if (stage <= 8) {
        // Stages 1 to 4 and 5 to 8 walk the same row order, first unshifted and then shifted.
        // Lesson 11 is stage 6, so (6 - 1) % 4 picks entry 1 of the order, the top row, and its
        // shifted characters.
        for (const CKeyCap& key : rows.at(std::size_t(kRowOrder[(stage - 1) % 4]))) {
            const char16_t c = (stage <= 4 ? key.unshifted : key.shifted).at(0);
            // A dead key types nothing by itself, so no lesson can be asked to contain it. Its
            // composed letters are added by IntroducedKeys instead.
            if (layout.dead.find(c) == std::u16string::npos) keys += c;
        }
    } else if (stage == 9) {
        keys = altGr;
    }
    return keys;
}

std::set<char16_t> IntroducedKeys(const KeyRows& rows, const std::u16string& altGr,
                                  const Layout& layout, int lesson) {
    // Collects what a lesson may contain: space from the start, then the keys of each stage up to
    // and including its own. The composed letters come last because they depend on which base
    // letters are already in the set.
    std::set<char16_t> keys = {u' '};
    for (int l = 1; l <= lesson; ++l)
        for (char16_t c : StageKeys(rows, altGr, layout, l)) keys.insert(c);
    // A dead key is taught with its row; once it is, it composes the letters taught so far.
    const int stage = (lesson + 1) / 2;
    // Here i is the place in the teaching order, not the row number. The row's unshifted keys are
    // taught at stage i + 1 and its shifted keys at stage i + 5, so a dead key is skipped while
    // the stage is at most i + 4 * level. An unshifted dead key in the number row has i = 3 and
    // starts to compose at stage 4, which is lesson 7.
    for (int i = 0; i < 4; ++i) {
        for (const CKeyCap& key : rows.at(std::size_t(kRowOrder[i]))) {
            for (int level = 0; level < 2; ++level) {
                const char16_t c = (level ? key.shifted : key.unshifted).at(0);
                const auto compose = kCompose.find(c);
                if (layout.dead.find(c) == std::u16string::npos || compose == kCompose.end() ||
                    stage <= i + 4 * level)
                    continue;
                // The two strings are parallel: the base at one index gives the composed letter at
                // the same index, as "e" with the circumflex gives "ê". Both must therefore keep
                // equal length and order when a letter is added.
                const auto& [bases, made] = compose->second;
                // The composed letter is allowed only if its base letter has been taught, so a
                // capital such as "Ê" waits for the lesson that brings "E".
                for (std::size_t b = 0; b < bases.size(); ++b)
                    if (keys.count(bases[b])) keys.insert(made[b]);
            }
        }
    }
    return keys;
}

// Fixture for the tests that run once per layout. Its helpers read the files afresh on each call
// and keep nothing, so no test depends on what another has read.
class LayoutData : public ::testing::TestWithParam<Layout> {
protected:
    fs::path Folder() const { return kSource / GetParam().folder; }

    // Uses the program's own line reader and row builder, so the tests see the same keys as the
    // program does. The AltGr characters need the raw lines instead, because they are lost on this
    // way.
    KeyRows ReadRows() const { return BuildKeyRows(DecodeLines(ReadBytes(Folder() / "Keys.txt"))); }
    std::u16string ReadAltGr() const {
        return AltGrKeys(RawLines(ReadBytes(Folder() / "Keys.txt")));
    }
    std::set<char16_t> Introduced(int lesson) const {
        return IntroducedKeys(ReadRows(), ReadAltGr(), GetParam(), lesson);
    }
    std::vector<std::u16string> Lesson(int lesson) const {
        return RawLines(ReadBytes(Folder() / ("lesson" + std::to_string(lesson) + ".txt")));
    }

    // The catalogue's lesson files of this layout: stem, kind of its entries.
    static std::map<std::u16string, int> CatalogueStems() {
        // Keyed by stem, so the twenty speed tests, which share the stem "test", fall together
        // into one entry beside the twenty lessons.
        std::map<std::u16string, int> stems;
        const CAccount account(u"data test");
        for (const CLevel& level : account.levels) stems[level.fileStem] = level.kind;
        return stems;
    }
};

TEST_P(LayoutData, KeysFileHasFourFullRowsOfWellFormedKeys) {
    const std::string bytes = ReadBytes(Folder() / "Keys.txt");
    // An assertion, because splitting and decoding the lines below means little if the encoding is
    // already wrong.
    ASSERT_EQ(EncodingFault(bytes), "") << GetParam().folder << "/Keys.txt";

    const auto lines = RawLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u16string& line = lines[i];
        // The length is tested first, so each index that follows exists. Characters 3 and 4 are
        // looked at only in a line of five.
        const bool key = (line.size() == 3 || line.size() == 5) && line[0] != u' ' &&
                         line[1] == u' ' && line[2] != u' ' &&
                         (line.size() == 3 || (line[3] == u' ' && line[4] != u' '));
        EXPECT_TRUE(line == u"=" || key)
            << GetParam().folder << "/Keys.txt line " << i + 1 << ": \"" << ToUtf8(line)
            << "\" is neither \"=\" nor \"x X\" nor \"x X y\"";
    }
    // Must stop here when the file has no lines, since the last line of an empty list may not be
    // read.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), u"=") << "keys after the last \"=\" would be dropped";

    const KeyRows rows = ReadRows();
    std::vector<std::size_t> lengths;
    for (const auto& row : rows) lengths.push_back(row.size());
    // Comparing the whole list checks the number of rows and the length of each row at once.
    EXPECT_EQ(lengths, GetParam().rowLengths) << GetParam().folder;

    std::set<char16_t> seen;
    // Puts the AltGr, unshifted and shifted characters into one string, so a character that occurs
    // twice is found whichever levels it is on.
    std::u16string all = ReadAltGr();
    for (const auto& row : rows)
        for (const CKeyCap& key : row) all += key.unshifted + key.shifted;
    for (char16_t c : all) {
        // The insertion reports false when the character was already in the set, which is how the
        // second occurrence fails.
        EXPECT_TRUE(seen.insert(c).second)
            << GetParam().folder << "/Keys.txt: '" << Utf8(c) << "' is on two keys";
    }
    // Guards the table in this file: a dead key that the layout does not have would be silently
    // ignored by the stage rules.
    for (char16_t c : GetParam().dead)
        EXPECT_TRUE(seen.count(c)) << "dead key '" << Utf8(c) << "' is on no key";
}

TEST_P(LayoutData, CatalogueStemsAndFilesMatchBothWays) {
    // The key table is not a catalogue entry, so it is added by hand. Comparing the two sets for
    // equality then reports a missing file as well as a stray one.
    std::set<std::string> expected = {"Keys.txt"};
    for (const auto& [stem, kind] : CatalogueStems()) expected.insert(ToUtf8(stem) + ".txt");
    std::set<std::string> onDisk;
    for (const auto& entry : fs::directory_iterator(Folder()))
        onDisk.insert(entry.path().filename().string());
    EXPECT_EQ(onDisk, expected) << "layout " << GetParam().folder;
}

TEST_P(LayoutData, LessonFilesAreTypeableWithTheirKeysAndWithinTheLineRules) {
    const KeyRows rows = ReadRows();
    ASSERT_EQ(rows.size(), 4u);
    const std::set<char16_t> everything = Introduced(20);

    for (const auto& [stem, kind] : CatalogueStems()) {
        const std::string name = ToUtf8(stem) + ".txt";
        const std::string where = std::string("layout ") + GetParam().folder + ", " + name;
        const fs::path path = Folder() / name;
        ASSERT_TRUE(fs::exists(path)) << where;
        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(EncodingFault(bytes), "") << where;

        const bool isLesson = stem != u"test";
        const std::set<char16_t> keys =
            isLesson ? Introduced(std::stoi(ToUtf8(stem.substr(6)))) : everything;
        const auto lines = RawLines(bytes);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::u16string& line = lines[i];
            const std::string at = where + ", line " + std::to_string(i + 1);
            EXPECT_FALSE(line.empty()) << at << ": blank";
            EXPECT_LE(line.size(), 55u) << at << ": longer than 55";
            EXPECT_EQ(CleanLine(line), line) << at << ": the reader would change it";
            // A stray mark wrapped onto a line of its own ("»") would be a line with no timed
            // key; a lesson may drill signs, in groups.
            if (OnlySigns(line)) {
                EXPECT_TRUE(isLesson && line.find(u' ') != std::u16string::npos)
                    << at << ": only signs, \"" << ToUtf8(line) << "\"";
            }
            for (std::size_t j = 0; j < line.size(); ++j) {
                EXPECT_TRUE(keys.count(line[j]))
                    << at << ", column " << j + 1 << ": '" << Utf8(line[j]) << "' is "
                    << (everything.count(line[j]) ? "not taught yet" : "not on the keyboard");
            }
        }

        if (!isLesson) {
            EXPECT_GE(lines.size(), 260u) << where;
            // The speed tests are the only place where every key is practised; the letters
            // a dead key composes are not keys of their own.
            std::set<char16_t> unused;
            for (int lesson = 1; lesson <= 20; ++lesson)
                for (char16_t c : StageKeys(rows, ReadAltGr(), GetParam(), lesson))
                    unused.insert(c);
            for (const auto& line : lines)
                for (char16_t c : line) unused.erase(c);
            for (char16_t c : unused) ADD_FAILURE() << where << ": never uses '" << Utf8(c) << "'";
        } else if (kind == KindSequential) {
            EXPECT_GE(lines.size(), 25u) << where;
            EXPECT_LE(lines.size(), 50u) << where;
        } else {
            EXPECT_GE(lines.size(), 40u) << where;
        }
    }
}

// Each row's lessons practise every key of that row, its punctuation keys included, in the
// sequential lesson and in the measured one.
TEST_P(LayoutData, EveryKeyOfARowIsPractisedInBothLessonsOfItsRow) {
    const KeyRows rows = ReadRows();
    const std::u16string altGr = ReadAltGr();
    // Stops at 18 because the last two lessons teach no keys of their own and would leave nothing
    // to check.
    for (int lesson = 1; lesson <= 18; ++lesson) {
        std::set<char16_t> used;
        for (const auto& line : Lesson(lesson)) used.insert(line.begin(), line.end());
        for (char16_t c : StageKeys(rows, altGr, GetParam(), lesson)) {
            // Capitals that begin no word are required only in the odd lesson of the pair. For the
            // Russian layout, "Ъ" must be in lesson 11 or its like, but not in the even lesson
            // beside it.
            if (lesson % 2 == 0 && GetParam().drilledOnly.find(c) != std::u16string::npos) continue;
            EXPECT_TRUE(used.count(c)) << "layout " << GetParam().folder << ", lesson" << lesson
                                       << ".txt never uses '" << Utf8(c) << "'";
        }
    }
}

TEST_P(LayoutData, ShiftLessonsTypeEveryCapitalOfTheirRowThreeTimes) {
    const KeyRows rows = ReadRows();
    // Lessons 9 to 14 are the shifted home, top and bottom rows. The empty AltGr string has no
    // effect here, since only stage 9 would use it.
    for (int lesson = 9; lesson <= 14; ++lesson) {
        std::map<char16_t, int> uses;
        for (const auto& line : Lesson(lesson))
            for (char16_t c : line) ++uses[c];
        for (char16_t c : StageKeys(rows, u"", GetParam(), lesson)) {
            if (!IsCapital(c) ||
                (lesson % 2 == 0 && GetParam().drilledOnly.find(c) != std::u16string::npos))
                continue;
            // The lookup creates a count of 0 for a capital that never occurred, so a missing
            // letter fails in the same way as a rare one.
            EXPECT_GE(uses[c], 3) << "layout " << GetParam().folder << ", lesson" << lesson
                                  << ".txt: '" << Utf8(c) << "'";
        }
    }
}

// The frame's smallest view holds each layout's whole keyboard: every key, the frame's bar and the
// space bar with their rounded ends and rims.
TEST_P(LayoutData, TheWholeKeyboardFitsTheSmallestView) {
    const Size view = kSmallestView;
    const KeyboardLayout layout = LayOutKeyboard(ReadRows(), view);
    float left = 1e9f, right = -1e9f, bottom = -1e9f;
    const auto take = [&](RectF r) {
        left = std::min(left, r.x);
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    };
    for (const auto& row : layout.keys)
        for (const Rect& key : row)
            take(RectF{float(key.x), float(key.y), float(key.width), float(key.height)});
    // A bar's ends reach a quarter of its rim's height beyond it; the rim is 1 and 2 pixels wide.
    for (const std::optional<RectF>& bar : {layout.frame, std::optional(layout.spaceBar)}) {
        if (!bar) continue;
        const float outer = bar->height + 4;
        take(RectF{bar->x - 1 - outer / 4, bar->y - 2, bar->width + 2 + outer / 2, outer});
    }
    EXPECT_GE(left, 0) << GetParam().folder;
    EXPECT_LE(right, float(view.width)) << GetParam().folder;
    EXPECT_LE(bottom, float(view.height)) << GetParam().folder;
}

// The first start shows line 1 of lesson 1: the drill of the two keys under the index fingers.
TEST_P(LayoutData, FirstLineAFirstStartShowsDrillsTheIndexFingersHomeKeys) {
    const KeyRows rows = ReadRows();
    // Row 2 is the home row and the positions count from zero. In a row that begins a s d f g h j,
    // positions 3 and 6 are f and j.
    const char16_t left = rows.at(2).at(3).unshifted.at(0);
    const char16_t right = rows.at(2).at(6).unshifted.at(0);
    const auto lines = DecodeLines(ReadBytes(Folder() / "lesson1.txt"));
    ASSERT_GE(lines.size(), 2u);
    std::set<char16_t> used(lines[1].begin(), lines[1].end());
    // Equality demands both keys and the space and allows nothing else, so one stray letter in the
    // line fails.
    EXPECT_EQ(used, (std::set<char16_t>{u' ', left, right})) << ToUtf8(lines[1]);
}

// Steps back over closing quotes and brackets before it looks for the full stop, question mark or
// exclamation mark. A line ending in .» counts as a finished sentence; an empty line, or one of
// quotes alone, does not.
bool EndsSentence(const std::u16string& line) {
    std::size_t end = line.size();
    while (end > 0 && std::u16string(u"\"'»“”)").find(line[end - 1]) != std::u16string::npos) --end;
    return end > 0 && std::u16string(u".!?").find(line[end - 1]) != std::u16string::npos;
}

TEST_P(LayoutData, EverySpeedTestOpensOnAWholeSentence) {
    const auto lines = DecodeLines(ReadBytes(Folder() / "test.txt"));
    const CAccount account(u"data test");
    for (const CLevel& level : account.levels) {
        if (level.fileStem != u"test") continue;
        // A negative position turns into a huge unsigned number here, so the bound below rejects
        // it together with one past the end.
        const std::size_t at = std::size_t(level.lineIndex);
        ASSERT_LT(at, lines.size());
        const std::u16string& line = lines[at];
        const std::string where = std::string("layout ") + GetParam().folder + ", " +
                                  ToUtf8(level.title) + ": \"" + ToUtf8(line) + "\"";
        // Opening quotes and brackets may stand before the capital. The assertion that follows
        // stops a line made only of these from being indexed.
        std::size_t first = line.find_first_not_of(u"\"'«„“(");
        ASSERT_NE(first, std::u16string::npos) << where;
        EXPECT_TRUE(IsCapital(line[first])) << where << " does not begin with a capital";
        EXPECT_TRUE(EndsSentence(line)) << where << " does not end a sentence";
        EXPECT_TRUE(at == 0 || EndsSentence(lines[at - 1])) << where << " continues a sentence";
        EXPECT_GE(line.size(), 20u) << where;
    }
}

TEST_P(LayoutData, EverySpeedTestStartsInsideItsText) {
    const auto lines = DecodeLines(ReadBytes(Folder() / "test.txt"));
    const CAccount account(u"data test");
    for (const CLevel& level : account.levels) {
        if (level.fileStem != u"test") continue;
        // A test of many lines still needs fresh text after its start, not the wrap to line 0.
        EXPECT_LT(std::size_t(level.lineIndex) + 50, lines.size())
            << "layout " << GetParam().folder << ": " << ToUtf8(level.title) << " starts at "
            << level.lineIndex;
    }
}

TEST_P(LayoutData, CopiedBesideTheBinary) {
    // Walks the source folder and looks for each name in the copy, so a newly added source file is
    // covered without a change here.
    for (const auto& entry : fs::directory_iterator(Folder())) {
        const fs::path copy = kCopy / GetParam().folder / entry.path().filename();
        ASSERT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(ReadBytes(copy), ReadBytes(entry.path())) << copy << " is out of date";
    }
}

// Runs each test of the fixture once per layout. The lambda ends the test names in the layout's
// name instead of an index, as in CopiedBesideTheBinary/German.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutData, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// The first byte is the high one: 06 40 gives 1600. The casts avoid sign extension, and at()
// throws if the data ends too soon.
int BigEndian16(const std::string& bytes, std::size_t at) {
    return std::uint8_t(bytes.at(at)) << 8 | std::uint8_t(bytes.at(at + 1));
}

// Width and height from the first start-of-frame segment; {0, 0} for anything not a JPEG.
std::pair<int, int> JpegSize(const std::string& bytes) {
    // A JPEG begins with the bytes FF D8. The segments follow from offset 2, each with FF, a
    // marker byte and a two-byte length.
    if (bytes.size() < 4 || bytes[0] != '\xFF' || bytes[1] != '\xD8') return {0, 0};
    std::size_t at = 2;
    while (at + 9 < bytes.size() && bytes[at] == '\xFF') {
        const int marker = std::uint8_t(bytes[at + 1]);
        // Start-of-frame markers lie between C0 and CF, but C4, C8 and CC in that range mean
        // something else. The frame stores the height at offset 5 and the width at offset 7, so
        // they are read in reverse to return the width first.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return {BigEndian16(bytes, at + 7), BigEndian16(bytes, at + 5)};
        // The stored length counts its own two bytes but not the marker's two. A segment at offset
        // 2 with length 16 therefore leads to 2 + 2 + 16 = 20. The step is at least 2, so the loop
        // always moves forward.
        at += 2 + std::size_t(BigEndian16(bytes, at + 2));
    }
    return {0, 0};
}

TEST(PicturesData, SixToEightDarkSizedJpegsAreDeliveredAndCopied) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(kSource / "Images")) {
        const std::string name = entry.path().filename().string();
        const std::string bytes = ReadBytes(entry.path());
        EXPECT_EQ(entry.path().extension(), ".jpg") << name << ": the slideshow lists *.jpg only";
        // Also rejects a file that only carries the extension, since JpegSize gives 0 by 0 for it.
        EXPECT_EQ(JpegSize(bytes), std::make_pair(1600, 1200)) << name;
        EXPECT_LT(bytes.size(), 300u * 1024) << name;
        EXPECT_EQ(ReadBytes(kCopy / "Images" / name), bytes) << name << " not copied";
        ++count;
    }
    EXPECT_GE(count, 6);
    EXPECT_LE(count, 8);
}

TEST(IconData, EverySizeIsAPngOfThatSize) {
    EXPECT_TRUE(fs::exists(kSource / "icons" / "orvanta-tavrin.svg"));
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string name = "orvanta-tavrin-" + std::to_string(size) + ".png";
        const std::string bytes = ReadBytes(kSource / "icons" / name);
        // The size fields end at byte 23, so fewer than 24 bytes could not be read below.
        ASSERT_GE(bytes.size(), 24u) << name;
        EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1A\n") << name;
        // IHDR: width and height as 32-bit big-endian numbers at 16 and 20.
        EXPECT_EQ(BigEndian16(bytes, 18), size) << name << " width";
        EXPECT_EQ(BigEndian16(bytes, 22), size) << name << " height";
        EXPECT_TRUE(fs::exists(kCopy / "icons" / name)) << name << " not copied";
    }
    EXPECT_EQ(ReadBytes(kCopy / "orvanta-tavrin.png"),
              ReadBytes(kSource / "icons" / "orvanta-tavrin-256.png"))
        << "the window icon beside the program";
}

TEST(DocumentationData, WorksOfflineAndEveryInPageLinkHasItsTarget) {
    const std::string html = ReadBytes(kSource / "Documentation.html");
    ASSERT_FALSE(html.empty());
    EXPECT_EQ(ReadBytes(kCopy / "Documentation.html"), html) << "not copied";
    // Besides full addresses this looks for those that begin with two slashes, which take the
    // scheme of the page, and for style imports. Each would need the network.
    for (const char* remote : {"http:", "https:", "src=\"//", "href=\"//", "@import"})
        EXPECT_EQ(html.find(remote), std::string::npos) << "remote resource: " << remote;

    // All ids are collected before any link is checked, so a link may point forward to a later
    // section.
    std::set<std::string> ids;
    for (std::size_t at = html.find(" id=\""); at != std::string::npos;
         at = html.find(" id=\"", at + 1)) {
        // Skips the five characters of the search text and takes everything up to the closing
        // quote. The leading space keeps attributes whose names merely end in "id" from matching.
        ids.insert(html.substr(at + 5, html.find('"', at + 5) - at - 5));
    }
    for (std::size_t at = html.find("href=\""); at != std::string::npos;
         at = html.find("href=\"", at + 1)) {
        const std::string target = html.substr(at + 6, html.find('"', at + 6) - at - 6);
        // An empty target has no first character to look at, so the test stops before the next
        // line.
        ASSERT_FALSE(target.empty());
        EXPECT_EQ(target[0], '#') << "link leaves the guide: " << target;
        // Ids are stored without the "#", so it is cut off before the lookup.
        EXPECT_TRUE(ids.count(target.substr(1))) << "no target for " << target;
    }
}

}  // namespace
