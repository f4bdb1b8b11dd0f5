#include "shell/CheckMarks.h"

#include "shell/CommandIds.h"
#include "shell/CommandTable.h"

namespace {

constexpr int kCheckMarkCommands[] = {
    ID_LESSON_1,      ID_LESSON_2,        ID_LESSON_3,      ID_LESSON_4,      ID_LESSON_5,
    ID_LESSON_6,      ID_LESSON_7,        ID_LESSON_8,      ID_LESSON_9,      ID_LESSON_10,
    ID_LESSON_11,     ID_LESSON_12,       ID_LESSON_13,     ID_LESSON_14,     ID_LESSON_15,
    ID_LESSON_16,     ID_LESSON_17,       ID_LESSON_18,     ID_LESSON_19,     ID_LESSON_20,
    ID_IMPROVING_100, ID_IMPROVING_200,   ID_IMPROVING_300, ID_IMPROVING_400, ID_IMPROVING_500,
    ID_LAYOUT_DVORAK, ID_LAYOUT_STANDARD,
};

constexpr int kImprovingIds[] = {ID_IMPROVING_100, ID_IMPROVING_200, ID_IMPROVING_300,
                                 ID_IMPROVING_400, ID_IMPROVING_500};

}  // namespace

std::span<const int> CheckMarkCommands() {
    return kCheckMarkCommands;
}

std::set<int> CheckedCommands(const std::u16string& layoutPath, int lessonIndex) {
    std::set<int> checked;
    if (layoutPath == u"0") checked.insert(ID_LAYOUT_DVORAK);
    if (layoutPath == u"1") checked.insert(ID_LAYOUT_STANDARD);
    for (int id : kCheckMarkCommands) {
        const auto index = LessonIndexForCommand(id);
        if (index && *index < 20 && *index == lessonIndex) checked.insert(id);
    }
    for (int k = 1; k <= 5; ++k) {
        const int first = 20 + 4 * (k - 1);
        if (first <= lessonIndex && lessonIndex < first + 4) checked.insert(kImprovingIds[k - 1]);
    }
    return checked;
}
