#include "shell/CommandTable.h"

#include <iterator>

#include "shell/CommandIds.h"

namespace {

constexpr const char16_t* kMenuTitles[] = {u"&File", u"&Lessons", u"&Improving", u"&View",
                                           u"&Help"};

enum Menu { File, Lessons, Improving, View, Help };

constexpr MenuItem kMenuItems[] = {
    {File, u"Layout - United States - &Dworak", ID_LAYOUT_DVORAK},
    {File, u"Layout - United States - &Standard", ID_LAYOUT_STANDARD},
    {File, nullptr, 0},
    {File, u"&Exit", ID_APP_EXIT},

    {Lessons, u"1 Home Row", ID_LESSON_1},
    {Lessons, u"2 Home Row - improving", ID_LESSON_2},
    {Lessons, u"3 Top Row", ID_LESSON_3},
    {Lessons, u"4 Top Row - improving", ID_LESSON_4},
    {Lessons, u"5 Bottom Row", ID_LESSON_5},
    {Lessons, u"6 Bottom Row - improving", ID_LESSON_6},
    {Lessons, u"7 Number Row", ID_LESSON_7},
    {Lessons, u"8 Number Row - improving", ID_LESSON_8},
    {Lessons, u"9 Home Row", ID_LESSON_9},
    {Lessons, u"10 Home Row - improving", ID_LESSON_10},
    {Lessons, u"11 Top Row", ID_LESSON_11},
    {Lessons, u"12 Top Row - improving", ID_LESSON_12},
    {Lessons, u"13 Bottom Row", ID_LESSON_13},
    {Lessons, u"14 Bottom Row - improving", ID_LESSON_14},
    {Lessons, u"15 Other Symbols", ID_LESSON_15},
    {Lessons, u"16 Other Symbols - improving", ID_LESSON_16},
    {Lessons, u"17 Other Symbols", ID_LESSON_17},
    {Lessons, u"18 Other Symbols - improving", ID_LESSON_18},
    {Lessons, u"19 Other Symbols", ID_LESSON_19},
    {Lessons, u"20 Other Symbols - improving", ID_LESSON_20},

    {Improving, u"&100 symbols per minute", ID_IMPROVING_100},
    {Improving, u"&200 symbols per minute", ID_IMPROVING_200},
    {Improving, u"&300 symbols per minute", ID_IMPROVING_300},
    {Improving, u"&400 symbols per minute", ID_IMPROVING_400},
    {Improving, u"&500 symbols per minute", ID_IMPROVING_500},

    {View, u"&Status Bar", ID_VIEW_STATUS_BAR},
    {View, u"&Keyboard\tF2", ID_VIEW_KEYBOARD},
    {View, u"&Image\tF3", ID_VIEW_IMAGE},
    {View, u"&Next Image\tF4", ID_VIEW_NEXT_IMAGE},
    {View, u"Images &Folder...", ID_VIEW_IMAGES_FOLDER},

    {Help, u"&Contents", ID_HELP_CONTENTS},
    {Help, u"Orvanta Tavrin Home &Page", ID_HELP_HOME_PAGE},
    {Help, nullptr, 0},
    {Help, u"&About Orvanta Tavrin...", ID_APP_ABOUT},
};

constexpr Accelerator kAccelerators[] = {
    {"F2", ID_VIEW_KEYBOARD},        {"F3", ID_VIEW_IMAGE},
    {"F4", ID_VIEW_NEXT_IMAGE},      {"F9", ID_UNUSED_F9},
    {"F11", ID_UNUSED_F11},          {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+Ins", ID_EDIT_COPY},      {"Ctrl+X", ID_EDIT_CUT},
    {"Shift+Del", ID_EDIT_CUT},      {"Ctrl+V", ID_EDIT_PASTE},
    {"Shift+Ins", ID_EDIT_PASTE},    {"Ctrl+Z", ID_EDIT_UNDO},
    {"Alt+Backspace", ID_EDIT_UNDO}, {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+O", ID_FILE_OPEN},        {"Ctrl+S", ID_FILE_SAVE},
    {"Ctrl+P", ID_FILE_PRINT},       {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE},
};

// Lesson N's command, N from 1 to 20; the ids are not in lesson order.
constexpr int kLessonIds[] = {
    ID_LESSON_1,  ID_LESSON_2,  ID_LESSON_3,  ID_LESSON_4,  ID_LESSON_5,
    ID_LESSON_6,  ID_LESSON_7,  ID_LESSON_8,  ID_LESSON_9,  ID_LESSON_10,
    ID_LESSON_11, ID_LESSON_12, ID_LESSON_13, ID_LESSON_14, ID_LESSON_15,
    ID_LESSON_16, ID_LESSON_17, ID_LESSON_18, ID_LESSON_19, ID_LESSON_20,
};

constexpr int kImprovingIds[] = {ID_IMPROVING_100, ID_IMPROVING_200, ID_IMPROVING_300,
                                 ID_IMPROVING_400, ID_IMPROVING_500};

}  // namespace

std::span<const char16_t* const> MenuTitles() {
    return kMenuTitles;
}
std::span<const MenuItem> MenuItems() {
    return kMenuItems;
}
std::span<const Accelerator> Accelerators() {
    return kAccelerators;
}

std::optional<int> LessonIndexForCommand(int id) {
    for (int n = 0; n < int(std::size(kLessonIds)); ++n) {
        if (kLessonIds[n] == id) return n;
    }
    for (int k = 0; k < int(std::size(kImprovingIds)); ++k) {
        if (kImprovingIds[k] == id) return 20 + 4 * k;
    }
    return std::nullopt;
}

std::u16string StatusPrompt(int id) {
    switch (id) {
        case ID_APP_EXIT:
            return u"Quit the application; prompts to save documents";
        case ID_APP_ABOUT:
            return u"Show the program's name, version and where its pictures come from";
        case ID_VIEW_STATUS_BAR:
            return u"Show or hide the status bar";
        default:
            return {};
    }
}
