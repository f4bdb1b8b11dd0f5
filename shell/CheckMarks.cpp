/*
 * Derives the menu's check marks from the menu table itself, so an item that selects something is
 * covered without a second list.
 */
#include "shell/CheckMarks.h"

#include "course/Account.h"
#include "shell/CommandIds.h"
#include "shell/CommandTable.h"

namespace {

bool Marked(const Selection& selection, const std::u16string& layoutPath, int lessonIndex) {
    if (selection.layoutFolder) return layoutPath == selection.layoutFolder;
    // An item can stand for a run of entries: with entry 3 and marked 2 it is checked for indexes
    // 3 and 4, not 5.
    return selection.entry <= lessonIndex && lessonIndex - selection.entry < selection.marked;
}

}  // namespace

std::vector<int> CheckMarkCommands() {
    std::vector<int> ids;
    for (const MenuItem& item : MenuItems())
        if (item.selects || item.id == ID_LAYOUT_OTHER) ids.push_back(item.id);
    return ids;
}

std::set<int> CheckedCommands(const std::u16string& layoutPath, int lessonIndex) {
    std::set<int> checked;
    for (const MenuItem& item : MenuItems())
        if (item.selects && Marked(*item.selects, layoutPath, lessonIndex)) checked.insert(item.id);
    // A keyboard the desktop describes is marked on the item that chose it.
    if (layoutPath.starts_with(kKeyboardLayoutPrefix)) checked.insert(ID_LAYOUT_OTHER);
    return checked;
}
