// A keyboard outside the five shipped ones, as a learner with it would take it: the X server set
// to it, a fresh home, File -> Layout - Other Keyboard..., Enter. Its course is built, its first
// line typed with real key events on that keyboard is judged right all through, and the next
// start comes back to it.
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/e2e/E2e.h"
#include "tests/support/HiveFile.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using OtherKeyboard = E2e;

// File -> Layout - Other Keyboard..., then Enter once the dialog is there; true once the dialog
// has gone and the course of `keyboard` is built (its .source is written last, just before
// the frame switches to it).
bool TakeTheKeyboardShownFirst(Trainer& trainer, const std::string& keyboard) {
    trainer.MenuItem('f', 5);
    std::string dialog;
    for (int i = 0; i < 500 && dialog.empty(); ++i) {
        dialog = trainer.FindWindows("^Other Keyboard$");
        if (dialog.empty()) std::this_thread::sleep_for(20ms);
    }
    if (dialog.empty()) return false;
    trainer.Tool({"xdotool", "windowfocus", "--sync", dialog.substr(0, dialog.find('\n'))});
    trainer.Key("Return");
    const std::filesystem::path source =
        trainer.Home() / ".local/share/orvanta-tavrin/keyboards" / (keyboard + ".source");
    for (int i = 0; i < 1000; ++i) {
        if (std::filesystem::exists(source) && trainer.FindWindows("^Other Keyboard$").empty())
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

TEST_F(OtherKeyboard, EnterTakesTheDesktopsKeyboardAndItsLinesTypeRight) {
    const struct { std::string layout, variant; } cases[] = {{"us", "colemak"}, {"de", "neo"}};
    for (const auto& c : cases) {
        const std::string name = c.layout + "(" + c.variant + ")";
        const std::u16string stored = u"xkb:" + std::u16string(name.begin(), name.end());
        SCOPED_TRACE(name);
        Trainer trainer(session);
        ASSERT_EQ(trainer.Tool({"setxkbmap", c.layout, c.variant}), 0) << "the layout was not set";
        ASSERT_TRUE(trainer.Start());
        ASSERT_TRUE(TakeTheKeyboardShownFirst(trainer, name));
        const std::filesystem::path folder =
            trainer.Home() / ".local/share/orvanta-tavrin/keyboards" / name;
        const auto lines = trainer.LessonLines(folder.string(), "lesson1");
        ASSERT_GE(lines.size(), 10u) << "no course built in " << folder;
        const auto band = LineBand(session.SettledScreenshot());
        ASSERT_TRUE(band) << "no exercise line on screen";
        EXPECT_TRUE(TypesAsExpected(trainer, *band, lines[2]));
        EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
        {
            HiveFile hive(trainer.HivePath());
            EXPECT_EQ(hive.String(AccountKey(), u"LayoutPath"), stored);
        }

        // The next start: the same keyboard, two lines past the one left on screen, as for any
        // layout.
        ASSERT_TRUE(trainer.Start());
        EXPECT_TRUE(TypesAsExpected(trainer, *band, lines[5]));
        EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
        HiveFile hive(trainer.HivePath());
        EXPECT_EQ(hive.String(AccountKey(), u"LayoutPath"), stored);
    }
}

// A backup moved to another machine: the hive exported as a .reg file and imported into a fresh
// home, where no course folder exists. The first start builds it again and teaches from it.
TEST_F(OtherKeyboard, ARegFileBroughtToAFreshHomeBuildsTheKeyboardsFolderAgain) {
    // A folder of this run's own: a name shared under the system's temporary folder is written
    // and removed by every other run of this test on the machine.
    const TempDir moved;
    const std::string file = moved.File("moved.reg");
    {
        Trainer first(session);
        ASSERT_EQ(first.Tool({"setxkbmap", "us", "colemak"}), 0);
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(TakeTheKeyboardShownFirst(first, "us(colemak)"));
        ASSERT_TRUE(LineBand(session.SettledScreenshot()));
        EXPECT_EQ(first.Exit(), std::optional<int>(1));
        ASSERT_EQ(first.Tool({ORVANTA_REG, "export", file}), 0);
    }
    // The other machine has another keyboard set: the stored one counts, not the desktop's.
    Trainer second(session);
    ASSERT_EQ(second.Tool({"setxkbmap", "us"}), 0);
    ASSERT_EQ(second.Tool({ORVANTA_REG, "import", file}), 0);
    const std::filesystem::path folder =
        second.Home() / ".local/share/orvanta-tavrin/keyboards/us(colemak)";
    ASSERT_FALSE(std::filesystem::exists(folder));
    ASSERT_TRUE(second.Start());
    const auto lines = second.LessonLines(folder.string(), "lesson1");
    ASSERT_GE(lines.size(), 10u) << "no course built in " << folder;
    const auto band = LineBand(session.SettledScreenshot());
    ASSERT_TRUE(band);
    // The first run left line 2 on screen; this start shows two past it.
    EXPECT_TRUE(TypesAsExpected(second, *band, lines[4]));
    EXPECT_EQ(second.Exit(), std::optional<int>(1));
}

}  // namespace
