/*
 * Works out the menu's check marks by testing each selecting item of the command table against the
 * current layout and lesson.
 */
#include "shell/CheckMarks.h"

#include "shell/CommandTable.h"

namespace {

bool Marked(const Selection& selection, const std::u16string& layoutPath, int lessonIndex) {
    if (selection.layoutFolder) return layoutPath == selection.layoutFolder;
    // The range is half open: with entry 24 and marked 4, indexes 24 to 27 match and 28 does not.
    return selection.entry <= lessonIndex && lessonIndex - selection.entry < selection.marked;
}

}  // namespace

std::vector<int> CheckMarkCommands() {
    std::vector<int> ids;
    for (const MenuItem& item : MenuItems())
        if (item.selects) ids.push_back(item.id);
    return ids;
}

std::set<int> CheckedCommands(const std::u16string& layoutPath, int lessonIndex) {
    std::set<int> checked;
    for (const MenuItem& item : MenuItems())
        if (item.selects && Marked(*item.selects, layoutPath, lessonIndex)) checked.insert(item.id);
    return checked;
}
