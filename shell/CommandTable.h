#pragma once

#include <optional>
#include <span>
#include <string>

// The frame's menus, accelerator keys and status prompts as data, so that the window code only
// walks the tables and the ids stay in one place.

// One item of a drop-down menu; `id` 0 is a separator. `text` keeps the access letter's '&' and
// the '\t' before a key name.
struct MenuItem {
    int menu;  // index into MenuTitles()
    const char16_t* text;
    int id;
};

// A key of the accelerator table in Qt's portable key-sequence text ("Ctrl+Ins", "Shift+F6").
struct Accelerator {
    const char* key;
    int id;
};

std::span<const char16_t* const> MenuTitles();
std::span<const MenuItem> MenuItems();
std::span<const Accelerator> Accelerators();

// The catalogue index that a lesson or improving command selects, or nothing for other ids.
std::optional<int> LessonIndexForCommand(int id);

// The status bar prompt shown while the item is highlighted; empty for items without one.
std::u16string StatusPrompt(int id);

inline constexpr const char16_t* kProductName = u"Orvanta Tavrin";
inline constexpr const char16_t* kReadyText = u"Ready";
// The product's home page, opened by Help.
inline constexpr const char* kHomePageAddress = "https://orvanta-tavrin.example/";
