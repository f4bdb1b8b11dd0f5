/*
 * Starts from the bare product name and appends the entry title, passed through Translated under
 * "Course", only in the three line-typing modes.
 */
#include "shell/Title.h"

#include "engine/ViewMode.h"
#include "platform/Translation.h"
#include "shell/CommandTable.h"

std::u16string MakeTitle(int viewMode, const std::u16string& entryTitle) {
    std::u16string title = kProductName;
    if (viewMode == ModeSequential || viewMode == ModeMeasured || viewMode == ModeCorrecting) {
        title += u" : ";
        title += Translated("Course", entryTitle);
    }
    return title;
}
