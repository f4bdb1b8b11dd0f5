// A keyboard outside the five shipped ones, as a learner with it would take it: the X server set
// to it, a fresh home, File -> Layout - Other Keyboard..., Enter. Its course is built, its first
// line typed with real key events on that keyboard is judged right all through, and the next
// start comes back to it.
#include <string>

#include "tests/e2e/E2e.h"
#include "tests/support/HiveFile.h"

namespace {

using OtherKeyboard = E2e;

TEST_F(OtherKeyboard, EnterTakesTheDesktopsKeyboardAndItsLinesTypeRight) {
    Trainer trainer(session);
    ASSERT_EQ(trainer.Tool({"setxkbmap", "us", "colemak"}), 0) << "the layout was not set";
    ASSERT_TRUE(trainer.Start());
    trainer.MenuItem('f', 5);  // Layout - Other Keyboard...
    trainer.Key("Return");
    const std::filesystem::path folder =
        trainer.Home() / ".local/share/orvanta-tavrin/keyboards/us(colemak)";
    const auto lines = trainer.LessonLines(folder.string(), "lesson1");
    ASSERT_GE(lines.size(), 10u) << "no course built in " << folder;
    const auto band = LineBand(session.SettledScreenshot());
    ASSERT_TRUE(band) << "no exercise line on screen";
    EXPECT_TRUE(TypesAsExpected(trainer, *band, lines[2]));
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    {
        HiveFile hive(trainer.HivePath());
        EXPECT_EQ(hive.String(AccountKey(), u"LayoutPath"), u"xkb:us(colemak)");
    }

    // The next start: the same keyboard, two lines past the one left on screen, as for any
    // layout.
    ASSERT_TRUE(trainer.Start());
    EXPECT_TRUE(TypesAsExpected(trainer, *band, lines[5]));
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    HiveFile hive(trainer.HivePath());
    EXPECT_EQ(hive.String(AccountKey(), u"LayoutPath"), u"xkb:us(colemak)");
}

}  // namespace
