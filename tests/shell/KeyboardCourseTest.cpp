// The course folder of a keyboard the desktop describes, built under the user's data folder
// from the system's keyboard descriptions and the program's language texts: made when missing
// or out of date, kept otherwise, refused with a reason for what cannot be taught.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "shell/KeyboardCourse.h"
#include "shell/StatisticsData.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

class KeyboardCourseTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old != nullptr) saved = old;
        setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    }
    void TearDown() override {
        if (saved)
            setenv("XDG_DATA_HOME", saved->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    fs::path Keyboards() const { return home.Path() / "orvanta-tavrin" / "keyboards"; }
    TempDir home;
    std::optional<std::string> saved;
};

TEST_F(KeyboardCourseTest, IsBuiltOnceAndAgainWhenWhatItWasMadeFromChanged) {
    std::string error;
    const auto folder = KeyboardCourseFolder("us(colemak)", OT_PROGRAM_DIR, error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, fs::path((Keyboards() / "us(colemak)").native() + "/"));
    // The files of a folder beside the program, and nothing else.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(*folder))
        names.insert(entry.path().filename().string());
    std::set<std::string> shipped;
    for (const auto& entry : fs::directory_iterator(fs::path(OT_PROGRAM_DIR) / "1"))
        shipped.insert(entry.path().filename().string());
    EXPECT_EQ(names, shipped);
    std::ifstream keys(*folder / "Keys.txt", std::ios::binary);
    EXPECT_EQ(keys.get(), 0xFF);
    EXPECT_EQ(keys.get(), 0xFE);

    // Kept as it is while its sources stand.
    fs::remove(*folder / "lesson5.txt");
    ASSERT_TRUE(KeyboardCourseFolder("us(colemak)", OT_PROGRAM_DIR, error)) << error;
    EXPECT_FALSE(fs::exists(*folder / "lesson5.txt"));
    // A changed source (here: another program version) builds it whole again.
    std::ofstream(Keyboards() / "us(colemak).source", std::ios::trunc) << "version 0\n";
    ASSERT_TRUE(KeyboardCourseFolder("us(colemak)", OT_PROGRAM_DIR, error)) << error;
    EXPECT_TRUE(fs::exists(*folder / "lesson5.txt"));
    // And a missing folder, as after a hive moved to another machine.
    fs::remove_all(*folder);
    ASSERT_TRUE(KeyboardCourseFolder("us(colemak)", OT_PROGRAM_DIR, error)) << error;
    EXPECT_TRUE(fs::exists(*folder / "Keys.txt"));
}

TEST_F(KeyboardCourseTest, WhatCannotBeTaughtSaysWhyAndWritesNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"il", "right to left"},  {"xx(nothing)", "does not describe"}, {"../us", "not the name"},
        {"us()", "not the name"}, {"us(colemak", "not the name"},
    };
    for (const auto& [name, reason] : cases) {
        std::string error;
        EXPECT_FALSE(KeyboardCourseFolder(name, OT_PROGRAM_DIR, error)) << name;
        EXPECT_NE(error.find(reason), std::string::npos) << name << ": " << error;
    }
    EXPECT_FALSE(fs::exists(Keyboards() / "il"));
    EXPECT_FALSE(fs::exists(home.Path() / "us"));
}

std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
    return files;
}

// The dialog's course is the one `orvanta-course generate` writes, installed dictionary words
// and all (here a Polish hunspell dictionary in ISO8859-2, the one language without shipped
// texts); a dictionary installed later makes it out of date.
TEST_F(KeyboardCourseTest, IsTheCourseToolsCourseWithTheInstalledDictionarysWords) {
    TempDir share;
    const fs::path fixtures = fs::path(OT_DICTIONARIES) / "hunspell";
    fs::create_directories(share.Path() / "hunspell");
    for (const char* file : {"pl_PL.aff", "pl_PL.dic"})
        fs::copy_file(fixtures / file, share.Path() / "hunspell" / file);
    const courseware::CourseSources sources{fs::path(OT_PROGRAM_DIR) / "languages", share.Path()};
    std::string error;
    const auto folder = KeyboardCourseFolder("pl", sources, error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(CurrentKeyboardFolder("pl", sources), folder);

    TempDir out;
    const ToolResult run = RunTool(
        OT_COURSE_TOOL, out,
        {"generate", "--layout", "pl", "--dictionaries", share.Path().string(), out.File("pl")});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto files = FilesOf(*folder);
    EXPECT_EQ(files, FilesOf(out.Path() / "pl"));
    std::string lessons;
    for (const auto& [name, bytes] : files) lessons += bytes;
    EXPECT_NE(lessons.find(Utf16Le(u"żółw", false)), std::string::npos);

    // Another dictionary: the folder is no longer current, and is built with its words.
    std::ofstream(share.Path() / "hunspell/pl.aff") << "SET UTF-8\n";
    std::ofstream(share.Path() / "hunspell/pl.dic") << "4\nkajak/S\nflaga\nhak\nlak\n";
    EXPECT_FALSE(CurrentKeyboardFolder("pl", sources));
    ASSERT_TRUE(KeyboardCourseFolder("pl", sources, error)) << error;
    EXPECT_TRUE(CurrentKeyboardFolder("pl", sources));
    EXPECT_NE(FilesOf(*folder), files);
}

// The statistics' heat map shows the keys of the keyboard in use, from its built folder.
TEST_F(KeyboardCourseTest, TheStatisticsReadTheBuiltFoldersKeys) {
    EXPECT_TRUE(ReadLayoutKeys(OT_PROGRAM_DIR "/", u"xkb:us(colemak)").empty()) << "not built";
    std::string error;
    ASSERT_TRUE(KeyboardCourseFolder("us(colemak)", OT_PROGRAM_DIR, error)) << error;
    const KeyRows rows = ReadLayoutKeys(OT_PROGRAM_DIR "/", u"xkb:us(colemak)");
    ASSERT_GE(rows.size(), 3u);
    ASSERT_GE(rows[1].size(), 3u);
    // Colemak's top row: q w f.
    EXPECT_EQ(rows[1][2].unshifted, u"f");
    EXPECT_EQ(ReadLayoutKeys(OT_PROGRAM_DIR "/", u"1")[1][2].unshifted, u"e");
    EXPECT_TRUE(ReadLayoutKeys(OT_PROGRAM_DIR "/", u"xkb:../1").empty());
}

TEST(KeyboardLayoutPath, NamesAKeyboardOnlyWithThePrefixAndAPlainName) {
    EXPECT_EQ(KeyboardOfLayoutPath(u"xkb:de(neo)").value_or("-"), "de(neo)");
    EXPECT_EQ(KeyboardOfLayoutPath(u"xkb:us").value_or("-"), "us");
    for (const char16_t* path : {u"1", u"xkb:", u"xkb:../1", u"xkb:de(ne/o)", u"de(neo)"})
        EXPECT_FALSE(KeyboardOfLayoutPath(path)) << std::string(path, path + 3);
}

}  // namespace
