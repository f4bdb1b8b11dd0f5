#pragma once

// Command ids of the menu and the accelerator keys. The numbers are fixed: a command can also
// arrive by id alone, as a message from another program.
inline constexpr int ID_LAYOUT_DVORAK = 32787;
inline constexpr int ID_LAYOUT_STANDARD = 32802;
inline constexpr int ID_LAYOUT_2 = 32814;  // Russian
// Our own, apart from every id above.
inline constexpr int ID_LAYOUT_GERMAN = 33001;
inline constexpr int ID_LAYOUT_FRENCH = 33002;
inline constexpr int ID_VIEW_SOUND = 33011;
inline constexpr int ID_VIEW_MARK_WRONG_KEYS = 33012;
inline constexpr int ID_VIEW_STATISTICS = 33020;
inline constexpr int ID_VIEW_DAILY_GOAL = 33021;
inline constexpr int ID_IMPROVING_WEAK_SPOTS = 33070;
inline constexpr int ID_FILE_JOIN_CLASS = 33030;
inline constexpr int ID_FILE_LEAVE_CLASS = 33031;
inline constexpr int ID_FILE_CLASS_OVERVIEW = 33032;
inline constexpr int ID_LAYOUT_OTHER = 33040;
inline constexpr int ID_LESSONS_OPEN_TEXT = 33050;
// The items of Lessons → Recent Texts, the latest text first.
inline constexpr int ID_LESSONS_RECENT_TEXT_FIRST = 33051;
inline constexpr int ID_LESSONS_RECENT_TEXT_LAST = 33060;

inline constexpr int ID_LESSON_1 = 32774;
inline constexpr int ID_LESSON_2 = 32775;
inline constexpr int ID_LESSON_3 = 32777;
inline constexpr int ID_LESSON_4 = 32778;
inline constexpr int ID_LESSON_5 = 32779;
inline constexpr int ID_LESSON_6 = 32780;
inline constexpr int ID_LESSON_7 = 32781;
inline constexpr int ID_LESSON_8 = 32782;
inline constexpr int ID_LESSON_9 = 32783;
inline constexpr int ID_LESSON_10 = 32784;
inline constexpr int ID_LESSON_11 = 32785;
inline constexpr int ID_LESSON_12 = 32786;
inline constexpr int ID_LESSON_13 = 32807;
inline constexpr int ID_LESSON_14 = 32808;
inline constexpr int ID_LESSON_15 = 32805;
inline constexpr int ID_LESSON_16 = 32806;
inline constexpr int ID_LESSON_17 = 32809;
inline constexpr int ID_LESSON_18 = 32810;
inline constexpr int ID_LESSON_19 = 32811;
inline constexpr int ID_LESSON_20 = 32812;

inline constexpr int ID_IMPROVING_100 = 32788;
inline constexpr int ID_IMPROVING_200 = 32790;
inline constexpr int ID_IMPROVING_300 = 32792;
inline constexpr int ID_IMPROVING_400 = 32794;
inline constexpr int ID_IMPROVING_500 = 32796;

inline constexpr int ID_VIEW_STATUS_BAR = 59393;
inline constexpr int ID_VIEW_KEYBOARD = 32819;
inline constexpr int ID_VIEW_IMAGE = 32827;
inline constexpr int ID_VIEW_NEXT_IMAGE = 32822;
inline constexpr int ID_VIEW_IMAGES_FOLDER = 32828;
inline constexpr int ID_HELP_CONTENTS = 32817;
inline constexpr int ID_HELP_HOME_PAGE = 32834;
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;

// Keys bound to these ids do nothing, but are still taken away from the typing view.
inline constexpr int ID_UNUSED_F9 = 32803;
inline constexpr int ID_UNUSED_F11 = 32818;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_FILE_NEW = 57600;
inline constexpr int ID_FILE_OPEN = 57601;
inline constexpr int ID_FILE_SAVE = 57603;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_NEXT_PANE = 57680;
inline constexpr int ID_PREV_PANE = 57681;
