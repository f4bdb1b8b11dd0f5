#pragma once

#include <set>
#include <span>
#include <string>

// The commands whose check mark follows the view's layout folder and catalogue index.
std::span<const int> CheckMarkCommands();

// Which of CheckMarkCommands() are checked: the layout item of folder "0" or "1" (exact text),
// the lesson at the catalogue index, or the improving group of four speed tests holding it.
std::set<int> CheckedCommands(const std::u16string& layoutPath, int lessonIndex);
