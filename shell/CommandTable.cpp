/*
 * Holds the menus and accelerator keys as constant tables and answers questions about a command id
 * from them. A menu item ties its text and id to an optional selection, either a keyboard layout
 * or a run of catalogue entries. SelectionOf searches the items for an id, and
 * LessonIndexForCommand narrows its answer to a catalogue index. The accelerators are a separate
 * table that meets the menus only through the ids.
 */
#include "shell/CommandTable.h"

#include "platform/Translation.h"
#include "shell/CommandIds.h"

namespace {

// The order is shared with the Menu enum below: an item stores its menu as an index into this
// array, so a title added or moved here needs the same change there.
constexpr const char16_t* kMenuTitles[] = {OT_TR("Menu", "&File"), OT_TR("Menu", "&Lessons"),
                                           OT_TR("Menu", "&Improving"), OT_TR("Menu", "&View"),
                                           OT_TR("Menu", "&Help")};

// Unscoped on purpose of use: the enumerators convert to the int that MenuItem::menu holds.
enum Menu { File, Lessons, Improving, View, Help };

// Leaves `entry` at -1 and `marked` at 0. A non-null folder is what tells a layout selection from
// an entry selection.
constexpr Selection Layout(const char16_t* folder) {
    return {.layoutFolder = folder};
}
// Lessons are numbered from 1 and the catalogue from 0, so lesson 1 selects entry 0 and lesson 20
// entry 19. Each is marked for its own entry alone.
constexpr Selection Lesson(int n) {
    return {.entry = n - 1, .marked = 1};
}
// An improving item starts the first of its group of four speed tests and is marked while any
// of them runs.
constexpr Selection SpeedTests(int level) {
    // The tests follow the 20 lessons in the catalogue, four to each level: 100 gives entries 20
    // to 23, 200 gives 24 to 27, and 500 gives 36 to 39. `level` must be a multiple of 100 from
    // 100 up, since the division drops any remainder.
    return {.entry = 20 + 4 * (level / 100 - 1), .marked = 4};
}

// Rows of one menu stand together in the order they are listed. A row without a fourth value
// selects nothing, so SelectionOf gives nothing for it, and a null text with id 0 is a separator.
// The lesson and speed test rows depend on the catalogue's order through the helpers above;
// inserting an entry there would shift what they start.
constexpr MenuItem kMenuItems[] = {
    {File, OT_TR("Menu", "Layout - United States - &Dworak"), ID_LAYOUT_DVORAK, Layout(u"0")},
    {File, OT_TR("Menu", "Layout - United States - &Standard"), ID_LAYOUT_STANDARD, Layout(u"1")},
    {File, OT_TR("Menu", "Layout - &Russian"), ID_LAYOUT_2, Layout(u"2")},
    {File, OT_TR("Menu", "Layout - German - &QWERTZ"), ID_LAYOUT_GERMAN, Layout(u"3")},
    {File, OT_TR("Menu", "Layout - French - &AZERTY"), ID_LAYOUT_FRENCH, Layout(u"4")},
    {File, OT_TR("Menu", "Layout - &Other Keyboard..."), ID_LAYOUT_OTHER},
    {File, nullptr, 0},
    {File, OT_TR("Menu", "&Exit"), ID_APP_EXIT},
    {File, nullptr, 0},
    {File, OT_TR("Menu", "Join a &Class..."), ID_FILE_JOIN_CLASS},
    {File, OT_TR("Menu", "Leave the &Class"), ID_FILE_LEAVE_CLASS},
    {File, OT_TR("Menu", "Class &Overview..."), ID_FILE_CLASS_OVERVIEW},

    {Lessons, OT_TR("Menu", "1 Home Row"), ID_LESSON_1, Lesson(1)},
    {Lessons, OT_TR("Menu", "2 Home Row - improving"), ID_LESSON_2, Lesson(2)},
    {Lessons, OT_TR("Menu", "3 Top Row"), ID_LESSON_3, Lesson(3)},
    {Lessons, OT_TR("Menu", "4 Top Row - improving"), ID_LESSON_4, Lesson(4)},
    {Lessons, OT_TR("Menu", "5 Bottom Row"), ID_LESSON_5, Lesson(5)},
    {Lessons, OT_TR("Menu", "6 Bottom Row - improving"), ID_LESSON_6, Lesson(6)},
    {Lessons, OT_TR("Menu", "7 Number Row"), ID_LESSON_7, Lesson(7)},
    {Lessons, OT_TR("Menu", "8 Number Row - improving"), ID_LESSON_8, Lesson(8)},
    {Lessons, OT_TR("Menu", "9 Home Row"), ID_LESSON_9, Lesson(9)},
    {Lessons, OT_TR("Menu", "10 Home Row - improving"), ID_LESSON_10, Lesson(10)},
    {Lessons, OT_TR("Menu", "11 Top Row"), ID_LESSON_11, Lesson(11)},
    {Lessons, OT_TR("Menu", "12 Top Row - improving"), ID_LESSON_12, Lesson(12)},
    {Lessons, OT_TR("Menu", "13 Bottom Row"), ID_LESSON_13, Lesson(13)},
    {Lessons, OT_TR("Menu", "14 Bottom Row - improving"), ID_LESSON_14, Lesson(14)},
    {Lessons, OT_TR("Menu", "15 Other Symbols"), ID_LESSON_15, Lesson(15)},
    {Lessons, OT_TR("Menu", "16 Other Symbols - improving"), ID_LESSON_16, Lesson(16)},
    {Lessons, OT_TR("Menu", "17 Other Symbols"), ID_LESSON_17, Lesson(17)},
    {Lessons, OT_TR("Menu", "18 Other Symbols - improving"), ID_LESSON_18, Lesson(18)},
    {Lessons, OT_TR("Menu", "19 Other Symbols"), ID_LESSON_19, Lesson(19)},
    {Lessons, OT_TR("Menu", "20 Other Symbols - improving"), ID_LESSON_20, Lesson(20)},
    {Lessons, nullptr, 0},
    {Lessons, OT_TR("Menu", "Open &Text...\tCtrl+O"), ID_LESSONS_OPEN_TEXT},

    {Improving, OT_TR("Menu", "&100 symbols per minute"), ID_IMPROVING_100, SpeedTests(100)},
    {Improving, OT_TR("Menu", "&200 symbols per minute"), ID_IMPROVING_200, SpeedTests(200)},
    {Improving, OT_TR("Menu", "&300 symbols per minute"), ID_IMPROVING_300, SpeedTests(300)},
    {Improving, OT_TR("Menu", "&400 symbols per minute"), ID_IMPROVING_400, SpeedTests(400)},
    {Improving, OT_TR("Menu", "&500 symbols per minute"), ID_IMPROVING_500, SpeedTests(500)},
    {Improving, nullptr, 0},
    {Improving, OT_TR("Menu", "Practise &Weak Spots\tF6"), ID_IMPROVING_WEAK_SPOTS},

    {View, OT_TR("Menu", "&Status Bar"), ID_VIEW_STATUS_BAR},
    {View, OT_TR("Menu", "&Keyboard\tF2"), ID_VIEW_KEYBOARD},
    {View, OT_TR("Menu", "&Image\tF3"), ID_VIEW_IMAGE},
    {View, OT_TR("Menu", "&Next Image\tF4"), ID_VIEW_NEXT_IMAGE},
    {View, OT_TR("Menu", "Images &Folder..."), ID_VIEW_IMAGES_FOLDER},
    {View, nullptr, 0},
    {View, OT_TR("Menu", "S&tatistics...\tF5"), ID_VIEW_STATISTICS},
    {View, OT_TR("Menu", "So&und"), ID_VIEW_SOUND},
    {View, OT_TR("Menu", "Mark &Wrong Keys"), ID_VIEW_MARK_WRONG_KEYS},
    {View, OT_TR("Menu", "Daily &Goal..."), ID_VIEW_DAILY_GOAL},

    {Help, OT_TR("Menu", "&Contents"), ID_HELP_CONTENTS},
    {Help, OT_TR("Menu", "Orvanta Tavrin Home &Page"), ID_HELP_HOME_PAGE},
    {Help, nullptr, 0},
    {Help, OT_TR("Menu", "&About Orvanta Tavrin..."), ID_APP_ABOUT},
};

// Several keys may share an id, as Ctrl+C and Ctrl+Ins do for copying, but a key should stand here
// once. The key name after the tab in a menu text is only text: F2 appears both there and here, so
// changing it means editing both. Ctrl+O carries the id of the Lessons item, not ID_FILE_OPEN.
constexpr Accelerator kAccelerators[] = {
    {"F2", ID_VIEW_KEYBOARD},         {"F3", ID_VIEW_IMAGE},
    {"F4", ID_VIEW_NEXT_IMAGE},       {"F9", ID_UNUSED_F9},
    {"F11", ID_UNUSED_F11},           {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+Ins", ID_EDIT_COPY},       {"Ctrl+X", ID_EDIT_CUT},
    {"Shift+Del", ID_EDIT_CUT},       {"Ctrl+V", ID_EDIT_PASTE},
    {"Shift+Ins", ID_EDIT_PASTE},     {"Ctrl+Z", ID_EDIT_UNDO},
    {"Alt+Backspace", ID_EDIT_UNDO},  {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+O", ID_LESSONS_OPEN_TEXT}, {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+P", ID_FILE_PRINT},        {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE},       {"F5", ID_VIEW_STATISTICS},
};

}  // namespace

// This span and the two below view constant arrays with static storage, so they stay valid for the
// whole run and callers need no copy.
std::span<const char16_t* const> MenuTitles() {
    return kMenuTitles;
}
std::span<const MenuItem> MenuItems() {
    return kMenuItems;
}
std::span<const Accelerator> Accelerators() {
    return kAccelerators;
}

// An id that is in no menu and an item without a selection give the same empty result, so this
// cannot tell whether a command exists.
std::optional<Selection> SelectionOf(int id) {
    for (const MenuItem& item : kMenuItems) {
        // Separators all carry id 0, so 0 is kept from matching one of them.
        if (item.id == id && id != 0) return item.selects;
    }
    return std::nullopt;
}

// ID_LESSON_3 gives 2, and ID_IMPROVING_200 gives 24, the first of its four tests.
std::optional<int> LessonIndexForCommand(int id) {
    const auto selection = SelectionOf(id);
    // A layout command does have a selection, but its entry is the default -1; without the folder
    // test that would be returned as an index.
    if (!selection || selection->layoutFolder) return std::nullopt;
    return selection->entry;
}

// The prompts are returned in English, and the caller translates them in the "Status" context.
std::u16string StatusPrompt(int id) {
    switch (id) {
        case ID_APP_EXIT:
            return OT_TR("Status", "Quit the application; prompts to save documents");
        case ID_APP_ABOUT:
            return OT_TR("Status",
                         "Show the program's name, version and where its pictures come from");
        case ID_VIEW_STATUS_BAR:
            return OT_TR("Status", "Show or hide the status bar");
        // Covers the layouts, the lessons and ids that belong to no menu item as well, so any id
        // may be passed.
        default:
            return {};
    }
}
