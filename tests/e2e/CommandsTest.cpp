// The menus and the keys of the frame through the real window: entries, check marks and the
// title, the layouts with theirs, and the panels of F2, F3 and F4.
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "tests/e2e/E2e.h"
#include "tests/support/HiveFile.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Commands = E2e;

// Where in the open menu the check mark is: the middle row of the dark pixels in the column of
// the check boxes, from the menu's top; nothing when no item is checked.
std::optional<int> CheckRow(const QImage& screen, Region menu) {
    int sum = 0, weighted = 0;
    for (int y = menu.top; y < menu.bottom; ++y)
        for (int x = menu.left + 6; x < menu.left + 24; ++x) {
            const QRgb p = screen.pixel(x, y);
            if (qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80) ++sum, weighted += y - menu.top;
        }
    if (sum < 10) return std::nullopt;
    return weighted / sum;
}

// The item of the open menu, its items `rowHeight` high, whose check box holds the check; -1 for
// none.
int CheckedItem(const QImage& screen, Region menu, double rowHeight) {
    const auto row = CheckRow(screen, menu);
    return row ? int(*row / rowHeight) : -1;
}

QImage Black(const QImage& like) {
    QImage black(like.size(), like.format());
    black.fill(Qt::black);
    return black;
}

struct Item {
    char menu;
    int index, items;
};

TEST_F(Commands, EachMenuItemStartsItsEntryWithItsTitleAndCheckMark) {
    // Every item of both menus; the lessons' ids are out of order from lesson 13 to 16.
    const char* rows[] = {"home row",   "home row",   "top row",    "top row",   "bottom row",
                          "bottom row", "number row", "number row", "home row",  "home row",
                          "top row",    "top row",    "bottom row", "bottom row"};
    std::vector<Item> items;
    std::vector<std::string> titles;
    for (int n = 1; n <= 20; ++n)
        titles.push_back("Lesson " + std::to_string(n) + " - " +
                         (n <= 14 ? rows[n - 1] : "other symbols"));
    for (int k = 1; k <= 5; ++k) titles.push_back("Test - " + std::to_string(100 * k));
    for (int i = 0; i < 25; ++i)
        items.push_back({i < 20 ? 'l' : 'i', i < 20 ? i : i - 20, i < 20 ? 20 : 5});
    Trainer trainer(session);
    ASSERT_TRUE(trainer.Start());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        SCOPED_TRACE(titles[i]);
        trainer.MenuItem(item.menu, item.index);
        const std::string title = "Orvanta Tavrin : " + titles[i];
        EXPECT_EQ(AwaitTitle(trainer, title), title);
        // The Lessons menu ends in Open Text and Recent Texts after a separator, whose few pixels
        // make its 22 items' rows no shorter than they are; the Improving menu's 5 speed tests,
        // followed by a separator and the weak spots, have the same rows.
        double rowHeight = 0;
        for (char menu : {'l', 'i'}) {
            trainer.Key(std::string("alt+") + menu);
            std::optional<Region> open;
            for (int i = 0; i < 100 && !open; ++i) open = trainer.OpenMenu();
            ASSERT_TRUE(open);
            if (menu == 'l') rowHeight = (open->bottom - open->top) / 22.0;
            const int wanted = menu == item.menu ? item.index : -1;
            int checked = -2;
            for (int i = 0; i < 40 && checked != wanted; ++i) {
                if (i > 0) std::this_thread::sleep_for(50ms);
                checked = CheckedItem(session.Screenshot(), *open, rowHeight);
            }
            EXPECT_EQ(checked, wanted) << "menu " << menu;
            trainer.Key("Escape Escape");
            for (int i = 0; i < 100 && trainer.OpenMenu(); ++i) std::this_thread::sleep_for(20ms);
        }
    }
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    HiveFile hive(trainer.HivePath());
    EXPECT_EQ(hive.Dword(AccountKey(), u"LevelId"), 36u);
}

TEST_F(Commands, LayoutsAndThePanelKeysChangeWhatIsShown) {
    Trainer trainer(session, {.pictures = true});
    ASSERT_TRUE(trainer.Start());
    const QImage standard = session.SettledScreenshot();
    const auto band = LineBand(standard);
    ASSERT_TRUE(band);
    const Region keyboard = BelowLine(standard, *band);
    // A corner of the picture that neither the line nor the keyboard covers.
    const Region corner = {1100, 40, 1270, 200};
    ASSERT_GT(Differing(standard, Black(standard), corner), 0);

    trainer.MenuItem('f', 0);  // Dvorak
    const QImage dvorak = session.SettledScreenshot();
    EXPECT_GT(Differing(standard, dvorak, keyboard), 500) << "the keyboard shows another layout";
    EXPECT_GT(Differing(standard, dvorak, *band), 100) << "the line comes from another file";
    trainer.MenuItem('f', 1);  // Standard again
    const QImage back = session.SettledScreenshot();
    EXPECT_EQ(Differing(standard, back, keyboard), 0);

    trainer.Key("F2");
    const QImage hidden = session.SettledScreenshot();
    EXPECT_EQ(CountColour(hidden, kRim, keyboard) + CountColour(hidden, kBright, keyboard), 0);
    trainer.Key("F2");
    EXPECT_EQ(Differing(back, session.SettledScreenshot(), keyboard), 0);

    trainer.Key("F3");
    const QImage black = session.SettledScreenshot();
    EXPECT_EQ(Differing(black, Black(black), corner), 0) << "F3 hides the picture";
    EXPECT_GT(CountColour(black, kBright, *band), 0) << "and leaves the line";
    trainer.Key("F3");
    EXPECT_EQ(Differing(back, session.SettledScreenshot(), corner), 0);
    trainer.Key("F4");
    EXPECT_GT(Differing(back, session.SettledScreenshot(), corner), 1000) << "F4: another picture";

    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    HiveFile hive(trainer.HivePath());
    EXPECT_EQ(hive.String(AccountKey(), u"LayoutPath"), u"1");
    EXPECT_EQ(hive.Dword(AppKey(), u"Keyboard"), 1u);
    EXPECT_EQ(hive.Dword(AppKey(), u"Image"), 2u);
}

TEST_F(Commands, EachLayoutItemShowsItsLayoutAndCarriesTheMark) {
    Trainer trainer(session);
    // Layouts that are not delivered yet stand in as copies of others, unlike their neighbours.
    for (const auto& [folder, copy] : {std::pair{"3", "0"}, std::pair{"4", "2"}})
        if (!fs::exists(trainer.Bin() / folder))
            fs::copy(trainer.Bin() / copy, trainer.Bin() / folder, fs::copy_options::recursive);
    ASSERT_TRUE(trainer.Start());
    QImage before = session.SettledScreenshot();
    const auto band = LineBand(before);
    ASSERT_TRUE(band);
    const Region keyboard = BelowLine(before, *band);
    // Dvorak, Standard, Russian, German, French: the items above the separator.
    std::vector<int> rows;
    for (int item : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE("item " + std::to_string(item));
        trainer.MenuItem('f', item);
        const QImage shown = session.SettledScreenshot();
        EXPECT_GT(Differing(before, shown, keyboard), 500) << "another keyboard";
        before = shown;
        trainer.Key("alt+f");
        std::optional<Region> open;
        for (int i = 0; i < 100 && !open; ++i) open = trainer.OpenMenu();
        ASSERT_TRUE(open);
        const auto row = CheckRow(session.SettledScreenshot(), *open);
        ASSERT_TRUE(row) << "no item checked";
        rows.push_back(*row);
        trainer.Key("Escape Escape");
        for (int i = 0; i < 100 && trainer.OpenMenu(); ++i) std::this_thread::sleep_for(20ms);
    }
    // The mark moves down one item at a time.
    const int step = rows[1] - rows[0];
    EXPECT_GT(step, 10);
    for (int item = 2; item < 5; ++item) EXPECT_NEAR(rows[item] - rows[0], item * step, 3) << item;

    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    HiveFile hive(trainer.HivePath());
    EXPECT_EQ(hive.String(AccountKey(), u"LayoutPath"), u"4");
}

}  // namespace
