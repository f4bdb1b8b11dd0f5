#pragma once

#include <set>
#include <string>
#include <vector>

// The commands whose check mark follows the view's layout folder and catalogue index: the menu
// items that select a layout or an entry, in menu order.
std::vector<int> CheckMarkCommands();

// Which of CheckMarkCommands() are checked for this layout folder and catalogue index.
std::set<int> CheckedCommands(const std::u16string& layoutPath, int lessonIndex);
