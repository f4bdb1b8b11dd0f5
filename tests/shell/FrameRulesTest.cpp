/*
 * Checks the rules behind the main frame with tables of cases and no window open: where a window
 * is placed, what the title says, which menu items are marked, and what the menus and keys hold.
 * Placement tests pass stored bytes or plain edges to the rule and compare the result as text from
 * RectText. The mark tests go from layout and entry to command ids and the command tests go back
 * again, so both rest on the same numbering of entries. No test leaves state for another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/ViewMode.h"
#include "platform/RegKey.h"
#include "shell/CheckMarks.h"
#include "shell/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/Title.h"
#include "shell/WindowRect.h"

namespace {

// Writes left,top-right,bottom. A negative edge keeps its sign, so top 100 and right -600 read
// "100--600": the first dash separates, the second belongs to the number.
std::string RectText(const LtrbRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// A stored value counts only if it is REG_BINARY, exactly 16 bytes long, with right beyond left
// and bottom beyond top. Otherwise the default is used: the full width and the height less 30,
// here 1024 - 30 = 994.
TEST(WindowRect, StoredValueOrScreenDefault) {
    struct Case {
        const char* name;
        std::optional<Hive::Value> stored;
        const char* expected;
    };
    const Size screen{1280, 1024};
    const LtrbRect areas[] = {{0, 0, 1280, 1024}};
    // A sound rectangle off the screen is moved, not replaced: -3000,5000 to -2000,5600 is 1000 by
    // 600, so it lands at left 0 and top 1024 - 600 = 424. The 20-byte row is refused although its
    // first 16 bytes are good.
    const Case cases[] = {
        {"nothing stored", std::nullopt, "0,0-1280,994"},
        {"good rectangle",
         Hive::Value{u"WindowRect", reg::REG_BINARY, WindowRectBytes({10, 20, 810, 620})},
         "10,20-810,620"},
        {"off the screen is brought onto it",
         Hive::Value{u"WindowRect", reg::REG_BINARY, WindowRectBytes({-3000, 5000, -2000, 5600})},
         "0,424-1000,1024"},
        {"right equals left",
         Hive::Value{u"WindowRect", reg::REG_BINARY, WindowRectBytes({100, 20, 100, 620})},
         "0,0-1280,994"},
        {"bottom above top",
         Hive::Value{u"WindowRect", reg::REG_BINARY, WindowRectBytes({10, 620, 810, 20})},
         "0,0-1280,994"},
        {"20 bytes",
         Hive::Value{u"WindowRect", reg::REG_BINARY,
                     WindowRectBytes({10, 20, 810, 620}) + std::string("\1\0\0\0", 4)},
         "0,0-1280,994"},
        {"15 bytes",
         Hive::Value{u"WindowRect", reg::REG_BINARY,
                     WindowRectBytes({10, 20, 810, 620}).substr(0, 15)},
         "0,0-1280,994"},
        {"wrong type",
         Hive::Value{u"WindowRect", reg::REG_DWORD, WindowRectBytes({10, 20, 810, 620})},
         "0,0-1280,994"},
        {"empty value", Hive::Value{u"WindowRect", reg::REG_BINARY, ""}, "0,0-1280,994"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectText(ChooseWindowRect(c.stored, screen, areas)), c.expected) << c.name;
    }
}

// On Wayland the default is the primary screen's usable area, as Qt gives it: the frame, title
// bar and all, then fits beside the panels. A stored rectangle is taken as on X11.
TEST(WindowRect, TheWaylandDefaultFitsTheUsableArea) {
    struct Case {
        const char* name;
        Size screen;
        std::vector<LtrbRect> areas;
        std::optional<Hive::Value> stored;
        const char* expected;
    };
    // The first area is the primary's, so the second one has no part in the default. Without any
    // area the default falls back to the X11 rule, 768 - 30 = 738.
    const Case cases[] = {
        {"1024 x 768, a panel at the top",
         {1024, 768},
         {{0, 32, 1024, 768}},
         std::nullopt,
         "0,32-1024,768"},
        {"1366 x 768, a panel at the foot",
         {1366, 768},
         {{0, 0, 1366, 720}},
         std::nullopt,
         "0,0-1366,720"},
        {"two screens: the primary's",
         {1920, 1080},
         {{0, 0, 1920, 1040}, {1920, 0, 3200, 1024}},
         std::nullopt,
         "0,0-1920,1040"},
        {"no screen known", {1024, 768}, {}, std::nullopt, "0,0-1024,738"},
        {"a stored rectangle",
         {1024, 768},
         {{0, 32, 1024, 768}},
         Hive::Value{u"WindowRect", reg::REG_BINARY, WindowRectBytes({10, 40, 810, 640})},
         "10,40-810,640"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RectText(ChooseWindowRect(c.stored, c.screen, c.areas, DefaultFrame::UsableArea)),
                  c.expected)
            << c.name;
        // A stored rectangle would hide the default, and the row without areas already expects the
        // X11 result. The remaining rows show that the fourth argument alone changes the answer.
        if (!c.stored && !c.areas.empty()) {
            // On X11 the default stays the screen's width and its height less 30.
            EXPECT_EQ(ChooseWindowRect(c.stored, c.screen, c.areas),
                      (LtrbRect{0, 0, c.screen.width, c.screen.height - 30}))
                << c.name;
        }
    }
}

// Only what cannot be used is mended: too large for a window, or nowhere on a screen. The rest,
// partly off the screens or larger than one, is used as it was stored.
TEST(WindowRect, OnlyARectangleTooLargeOrNowhereOnAScreenIsMended) {
    // Between these two ends a width is 4294967295, which int cannot hold, so the fitting must not
    // subtract edges as plain int.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // A primary screen with a panel at its foot, and a smaller one to its right.
    const std::vector<LtrbRect> two = {{0, 0, 1920, 1050}, {1920, 0, 3200, 1024}};
    const std::vector<LtrbRect> primaryOnly = {two[0]};
    const std::vector<LtrbRect> leftOfPrimary = {two[0], {-1280, 0, 0, 1024}};
    struct Case {
        const char* name;
        LtrbRect stored;
        const std::vector<LtrbRect>& screens;
        const char* expected;
    };
    // One shared pixel is enough to leave a rectangle alone: right and bottom edges are exclusive,
    // so 1919,1049 is the last pixel of a 1920 by 1050 area. A side of 32767 is accepted, while
    // 32768 is cut to the screen's 1920. Side length is not the whole rule, as 30000 by 30000 is
    // cut down too but 4100 by 3100 stays. A far rectangle of 800 by 600 keeps its size and ends
    // at 1920,1050, hence starts at 1120,450.
    const Case cases[] = {
        {"within the primary", {100, 100, 900, 700}, two, "100,100-900,700"},
        {"within the second", {2000, 100, 2800, 700}, two, "2000,100-2800,700"},
        {"filling the primary exactly", {0, 0, 1920, 1050}, two, "0,0-1920,1050"},
        {"across both: onto the one holding more",
         {1500, 100, 2300, 700},
         two,
         "1500,100-2300,700"},
        {"across both, off the foot of the second",
         {1500, 800, 2300, 1400},
         two,
         "1500,800-2300,1400"},
        {"above the top", {100, -20, 900, 580}, two, "100,-20-900,580"},
        {"one pixel on the primary", {1919, 1049, 2719, 1649}, primaryOnly, "1919,1049-2719,1649"},
        {"larger than the screens, not too large",
         {-100, -100, 4000, 3000},
         two,
         "-100,-100-4000,3000"},
        {"larger than any screen", {0, 0, 30000, 30000}, two, "0,0-1920,1050"},
        {"a side too long", {10, 10, 10 + 32768, 500}, two, "0,10-1920,500"},
        {"the longest side, thin", {0, 10, 32767, 20}, two, "0,10-32767,20"},
        {"the whole int range", {kMin, kMin, kMax, kMax}, two, "0,0-1920,1050"},
        {"far away", {100000, 100000, 100800, 100600}, two, "1120,450-1920,1050"},
        {"at the far end of int", {kMax - 10, kMax - 10, kMax, kMax}, two, "1910,1040-1920,1050"},
        {"at the near end of int", {kMin, kMin, kMin + 10, kMin + 10}, two, "0,0-10,10"},
        {"taller than the second, mostly on it",
         {2000, -500, 2800, 2000},
         two,
         "2000,-500-2800,2000"},
        {"nowhere, beside the primary", {-900, 100, -100, 700}, primaryOnly, "0,100-800,700"},
        {"on a monitor since unplugged", {2000, 100, 2800, 700}, primaryOnly, "1120,100-1920,700"},
        {"on a monitor left of the primary, partly off it",
         {-1400, 100, -600, 700},
         leftOfPrimary,
         "-1400,100--600,700"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectText(FitOnScreens(c.stored, c.screens)), c.expected) << c.name;

    // Nothing known of the screens: nothing to fit to.
    const LtrbRect far = {100000, 100000, 100800, 100600};
    EXPECT_EQ(FitOnScreens(far, {}), far);
    // An area without width or height counts as no screen; fitting to it would shrink the window
    // to nothing.
    const LtrbRect empty[] = {{0, 0, 0, 0}};
    EXPECT_EQ(FitOnScreens(far, empty), far);
}

// A window of its own opens over the frame and wholly on the usable area, title bar included,
// shrunk to it where it is larger: the statistics window's 980 x 680 on small and scaled screens.
TEST(WindowRect, AWindowOverTheFrameIsPlacedWhollyOnTheUsableArea) {
    // These are margins around the inside, not a rectangle: the outside is 2 wider and 31 higher
    // than the inside.
    const LtrbRect titleBar{1, 30, 1, 1};
    struct Case {
        const char* name;
        Size wanted;
        LtrbRect over, area;
        const char* expected;  // the inside
    };
    // Results are the inside, but centring and fitting go by the outside. For 600 by 400 that is
    // 602 by 431; taking half, 301 and 215, from the frame's centre 600,400 gives 299,185, so the
    // inside starts at 300,215. Over the frame to the right, the outside is held at 1920 - 602 =
    // 1318. In the 20 by 20 area the margins exceed the height, and the inside becomes 0 high, not
    // negative.
    const Case cases[] = {
        // 1920 x 1080 at scale 2: 960 x 540 logical pixels, a panel of 27 at the top.
        {"1920 x 1080 at 200 %", {980, 680}, {0, 27, 960, 540}, {0, 27, 960, 540}, "1,57-959,539"},
        // 1366 x 768 at 125 %: 1093 x 614, a panel of 32 at the foot; the frame high up.
        {"1366 x 768 at 125 %",
         {980, 680},
         {0, -200, 1093, 300},
         {0, 0, 1093, 582},
         "56,30-1036,581"},
        {"fits: centred over the frame",
         {600, 400},
         {100, 100, 1100, 700},
         {0, 0, 1920, 1050},
         "300,215-900,615"},
        {"over a frame off to the right",
         {600, 400},
         {1700, 100, 2700, 700},
         {0, 0, 1920, 1050},
         "1319,215-1919,615"},
        {"on a second screen's area",
         {600, 400},
         {2000, 100, 2800, 700},
         {1920, 0, 3200, 1024},
         "2100,215-2700,615"},
        {"an area smaller than the title bar",
         {600, 400},
         {0, 0, 20, 20},
         {0, 0, 20, 20},
         "1,30-19,30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectText(PlaceWindowOnArea(c.wanted, c.over, c.area, titleBar)), c.expected)
            << c.name;
}

TEST(WindowRect, SizesOfRectanglesOfAnyEdges) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    EXPECT_EQ(SizeOf({10, 20, 810, 620}), (Size{800, 600}));
    EXPECT_EQ(SizeOf({kMin, kMin, kMax, kMax}), (Size{kMax, kMax}));
    // Edges in the wrong order give 0 instead of a negative side, as with 4 - 5. In the check
    // above, a side too long for int stops at kMax.
    EXPECT_EQ(SizeOf({kMax, 5, kMin, 4}), (Size{0, 0}));
}

// Fixes the stored form: left, top, right, bottom, four bytes each, lowest first, so -2 is fe ff
// ff ff. Changing it would misread rectangles already stored. The length 16 is passed because the
// literal contains zero bytes.
TEST(WindowRect, BytesAreLittleEndianSignedEdges) {
    EXPECT_EQ(WindowRectBytes({1, -2, 0x01020304, 0}),
              std::string("\x01\0\0\0\xfe\xff\xff\xff\x04\x03\x02\x01\0\0\0\0", 16));
}

// The entry name is the same in every row, so the mode alone decides: idle and result drop it even
// though it was given.
TEST(Title, EntryNameOnlyWhileALineIsTyped) {
    struct Case {
        int mode;
        const char16_t* expected;
    };
    const Case cases[] = {
        {ModeIdle, u"Orvanta Tavrin"},
        {ModeSequential, u"Orvanta Tavrin : Lesson 1 - home row"},
        {ModeMeasured, u"Orvanta Tavrin : Lesson 1 - home row"},
        {ModeResult, u"Orvanta Tavrin"},
        {ModeCorrecting, u"Orvanta Tavrin : Lesson 1 - home row"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MakeTitle(c.mode, u"Lesson 1 - home row"), c.expected) << "mode " << c.mode;
    }
}

// Whole sets are compared, so a surplus mark fails like a missing one. Layout and entry are judged
// apart: folder 5 has no item, yet its lesson is still marked.
TEST(CheckMarks, LayoutAndEntryDecideTheMarks) {
    struct Case {
        const char* name;
        std::u16string layout;
        int index;
        std::set<int> expected;
    };
    // Entries 0 to 19 are lessons and 20 to 39 speed tests, four to a menu item. Index 29 is 9
    // past the first test and 9 / 4 = 2, so it marks the third item, 300.
    const Case cases[] = {
        {"standard, first lesson", u"1", 0, {ID_LAYOUT_STANDARD, ID_LESSON_1}},
        {"dvorak, last lesson", u"0", 19, {ID_LAYOUT_DVORAK, ID_LESSON_20}},
        {"lesson 13 has the id after 16's", u"1", 12, {ID_LAYOUT_STANDARD, ID_LESSON_13}},
        {"lesson 15", u"1", 14, {ID_LAYOUT_STANDARD, ID_LESSON_15}},
        {"first speed test", u"1", 20, {ID_LAYOUT_STANDARD, ID_IMPROVING_100}},
        {"175 belongs to 100", u"1", 23, {ID_LAYOUT_STANDARD, ID_IMPROVING_100}},
        {"200 starts its group", u"1", 24, {ID_LAYOUT_STANDARD, ID_IMPROVING_200}},
        {"last speed test", u"1", 39, {ID_LAYOUT_STANDARD, ID_IMPROVING_500}},
        {"russian", u"2", 5, {ID_LAYOUT_2, ID_LESSON_6}},
        {"german", u"3", 7, {ID_LAYOUT_GERMAN, ID_LESSON_8}},
        {"french", u"4", 29, {ID_LAYOUT_FRENCH, ID_IMPROVING_300}},
        {"no item for folder 5", u"5", 0, {ID_LESSON_1}},
        {"layout compared as a whole", u"01", 1, {ID_LESSON_2}},
        {"nothing selected yet", u"0", -1, {ID_LAYOUT_DVORAK}},
        {"past the catalogue", u"", 40, {}},
        {"a keyboard of the desktop", u"xkb:de(neo)", 2, {ID_LAYOUT_OTHER, ID_LESSON_3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckedCommands(c.layout, c.index), c.expected) << c.name;
    }
}

// Runs through the catalogue and one index beyond each end. A command that can be marked needs a
// place both in the menu and in CheckMarkCommands.
TEST(CheckMarks, EveryMarkedCommandIsInTheMenu) {
    std::set<int> menuIds;
    for (const MenuItem& item : MenuItems()) menuIds.insert(item.id);
    for (int index = -1; index <= 40; ++index) {
        for (int id : CheckedCommands(index % 2 ? u"0" : u"xkb:us", index)) {
            EXPECT_TRUE(menuIds.count(id)) << id;
            // CheckMarkCommands is called anew for each iterator, so it must give the same
            // container every time; iterators of different containers cannot be compared.
            EXPECT_NE(std::find(CheckMarkCommands().begin(), CheckMarkCommands().end(), id),
                      CheckMarkCommands().end())
                << id;
        }
    }
}

// The reverse of the marks: a speed test item stands for four entries and starts the first, so 300
// gives 20 + 2 * 4 = 28.
TEST(Commands, EachSelectingCommandSelectsItsLayoutOrEntry) {
    struct Case {
        int id;
        std::u16string layout;  // the folder it switches to, or
        int entry;              // the entry it starts; -1 for neither
    };
    const Case cases[] = {
        {ID_LESSON_1, u"", 0},
        {ID_LESSON_3, u"", 2},
        {ID_LESSON_12, u"", 11},
        {ID_LESSON_13, u"", 12},
        {ID_LESSON_15, u"", 14},
        {ID_LESSON_20, u"", 19},
        {ID_IMPROVING_100, u"", 20},
        {ID_IMPROVING_300, u"", 28},
        {ID_IMPROVING_500, u"", 36},
        {ID_LAYOUT_DVORAK, u"0", -1},
        {ID_LAYOUT_STANDARD, u"1", -1},
        {ID_LAYOUT_2, u"2", -1},
        {ID_LAYOUT_GERMAN, u"3", -1},
        {ID_LAYOUT_FRENCH, u"4", -1},
        {ID_VIEW_KEYBOARD, u"", -1},
        {32776, u"", -1},
        {0, u"", -1},
    };
    for (const Case& c : cases) {
        const auto selection = SelectionOf(c.id);
        // No selection and a selection without a folder both become empty text, so one comparison
        // serves every row.
        EXPECT_EQ(selection && selection->layoutFolder ? selection->layoutFolder : u"", c.layout)
            << c.id;
        EXPECT_EQ(LessonIndexForCommand(c.id).value_or(-1), c.entry) << c.id;
        // A command that selects neither must give no selection at all, not one with empty
        // members.
        EXPECT_EQ(selection.has_value(), !c.layout.empty() || c.entry >= 0) << c.id;
    }
}

TEST(Commands, TheFileMenuKeepsItsItemsAndAddsTheLayoutsAfterThem) {
    std::vector<std::pair<std::u16string, int>> file;
    // An item without text is a separator; writing it as "-" lets the comparison check its place
    // in the order too.
    for (const MenuItem& item : MenuItems())
        if (item.menu == 0) file.emplace_back(item.text ? item.text : u"-", item.id);
    const std::vector<std::pair<std::u16string, int>> expected = {
        {u"Layout - United States - &Dworak", ID_LAYOUT_DVORAK},
        {u"Layout - United States - &Standard", ID_LAYOUT_STANDARD},
        {u"Layout - &Russian", ID_LAYOUT_2},
        {u"Layout - German - &QWERTZ", ID_LAYOUT_GERMAN},
        {u"Layout - French - &AZERTY", ID_LAYOUT_FRENCH},
        {u"Layout - &Other Keyboard...", ID_LAYOUT_OTHER},
        {u"-", 0},
        {u"&Exit", ID_APP_EXIT},
        // The class comes after every item of the menu as it was.
        {u"-", 0},
        {u"Join a &Class...", ID_FILE_JOIN_CLASS},
        {u"Leave the &Class", ID_FILE_LEAVE_CLASS},
        {u"Class &Overview...", ID_FILE_CLASS_OVERVIEW},
    };
    EXPECT_EQ(file, expected);
}

TEST(Commands, TheViewMenuAddsStatisticsAfterASeparatorWithF5) {
    std::vector<std::pair<std::u16string, int>> view;
    // In this comparison the key after the tab is just label text; its binding is checked further
    // down, against Accelerators.
    for (const MenuItem& item : MenuItems())
        if (item.menu == 3) view.emplace_back(item.text ? item.text : u"-", item.id);
    const std::vector<std::pair<std::u16string, int>> expected = {
        {u"&Status Bar", ID_VIEW_STATUS_BAR},
        {u"&Keyboard\tF2", ID_VIEW_KEYBOARD},
        {u"&Image\tF3", ID_VIEW_IMAGE},
        {u"&Next Image\tF4", ID_VIEW_NEXT_IMAGE},
        {u"Images &Folder...", ID_VIEW_IMAGES_FOLDER},
        {u"-", 0},
        {u"S&tatistics...\tF5", ID_VIEW_STATISTICS},
        {u"So&und", ID_VIEW_SOUND},
        {u"Mark &Wrong Keys", ID_VIEW_MARK_WRONG_KEYS},
        {u"Daily &Goal...", ID_VIEW_DAILY_GOAL},
    };
    EXPECT_EQ(view, expected);

    // F5 was free: it is bound once, to the statistics, and every other key keeps its id.
    std::map<std::string, int> keys;
    // emplace leaves an existing key alone and reports false, so a key bound twice fails here by
    // name.
    for (const Accelerator& a : Accelerators())
        EXPECT_TRUE(keys.emplace(a.key, a.id).second) << a.key;
    // Square brackets insert 0 for an absent key, so a lost binding shows up as a wrong id rather
    // than an exception.
    EXPECT_EQ(keys["F5"], ID_VIEW_STATISTICS);
    EXPECT_EQ(keys["F2"], ID_VIEW_KEYBOARD);
    EXPECT_EQ(keys["F4"], ID_VIEW_NEXT_IMAGE);
    EXPECT_EQ(keys["F6"], ID_NEXT_PANE);
}

}  // namespace
