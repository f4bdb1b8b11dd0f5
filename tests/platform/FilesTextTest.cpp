#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/Files.h"
#include "platform/Text.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ReadWholeFile, ReadsEveryByteOrSaysItCannotOpen) {
    TempDir dir;
    const std::string bytes(
        "\xFF\xFE"
        "a\0\r\n\0",
        7);
    const std::string file = dir.Write("lesson1.txt", bytes);
    const std::string empty = dir.Write("empty.txt", "");
    std::filesystem::create_directory(dir.Path() / "folder");
    // A pipe in a lesson file's place must not make the reader wait for a writer.
    ASSERT_EQ(mkfifo(dir.File("pipe.txt").c_str(), 0600), 0);

    const FileReadResult whole = ReadWholeFile(file);
    EXPECT_EQ(whole.error, FileReadError::None);
    EXPECT_EQ(whole.bytes, bytes);
    const FileReadResult nothing = ReadWholeFile(empty);
    EXPECT_EQ(nothing.error, FileReadError::None);
    EXPECT_EQ(nothing.bytes, "");
    for (const std::string& path :
         {dir.File("missing.txt"), dir.File("folder"), dir.File("pipe.txt")}) {
        const FileReadResult r = ReadWholeFile(path);
        EXPECT_EQ(r.error, FileReadError::CannotOpen) << path;
        EXPECT_TRUE(r.bytes.empty()) << path;
    }
}

TEST(ListJpgFiles, MatchesAnyCaseSortsWithoutCaseAndListsFolders) {
    TempDir dir;
    for (const char* name : {"b.JPG", "a.jpg", "C.Jpg", "d.png", "e.jpeg", "fjpg", "a.jpg.txt"})
        dir.Write(name, "x");
    std::filesystem::create_directory(dir.Path() / "x.jpg");
    std::string listed;
    for (const auto& name : ListJpgFiles(dir.Path().string())) listed += name + ";";
    EXPECT_EQ(listed, "a.jpg;b.JPG;C.Jpg;x.jpg;");
    EXPECT_TRUE(ListJpgFiles(dir.File("missing")).empty());
}

struct TextCase {
    const char* name;
    std::u16string utf16;
    std::string utf8;
};

const TextCase kRoundTrips[] = {
    {"ascii", u"Keys.txt", "Keys.txt"},
    {"cyrillic", u"Пётр", "\xD0\x9F\xD1\x91\xD1\x82\xD1\x80"},
    {"three bytes", u"\u20AC", "\xE2\x82\xAC"},
    {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
    {"embedded NUL", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
};

TEST(Text, Utf8AndUtf16RoundTrip) {
    for (const TextCase& c : kRoundTrips) {
        EXPECT_EQ(ToUtf8(c.utf16), c.utf8) << c.name;
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16) << c.name;
        EXPECT_TRUE(IsValidUtf8(c.utf8)) << c.name;
    }
}

const TextCase kInvalidUtf8[] = {
    {"overlong slash", u"\uFFFD\uFFFD", "\xC0\xAF"},
    {"encoded surrogate", u"\uFFFD\uFFFD\uFFFD", "\xED\xA0\x80"},
    {"past U+10FFFF", u"\uFFFD\uFFFD\uFFFD\uFFFD", "\xF4\x90\x80\x80"},
    {"cut short", u"a\uFFFD\uFFFD", "a\xE2\x82"},
    {"stray continuation", u"\uFFFDb",
     "\x80"
     "b"},
};

TEST(Text, InvalidSequencesBecomeReplacementCharacters) {
    for (const TextCase& c : kInvalidUtf8) {
        EXPECT_EQ(FromUtf8(c.utf8), c.utf16) << c.name;
        EXPECT_FALSE(IsValidUtf8(c.utf8)) << c.name;
    }
    EXPECT_EQ(ToUtf8(u"a\xD800"
                     u"b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(ToUtf8(u"\xDC00"), "\xEF\xBF\xBD");
}

}  // namespace
