/*
 * These tests fix what the platform helpers return for whole-file reads, the .jpg listing, UTF-8
 * and UTF-16 conversion and little-endian bytes. The file tests build real files in a temporary
 * folder and compare the result's error and bytes together, so a refusal must also come back
 * empty. The text and byte tests are mostly tables or literal byte strings, checked in both
 * directions where the conversion can be reversed. Malformed text is expected to turn into U+FFFD
 * rather than to fail.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/Bytes.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "tests/support/TempDir.h"

namespace {

TEST(ReadWholeFile, ReadsEveryByteOrSaysItCannotOpen) {
    TempDir dir;
    // The length 7 is needed because the literal holds NULs; without it the string would end after
    // three bytes. The literal is split because "a" is a hex digit and would join the \xFE escape.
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

TEST(ReadWholeFile, FilesAbove16MiBAreTooLarge) {
    TempDir dir;
    // The 64-bit type keeps 4096 * kMiB from overflowing. That size is 2^32 and 2048 MiB is 2^31,
    // so a size narrowed to 32 bits would become zero or negative and slip under the limit.
    constexpr std::uintmax_t kMiB = 1 << 20;
    const struct {
        std::uintmax_t size;
        FileReadError error;
    } cases[] = {
        {16 * kMiB, FileReadError::None},
        {16 * kMiB + 1, FileReadError::SizeTooLarge},
        // Sparse: refused from its size alone, before anything is allocated or read.
        {2048 * kMiB, FileReadError::SizeTooLarge},
        {4096 * kMiB, FileReadError::SizeTooLarge},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Write("lesson6.txt", "\xFF\xFE" + Utf16ToLe(u"a"));
        // Growing the file fills it with zero bytes, so at exactly 16 MiB all 16777216 bytes must
        // come back, and one more byte gives an empty result.
        std::filesystem::resize_file(path, c.size);
        const FileReadResult r = ReadWholeFile(path);
        EXPECT_EQ(r.error, c.error) << c.size;
        EXPECT_EQ(r.bytes.size(), c.error == FileReadError::None ? c.size : 0) << c.size;
    }
}

TEST(ListJpgFiles, MatchesAnyCaseSortsWithoutCaseAndListsFolders) {
    TempDir dir;
    for (const char* name : {"b.JPG", "a.jpg", "C.Jpg", "d.png", "e.jpeg", "fjpg", "a.jpg.txt"})
        dir.Write(name, "x");
    std::filesystem::create_directory(dir.Path() / "x.jpg");
    std::string listed;
    for (const auto& name : ListJpgFiles(dir.Path().string())) listed += name + ";";
    // Plain byte order would put "C.Jpg" first. "fjpg" has no dot and "a.jpg.txt" ends otherwise,
    // so both stay out.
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

// Each rejected byte gives its own U+FFFD: the two bytes left of a cut-off three-byte sequence
// give two, not one. These cases run one way only, since the original bytes cannot be recovered.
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

TEST(Bytes, LittleEndianIntegersAndUtf16) {
    // Bytes of 0x80 and above catch a sign-extending read.
    const std::string le("\x04\x03\x02\x01\xfe\xff\xff\xff", 8);
    EXPECT_EQ(ReadLe32(le), 0x01020304u);
    EXPECT_EQ(ReadLe32(le, 4), 0xFFFFFFFEu);
    // Offset 3 is odd and straddles both integers: bytes 01 FE read as 0xFE01.
    EXPECT_EQ(ReadLe16(le, 3), 0xFE01u);
    EXPECT_EQ(Le32Bytes(0x01020304u) + Le32Bytes(std::uint32_t(-2)), le);

    // The FF FE pair sits mid-text, where it must survive as the unit U+FEFF and not be dropped as
    // a byte order mark.
    const std::string text("a\0\x1f\x04\xff\xfe\x3d\xd8\x00\xde", 10);
    const std::u16string units = u"a\u041F\uFEFF\U0001F600";
    EXPECT_EQ(Utf16FromLe(text), units);
    EXPECT_EQ(Utf16ToLe(units), text);
    EXPECT_EQ(Utf16FromLe(text + 'x'), units) << "an odd last byte is ignored";
    EXPECT_EQ(Utf16FromLe("x"), u"");
}

TEST(Bytes, UnpairedSurrogates) {
    const struct {
        const char* name;
        std::u16string text;
        // Index of the first unit without a partner, or npos. In the last case the pair fills
        // units 0 and 1, so the lone low is at 2.
        std::size_t expected;
    } cases[] = {
        {"empty", u"", std::u16string::npos},
        {"no surrogates", u"ab", std::u16string::npos},
        {"a pair", u"a\U0001F600b", std::u16string::npos},
        {"high at the end", u"ab\xD83D", 2},
        {"high before a letter",
         u"\xD83D"
         u"ab",
         0},
        {"lone low", u"a\xDE00", 1},
        {"low before high", u"\xDE00\xD83D", 0},
        {"two highs then a low", u"\xD83D\xD83D\xDE00", 0},
        {"a pair then a lone low", u"\U0001F600\xDE00", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(FindUnpairedSurrogate(c.text), c.expected) << c.name;
}

}  // namespace
