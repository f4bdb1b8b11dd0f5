// The heat map's figures over the shipped German and French keyboards: every character a key
// types counts for it, through AltGr too, and a letter a dead key composes counts for the dead
// key and for the letter's key.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "display/HeatMap.h"
#include "display/TextFile.h"
#include "platform/Text.h"
#include "stats/Statistics.h"

namespace {

const std::filesystem::path kData = OT_DATA_SOURCE;

std::vector<std::u16string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return DecodeLines(bytes.str());
}

// Every line of a lesson typed without an error, a key every 150 ms.
std::vector<RecordedLine> TypedWithoutErrors(const std::vector<std::u16string>& lesson) {
    std::vector<RecordedLine> lines;
    for (const std::u16string& text : lesson) {
        RecordedLine& r = lines.emplace_back();
        r.number = std::int64_t(lines.size());
        r.line.text = text;
        for (char16_t c : text) r.line.keys.push_back({c, c, 150, true});
    }
    return lines;
}

int Occurrences(const std::vector<std::u16string>& lesson, const std::u16string& characters) {
    int n = 0;
    for (const std::u16string& line : lesson)
        for (char16_t c : line) n += characters.find(c) != std::u16string::npos ? 1 : 0;
    return n;
}

struct Keyed {
    std::u16string key;  // its name: unshifted, shifted and AltGr characters
    int typed;           // keystrokes counted for it
};

// The figures of each key, with its name.
std::vector<Keyed> FiguresOf(const char* folder, const std::vector<std::u16string>& lesson) {
    const KeyRows rows = BuildKeyRows(ReadLines(kData / folder / "Keys.txt"));
    const std::vector<std::u16string> names = HeatMapKeys(rows);
    const std::vector<KeyFigures> figures =
        KeyFiguresFor(TypedWithoutErrors(lesson), HeatMapCountedKeys(rows));
    std::vector<Keyed> keyed;
    for (std::size_t i = 0; i < names.size(); ++i) keyed.push_back({names[i], figures.at(i).typed});
    return keyed;
}

int TypedOn(const std::vector<Keyed>& keys, const std::u16string& name) {
    const auto it =
        std::find_if(keys.begin(), keys.end(), [&](const Keyed& k) { return k.key == name; });
    return it == keys.end() ? -1 : it->typed;
}

}  // namespace

TEST(HeatMapFigures, GermanAltGrCharactersCountForTheirKeys) {
    const std::vector<std::u16string> lesson = ReadLines(kData / "3" / "lesson17.txt");
    const std::vector<Keyed> keys = FiguresOf("3", lesson);
    struct Case {
        std::u16string key, counted;
    };
    const Case cases[] = {
        {u"8([", u"8(["},           {u"0=}", u"0=}"},
        {u"qQ@", u"qQ@"},           {u"+*~", u"+*~"},
        {u"<>|", u"<>|"},           {u"vV\u201e", u"vV\u201e"},
        {u"eE\u20ac", u"eE\u20ac"}, {u"\u00df?\\", u"\u00df?\\"},
    };
    for (const Case& c : cases) {
        const int expected = Occurrences(lesson, c.counted);
        EXPECT_GT(expected, 0) << ToUtf8(c.key) << ": lesson 17 practises it";
        EXPECT_EQ(TypedOn(keys, c.key), expected) << ToUtf8(c.key);
    }
}

TEST(HeatMapFigures, FrenchComposedLettersCountForTheDeadKeyAndTheLetter) {
    const std::vector<std::u16string> lesson = ReadLines(kData / "4" / "lesson17.txt");
    const std::vector<Keyed> keys = FiguresOf("4", lesson);
    struct Case {
        std::u16string key, counted;
    };
    const Case cases[] = {
        // The dead key is pressed for every circumflex and diaeresis it makes.
        {u"^\u00a8", u"\u00e2\u00ea\u00ee\u00f4\u00fb\u00e4\u00eb\u00ef\u00f6\u00fc\u00ff"},
        {u"uU", u"uU\u00fb\u00fc"},
        {u"eE\u20ac", u"eE\u20ac\u00ea\u00eb"},
        // A letter with a key of its own is typed there alone.
        {u"\u00f9%", u"\u00f9%"},
        {u"\u00e00@", u"\u00e00@"},
    };
    for (const Case& c : cases) {
        const int expected = Occurrences(lesson, c.counted);
        EXPECT_GT(expected, 0) << ToUtf8(c.key) << ": lesson 17 practises it";
        EXPECT_EQ(TypedOn(keys, c.key), expected) << ToUtf8(c.key);
    }
}
