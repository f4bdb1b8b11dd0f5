// The data delivered beside the program, read with the program's own rules: every layout's
// keyboard, the lesson files of the catalogue, the documentation and the pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "course/Account.h"
#include "display/KeyCap.h"
#include "display/TextFile.h"
#include "platform/Text.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = OT_DATA_SOURCE;
const fs::path kCopy = OT_DATA_COPY;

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
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE') return "no UTF-16 LE BOM";
    if (bytes.size() % 2 != 0) return "odd length";
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text += char16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'))
            return "CR without LF at unit " + std::to_string(i);
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r'))
            return "LF without CR at unit " + std::to_string(i);
        if (text[i] == u'\n' && i + 1 < text.size() && text[i + 1] == u'\r')
            return "blank line at unit " + std::to_string(i);
    }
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
    while (start < text.size()) {
        std::size_t end = text.find(u"\r\n", start);
        if (end == std::u16string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

struct Layout {
    const char* folder;
    const char* name;
};
const Layout kLayouts[] = {{"0", "Dvorak"}, {"1", "Standard"}, {"2", "Russian"}};

// Rows are taught home, top, bottom, number row: lessons 1-8 without Shift, two lessons a row,
// then lessons 9-14 add the shifted characters of the same rows, and 15-20 the number row's.
std::set<char16_t> IntroducedKeys(const KeyRows& rows, int lesson) {
    static const int kRowOrder[] = {2, 1, 3, 0};
    const int stage = (lesson + 1) / 2;
    std::set<char16_t> keys = {u' '};
    for (int i = 0; i < 4; ++i) {
        for (const CKeyCap& key : rows.at(std::size_t(kRowOrder[i]))) {
            if (stage > i) keys.insert(key.unshifted.at(0));
            if (stage > 4 + i) keys.insert(key.shifted.at(0));
        }
    }
    return keys;
}

class LayoutData : public ::testing::TestWithParam<Layout> {
protected:
    fs::path Folder() const { return kSource / GetParam().folder; }

    KeyRows ReadRows() const { return BuildKeyRows(DecodeLines(ReadBytes(Folder() / "Keys.txt"))); }

    // The catalogue's lesson files of this layout: stem, kind of its entries.
    static std::map<std::u16string, int> CatalogueStems() {
        std::map<std::u16string, int> stems;
        const CAccount account(u"data test");
        for (const CLevel& level : account.levels) stems[level.fileStem] = level.kind;
        return stems;
    }
};

TEST_P(LayoutData, KeysFileHasFourFullRowsOfWellFormedKeys) {
    const std::string bytes = ReadBytes(Folder() / "Keys.txt");
    ASSERT_EQ(EncodingFault(bytes), "") << GetParam().folder << "/Keys.txt";

    const auto lines = RawLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u16string& line = lines[i];
        const bool wellFormed = line == u"=" || (line.size() == 3 && line[1] == u' ' &&
                                                 line[0] != u' ' && line[2] != u' ');
        EXPECT_TRUE(wellFormed) << GetParam().folder << "/Keys.txt line " << i + 1 << ": \""
                                << ToUtf8(line) << "\" is neither \"=\" nor \"x X\"";
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), u"=") << "keys after the last \"=\" would be dropped";

    const KeyRows rows = ReadRows();
    std::vector<std::size_t> lengths;
    for (const auto& row : rows) lengths.push_back(row.size());
    EXPECT_EQ(lengths, (std::vector<std::size_t>{13, 13, 11, 10})) << GetParam().folder;

    std::set<char16_t> seen;
    for (const auto& row : rows) {
        for (const CKeyCap& key : row) {
            for (char16_t c : key.unshifted + key.shifted) {
                EXPECT_TRUE(seen.insert(c).second)
                    << GetParam().folder << "/Keys.txt: '" << Utf8(c) << "' is on two keys";
            }
        }
    }
}

TEST_P(LayoutData, CatalogueStemsAndFilesMatchBothWays) {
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
    const std::set<char16_t> everything = IntroducedKeys(rows, 20);

    for (const auto& [stem, kind] : CatalogueStems()) {
        const std::string name = ToUtf8(stem) + ".txt";
        const std::string where = std::string("layout ") + GetParam().folder + ", " + name;
        const fs::path path = Folder() / name;
        ASSERT_TRUE(fs::exists(path)) << where;
        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(EncodingFault(bytes), "") << where;

        const bool isLesson = stem != u"test";
        const std::set<char16_t> keys =
            isLesson ? IntroducedKeys(rows, std::stoi(ToUtf8(stem.substr(6)))) : everything;
        const auto lines = RawLines(bytes);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::u16string& line = lines[i];
            const std::string at = where + ", line " + std::to_string(i + 1);
            EXPECT_FALSE(line.empty()) << at << ": blank";
            EXPECT_LE(line.size(), 55u) << at << ": longer than 55";
            EXPECT_EQ(CleanLine(line), line) << at << ": the reader would change it";
            for (std::size_t j = 0; j < line.size(); ++j) {
                EXPECT_TRUE(keys.count(line[j]))
                    << at << ", column " << j + 1 << ": '" << Utf8(line[j]) << "' is "
                    << (everything.count(line[j]) ? "not taught yet" : "not on the keyboard");
            }
        }

        if (!isLesson) {
            EXPECT_GE(lines.size(), 260u) << where;
        } else if (kind == KindSequential) {
            EXPECT_GE(lines.size(), 25u) << where;
            EXPECT_LE(lines.size(), 50u) << where;
        } else {
            EXPECT_GE(lines.size(), 40u) << where;
        }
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
    for (const auto& entry : fs::directory_iterator(Folder())) {
        const fs::path copy = kCopy / GetParam().folder / entry.path().filename();
        ASSERT_TRUE(fs::exists(copy)) << copy;
        EXPECT_EQ(ReadBytes(copy), ReadBytes(entry.path())) << copy << " is out of date";
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutData, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
