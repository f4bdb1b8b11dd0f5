/*
 * Checks which entry, line and folder the view ends up with when an entry or a keyboard layout is
 * chosen, and how it behaves when there is nothing to type. The tests write small lesson and key
 * files, make the choice, then compare the line shown, the stored position and what the window
 * recorded of messages and repaints. Accounts and folder finders have to be set before the choice
 * that uses them. Choosing the running entry again goes on one line after the one on screen, which
 * is why several tests expect a file's second line.
 */
#include "display/ViewFiles.h"
#include "platform/Text.h"
#include "tests/engine/ViewFixture.h"

namespace {

// Entry n reads the file numbered n + 1, so this one reads lesson1. Its lines follow each other
// directly, while a finished line of entry 1 stops at the result screen.
constexpr int kSequential = 0;
constexpr int kMeasured = 1;

class SelectionTest : public ViewTest {
protected:
    SelectionTest() {
        WriteKeys(u"a A\nb B\n=\n");
        WriteLesson("lesson1", {u"one", u"two", u"three"});
        WriteLesson("lesson2", {u"m0", u"m1", u"m2"});
        // There is no lesson3: entry 2 is the one that tests start to get an idle view.
        WriteLesson("lesson4", {u"fourth"});
    }

    // Joined the way the idle message shows it, so it serves both to read a file and to build the
    // expected text. A layout such as ../1 stays in it as written.
    std::string LessonFile(const std::string& layout, const std::string& stem) const {
        return dir.Path().string() + "/" + layout + "/" + stem + ".txt";
    }
};

TEST_F(SelectionTest, AnIndexOutsideTheCatalogueStartsTheFirstEntry) {
    // The last entry is 39, so 40 is the first index outside. Entry 3 is the counter-example: an
    // index inside is kept.
    const struct {
        int index, lessonIndex;
        const char* shown;
    } cases[] = {{40, 0, "[o]ne"}, {41, 0, "[o]ne"}, {-5, 0, "[o]ne"}, {3, 3, "[f]ourth"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        view = MakeView();
        Start(c.index);
        EXPECT_EQ(view->Progress().LessonIndex(), c.lessonIndex);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(SelectionTest, SelectingTheRunningEntryRestartsAfterTheLineOnScreen) {
    Start(kMeasured);
    Type(u"m0");
    ASSERT_EQ(view->Practice().Mode(), ModeResult);
    view->SetLesson(kMeasured);
    EXPECT_EQ(view->Progress().CurrentAccount().levels[kMeasured].lineIndex, 1);
    EXPECT_EQ(view->Practice().Mode(), ModeMeasured);
    EXPECT_EQ(Shown(), "[m]1");
    EXPECT_EQ(RingText(), "");
    EXPECT_EQ(view->Practice().Recent().Position(), 0);
    EXPECT_EQ(view->Practice().Keystrokes().Count(), 0);
}

TEST_F(SelectionTest, ALayoutChangeKeepsTheEntryAndReadsTheNewFolder) {
    WriteKeys(u"x X\n=\ny Y\n=\n", "0");
    WriteLesson("lesson2", {u"zero a", u"zero b"}, "0");
    Start(kMeasured);
    view->SetLayoutPath(u"0");
    EXPECT_EQ(view->Progress().LessonIndex(), kMeasured);
    EXPECT_EQ(Shown(), "[z]ero b");
    EXPECT_EQ(view->Painter().Keys(), (KeyRows{{{u"x", u"X"}}, {{u"y", u"Y"}}}));
}

// A keyboard's layout path ("xkb:" and its name) is found by the frame's finder, never beside
// the program: its files come from the folder found, its keys show their AltGr characters, and
// without a finder, or with one that finds nothing, it reads as a missing folder.
TEST_F(SelectionTest, AKeyboardsLayoutPathReadsTheFolderItsFinderGives) {
    WriteKeys(u"q Q @\n=\n", "found");
    WriteLesson("lesson2", {u"kb a", u"kb b"}, "found");
    // A decoy: a folder with the very name of the path, beside the program. Its "beside" lines
    // would show up if the path were simply joined to the program's folder.
    WriteLesson("lesson2", {u"beside a", u"beside b"}, "xkb:us");
    Start(kMeasured);
    std::vector<std::u16string> asked;
    view->SetLayoutFolderFinder([&](const std::u16string& path) {
        asked.push_back(path);
        // The folder ends in a slash because file names are appended to it directly.
        return std::optional<std::filesystem::path>(dir.Path().native() + "/found/");
    });
    view->SetLayoutPath(u"xkb:us");
    EXPECT_EQ(asked, std::vector<std::u16string>{u"xkb:us"});
    EXPECT_EQ(view->Progress().LessonIndex(), kMeasured);
    EXPECT_EQ(Shown(), "[k]b b");
    EXPECT_EQ(view->Painter().Keys(), (KeyRows{{{u"q", u"Q", u"@"}}}));
    EXPECT_TRUE(window.messages.empty());
    // The shipped folders' path is not asked about.
    view->SetLayoutPath(u"1");
    EXPECT_EQ(asked.size(), 1u);

    view->SetLayoutFolderFinder([](const std::u16string&) { return std::nullopt; });
    window.messages.clear();
    view->SetLayoutPath(u"xkb:us");
    // Two reads fail, the key file and the lesson file, and each gives its own message.
    EXPECT_EQ(window.messages,
              (std::vector<std::u16string>{u"error reading file", u"error reading file"}));
    EXPECT_TRUE(view->Painter().Keys().empty());
    view->SetLayoutFolderFinder(nullptr);
    window.messages.clear();
    // The path is the same as before, yet the files are read again; otherwise no message would
    // come after the clearing above.
    view->SetLayoutPath(u"xkb:us");
    EXPECT_EQ(window.messages.size(), 2u) << "the folder beside the program is not read";

    // A finder may build the folder while the window paints: it is asked before the view has
    // changed anything of what it shows.
    ASSERT_TRUE(view->StartText(u"My Book", {u"ab", u"cd"}, 0));
    std::vector<std::pair<std::u16string, int>> seen;
    view->SetLayoutFolderFinder([&](const std::u16string&) {
        // Records what the view shows at the moment it asks. Had the course entry already replaced
        // the text, the title would no longer be My Book.
        seen.emplace_back(view->State().EntryTitle(), view->State().Mode());
        return std::optional<std::filesystem::path>(dir.Path().native() + "/found/");
    });
    const int mode = view->State().Mode();
    view->SetLayoutPath(u"xkb:us");
    // The single element also shows that one layout change asks the finder just once.
    EXPECT_EQ(seen, (std::vector<std::pair<std::u16string, int>>{{u"My Book", mode}}));
}

TEST_F(SelectionTest, AStoredPositionOutsideTheFile) {
    const struct {
        const char* name;
        int entry, lineIndex, lessonIndex;
        const char* shown;
        int storedForEntry;
    } cases[] = {
        {"sequential past its end starts the next entry", kSequential, 5, kMeasured, "[m]0", 0},
        {"sequential at its end starts the next entry", kSequential, 3, kMeasured, "[m]0", 0},
        {"measured past its end starts the file over", kMeasured, 7, kMeasured, "[m]0", 7},
        {"below 0 starts at line 0", kSequential, -3, kSequential, "[o]ne", -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view = MakeView();
        CAccount account(u"new");
        account.levels[std::size_t(c.entry)].lineIndex = c.lineIndex;
        // The account has to be in place before the start, which takes the entry's line from it.
        view->UseAccounts(AccountsOf(account));
        Start(c.entry);
        EXPECT_EQ(view->Progress().LessonIndex(), c.lessonIndex);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(view->Progress().CurrentAccount().levels[std::size_t(c.entry)].lineIndex,
                  c.storedForEntry);
    }
}

TEST_F(SelectionTest, FirstStartTypesTheSecondLineOfTheFirstLesson) {
    view->InitFont();
    ASSERT_EQ(view->Progress().Accounts().Count(), 1);
    EXPECT_EQ(view->Progress().CurrentAccount().name, u"new");
    EXPECT_EQ(view->Progress().LayoutPath(), u"1");
    EXPECT_EQ(view->Progress().LessonIndex(), 0);
    EXPECT_EQ(Shown(), "[t]wo");
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(SelectionTest, ALessonWithoutLinesLeavesTheViewIdleWithAMessage) {
    const std::u16string readError = u"error reading file";
    const struct {
        const char* name;
        std::string layout;
        bool emptyFile;
        std::vector<std::u16string> messages;
        std::string named;
    } cases[] = {
        {"missing layout folder", "9", false, {readError, readError}, "9"},
        {"empty lesson file", "1", true, {}, "1"},
        {"a layout path that leaves the program folder",
         "../1",
         false,
         {readError, readError},
         "../1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The middle line holds a single space and still counts as nothing to type, so a file that
        // can be read ends like a missing one, only without a read error.
        if (c.emptyFile) dir.Write("1/lesson1.txt", Utf16Le(u"\r\n \r\n"));
        view = MakeView();
        CAccount account(u"new");
        account.layoutPath = FromUtf8(c.layout);
        view->UseAccounts(AccountsOf(account));
        // Cleared here so that only what the start-up itself reports and repaints is compared.
        window.messages.clear();
        window.invalidations.clear();
        // The start-up selects twice; with nothing to type the second would only repeat.
        view->InitFont();
        EXPECT_EQ(window.messages, c.messages);
        EXPECT_EQ(view->Practice().Mode(), ModeIdle);
        // Not typed through: the next entry, which has lines, is not started.
        EXPECT_EQ(view->Progress().LessonIndex(), kSequential);
        EXPECT_EQ(view->Practice().IdleMessage(),
                  u"no lines to type in " + FromUtf8(LessonFile(c.named, "lesson1")));
        EXPECT_EQ(view->Practice().ExerciseLine(), u"");
        EXPECT_TRUE(view->Painter().TextLine().cells.empty());
        EXPECT_EQ(window.invalidations, std::vector<std::string>{"all erase"});
    }
}

TEST_F(SelectionTest, AKeyAfterALessonWithoutLinesOnlyRepaints) {
    CAccount account(u"new");
    account.layoutPath = u"9";
    view->UseAccounts(AccountsOf(account));
    view->SetLesson(kSequential);
    window.invalidations.clear();
    // The o would be right for lesson1 in folder 1. Here there is no line to hold it against, so
    // it is neither counted nor answered with a beep.
    Type(u"o");
    EXPECT_EQ(window.invalidations, std::vector<std::string>{"all erase"});
    EXPECT_EQ(window.beeps, 0);
    EXPECT_EQ(view->Practice().Keystrokes().Count(), 0);
}

TEST_F(SelectionTest, LeavingTheIdleScreenRepaintsTheWholeView) {
    Start(2);  // lesson3 has no file
    ASSERT_EQ(view->Practice().Mode(), ModeIdle);
    window.invalidations.clear();
    view->SetLesson(kSequential);
    ASSERT_EQ(Shown(), "[o]ne");
    // The message in the middle and the missing keyboard go with the one repaint of it all.
    ASSERT_FALSE(window.invalidations.empty());
    // Only the last repaint is compared; smaller areas may be asked for before it.
    EXPECT_EQ(window.invalidations.back(), "all erase");

    window.invalidations.clear();
    view->SetLesson(kMeasured);  // from a running lesson the new line's area is enough
    EXPECT_EQ(window.invalidations, std::vector<std::string>{"rect 447,147-553,186 erase"});
}

TEST_F(SelectionTest, ALessonStartReplacesTheLinesOfTheLastWhileTheReaderAppends) {
    // The line already in the list shows that the reader adds to what it is given, so a lesson
    // start has to empty the list itself.
    std::vector<std::u16string> lines{u"held"};
    ReadTextLines(window, LessonFile("1", "lesson2"), lines);
    ReadTextLines(window, LessonFile("1", "lesson4"), lines);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"held", u"m0", u"m1", u"m2", u"fourth"}));

    WriteLesson("lesson1", {u"one", u"two"});
    Start(kSequential);
    ASSERT_EQ(Shown(), "[o]ne");
    // Reads the same file a second time. If the lines piled up as one, two, one, two, the "two"
    // typed below would be followed by "one" instead of the next entry.
    view->SetLesson(kSequential);
    ASSERT_EQ(Shown(), "[t]wo");
    Type(u"two");
    // Two lines, not four: the end of the file starts the next entry.
    EXPECT_EQ(view->Progress().LessonIndex(), kMeasured);
    EXPECT_EQ(Shown(), "[m]0");
}

TEST_F(SelectionTest, AProgramFolderWhoseNameIsNotUtf8FindsItsFiles) {
    // The slash ends the hex escape; a following letter from a to f would be taken into it.
    const std::string folder = "jos\xe9/bin/";  // Latin-1, not UTF-8
    dir.Write(folder + "1/Keys.txt", Utf16Le(u"x X\n=\n"));
    dir.Write(folder + "1/lesson1.txt", Utf16Le(u"found\r\n"));
    // The folder is passed as the file system's own bytes. Turned into text and back, the \xe9
    // would be lost and the path would name another folder.
    view = std::make_unique<CKeyvaneView>(window, clock, dir.Path().native() + "/" + folder);
    Start(kSequential);
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(Shown(), "[f]ound");
    EXPECT_EQ(view->Painter().Keys(), (KeyRows{{{u"x", u"X"}}}));

    // Shown as text, the byte that is no UTF-8 becomes U+FFFD.
    Start(2);
    EXPECT_EQ(
        view->Practice().IdleMessage(),
        u"no lines to type in " + FromUtf8(dir.Path().native()) + u"/jos\ufffd/bin/1/lesson3.txt");
}

TEST_F(SelectionTest, TheViewSaysWhenItsModeEntryOrLayoutChanged) {
    int changes = 0;
    view->SetOnStateChange([&] { ++changes; });
    Start(kMeasured);
    // A start may report more than once, so only the fact that it reports is checked.
    EXPECT_GT(changes, 0);

    changes = 0;
    Type(u"m");  // an ordinary key changes none of them
    EXPECT_EQ(changes, 0);
    // Completes m0, the first line. Reaching the result screen is one change of mode, so exactly
    // one report is expected.
    Type(u"0");  // the result screen
    EXPECT_EQ(view->Practice().Mode(), ModeResult);
    EXPECT_EQ(changes, 1);

    changes = 0;
    WriteLesson("lesson2", {u"zero"}, "0");
    view->SetLayoutPath(u"0");
    EXPECT_GT(changes, 0);
    EXPECT_EQ(view->State().LayoutPath(), u"0");
}

}  // namespace
