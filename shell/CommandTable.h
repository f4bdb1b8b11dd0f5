#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/Translation.h"

// The frame's menus, accelerator keys and status prompts as data, so that the window code only
// walks the tables and the ids stay in one place.

// What an item of the File, Lessons or Improving menu selects, and so when it carries its check
// mark: a layout item while its folder is the view's layout folder (the whole text, exactly), an
// entry item while the view's catalogue index is one of the `marked` entries from `entry` on.
struct Selection {
    const char16_t* layoutFolder = nullptr;  // the layout folder it switches to, or else
    int entry = -1;                          // the catalogue entry it starts
    int marked = 0;
};

// One item of a drop-down menu; `id` 0 is a separator. `text` keeps the access letter's '&' and
// the '\t' before a key name. Titles and items are English, shown as Translated("Menu", text),
// the prompts as Translated("Status", prompt).
struct MenuItem {
    int menu;  // index into MenuTitles()
    const char16_t* text;
    int id;
    std::optional<Selection> selects = std::nullopt;
};

// A key of the accelerator table in Qt's portable key-sequence text ("Ctrl+Ins", "Shift+F6").
struct Accelerator {
    const char* key;
    int id;
};

std::span<const char16_t* const> MenuTitles();
std::span<const MenuItem> MenuItems();
std::span<const Accelerator> Accelerators();

// What the command selects; nothing for commands that select no layout and no entry.
std::optional<Selection> SelectionOf(int id);
// The catalogue index that a lesson or improving command selects, or nothing for other ids.
std::optional<int> LessonIndexForCommand(int id);

// The status bar prompt shown while the item is highlighted; empty for items without one.
std::u16string StatusPrompt(int id);

inline constexpr const char16_t* kProductName = u"Orvanta Tavrin";
inline constexpr const char16_t* kReadyText = OT_TR("Status", "Ready");
// The product's home page, opened by Help.
inline constexpr const char* kHomePageAddress = "https://orvanta-tavrin.example/";
