// orvanta-course run as a teacher would: the folder it writes is the generator's course, and a
// keyboard it cannot build leaves the folder there as it was.

#include <gtest/gtest.h>

#include "courseware/Course.h"
#include "courseware/CourseFolder.h"
#include "courseware/LanguageText.h"
#include "platform/xkb/XkbKeyboards.h"
#include "tests/support/ToolRun.h"

namespace {

namespace cw = courseware;

// The expected course is built in this process from the same keymap, word lists and seed, then
// compared with the tool's files byte for byte, so generation has to give the same result each
// time for a given keymap.
TEST(CourseTool, GenerateWritesTheCourseOfTheKeyboardInItsLanguage) {
    TempDir dir;
    const ToolResult run = RunTool(OT_COURSE_TOOL, dir,
                                   {"generate", "--layout", "us", "--variant", "colemak", "--texts",
                                    OT_LISTS, dir.File("colemak")});
    ASSERT_EQ(run.code, 0) << run.err;

    XkbKeyboards keyboards;
    std::string error;
    // The command line names neither a language nor a locale. The tool has to settle by itself on
    // choices that give the same course as this locale and the en texts below.
    const std::optional<Keymap> keymap = keyboards.Load("us", "colemak", "en_US.UTF-8", error);
    ASSERT_TRUE(keymap) << error;
    const cw::CourseFiles expected = cw::GenerateCourse(
        *keymap,
        cw::ReadLanguageText("en",
                             [](const std::string& name) {
                                 return ReadFileBytes(std::string(OT_LISTS) + "/" + name);
                             }),
        cw::SeedOf(keymap->name));
    for (const auto& [name, lines] : expected) {
        EXPECT_EQ(ReadFileBytes(dir.File("colemak/" + name)), cw::EncodeLines(lines)) << name;
    }
}

// Each case starts from a folder that already holds a Keys.txt and checks three things after the
// failed run: the exit code, a telling part of the error output and the old file's content.
TEST(CourseTool, AKeyboardItCannotBuildLeavesTheFolderAsItWas) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int code;
        const char* said;
    };
    // A keyboard that cannot be built exits with 1, a command line that lacks the layout with 2.
    const Case cases[] = {
        {"unknown layout", {"--layout", "no-such-layout"}, 1, "no-such-layout"},
        {"right to left", {"--layout", "il"}, 1, "right to left"},
        {"a script without letters here", {"--layout", "jv"}, 1, "no letter"},
        {"no layout", {}, 2, "--layout is missing"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write("course/Keys.txt", "old");
        std::vector<std::string> args = {"generate"};
        // The folder goes last, after the case's options. With no options the command is just
        // generate and the folder, which is what makes the layout missing.
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.push_back(dir.File("course"));
        const ToolResult run = RunTool(OT_COURSE_TOOL, dir, args);
        EXPECT_EQ(run.code, c.code) << c.name;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(ReadFileBytes(dir.File("course/Keys.txt")), "old") << c.name;
    }
}

TEST(CourseTool, ListNamesEveryKeyboardWithItsDescriptionAndLanguages) {
    TempDir dir;
    const ToolResult run = RunTool(OT_COURSE_TOOL, dir, {"list"});
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.out.find("de(neo)\tGerman (Neo 2)\tdeu\n"), std::string::npos);
    EXPECT_NE(run.out.find("us(colemak)\tEnglish (Colemak)\teng\n"), std::string::npos);
}

// The words of an installed dictionary reach the lessons of a language that ships none: a
// hunspell dictionary in its own encoding, else the word list of /usr/share/dict.
TEST(CourseTool, TheInstalledDictionaryGivesTheWords) {
    const std::string words[] = {"casa",   "perro", "mesa", "sol", "luna",  "niño", "agua", "fuego",
                                 "tierra", "cielo", "mar",  "río", "monte", "flor", "pan"};
    struct Case {
        const char* name;
        std::string file, bytes;
    };
    std::string latin = "15\n";
    std::string list;
    for (const std::string& w : words) {
        list += w + "\n";
        // Code points below 0x100 have the same number as their ISO8859-1 byte, so the cast is the
        // whole encoding: ñ, U+00F1, becomes F1.
        for (const char32_t c : cw::FromUtf8(w)) latin.push_back(static_cast<char>(c));
        latin += "/S\n";
    }
    const Case cases[] = {
        {"hunspell in ISO8859-1", "hunspell/es_ES.dic", latin},
        {"word list", "dict/spanish", list},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.Write(c.file, c.bytes);
        // The affix file is there in both cases. In the second no .dic stands beside it, so it
        // must not keep the word list from being used.
        dir.Write("hunspell/es_ES.aff", "SET ISO8859-1\n");
        const ToolResult run = RunTool(OT_COURSE_TOOL, dir,
                                       {"generate", "--layout", "es", "--texts", OT_LISTS,
                                        "--dictionaries", dir.Path().string(), dir.File("es")});
        ASSERT_EQ(run.code, 0) << c.name << ": " << run.err;
        std::string lessons;
        for (int n = 1; n <= 20; ++n)
            lessons += ReadFileBytes(dir.File("es/lesson" + std::to_string(n) + ".txt"));
        // These two words hold letters outside ASCII, so a wrong decoding would show here where
        // casa would pass.
        for (const char* w : {"niño", "río"}) {
            std::string utf16;
            for (const char32_t ch : cw::FromUtf8(w)) {
                // The lessons are searched as raw UTF-16 with the low byte first, so ñ is looked
                // for as F1 00.
                utf16.push_back(static_cast<char>(ch & 0xFF));
                utf16.push_back(static_cast<char>(ch >> 8));
            }
            EXPECT_NE(lessons.find(utf16), std::string::npos) << c.name << ": " << w;
        }
    }
}

}  // namespace
