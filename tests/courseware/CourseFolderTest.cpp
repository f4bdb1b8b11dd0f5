/*
 * Checks the bytes a course file is made of and how a course folder is replaced on disk: either
 * the new files take over the whole folder, or a failed write leaves the old one as it was. Both
 * folder tests also count the entries in the parent, where leftovers would show.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "courseware/CourseFolder.h"
#include "tests/support/TempDir.h"

namespace {

namespace cw = courseware;
namespace fs = std::filesystem;

TEST(CourseFolder, LinesAreUtf16LeWithBomAndCrLf) {
    struct Case {
        const char* name;
        std::vector<cw::Text> lines;
        std::string bytes;
    };
    // The lengths are explicit because the bytes contain NULs, and the first literal is split
    // since "a" would extend the \xFE escape. U+1F600 becomes the surrogates D83D DE00, stored as
    // 3D D8 00 DE.
    const Case cases[] = {
        {"nothing", {}, std::string("\xFF\xFE", 2)},
        {"ascii",
         {U"ab"},
         std::string("\xFF\xFE"
                     "a\0b\0\r\0\n\0",
                     10)},
        {"cyrillic", {U"\u0436"}, std::string("\xFF\xFE\x36\x04\r\0\n\0", 8)},
        {"past the BMP", {U"\U0001F600"}, std::string("\xFF\xFE\x3D\xD8\x00\xDE\r\0\n\0", 10)},
        {"empty line", {U"", U"a"}, std::string("\xFF\xFE\r\0\n\0a\0\r\0\n\0", 12)},
    };
    for (const Case& c : cases) EXPECT_EQ(cw::EncodeLines(c.lines), c.bytes) << c.name;
}

TEST(CourseFolder, ReplacesTheOldFolderWholeAndLeavesNothingBeside) {
    TempDir dir;
    const fs::path folder = dir.Path() / "keyboards" / "de(neo)";
    dir.Write("keyboards/de(neo)/stale.txt", "old");
    cw::WriteCourseFolder({{"Keys.txt", {U"a A", U"="}}, {"lesson1.txt", {U"asdf"}}}, folder);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Keys.txt", "lesson1.txt"}));
    EXPECT_EQ(ReadFileBytes((folder / "lesson1.txt").string()), Utf16Le(u"asdf\r\n"));
    int siblings = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.parent_path()))
        ++siblings;
    // Only the new folder remains, with no temporary or backup copy.
    EXPECT_EQ(siblings, 1);
}

TEST(CourseFolder, AFolderThatCannotBeWrittenKeepsTheOldOne) {
    TempDir dir;
    const fs::path folder = dir.Path() / "course";
    dir.Write("course/Keys.txt", "old");
    // A file name that is a folder's cannot be written: the old course must stay as it was.
    EXPECT_THROW(cw::WriteCourseFolder({{"sub/x.txt", {U"a"}}}, folder), fs::filesystem_error);
    EXPECT_EQ(ReadFileBytes((folder / "Keys.txt").string()), "old");
    int siblings = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) ++siblings;
    // The one entry is the old course itself; a half-written folder left behind would make it two.
    EXPECT_EQ(siblings, 1);
}

}  // namespace
