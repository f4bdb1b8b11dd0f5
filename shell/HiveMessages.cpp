#include "shell/HiveMessages.h"

#include "platform/Text.h"

namespace {

std::u16string InParentheses(const std::string& text) {
    return u" (" + FromUtf8(text) + u")";
}

}  // namespace

std::u16string HiveStartMessage(const OpenedHive& start) {
    if (start.keptAs.empty()) {
        if (!start.hive) return FromUtf8(start.message);
        if (start.hive->ReadOnly())
            return u"the progress file is read-only" + InParentheses(start.hive->FilePath()) +
                   u"; the progress of this run will not be saved";
        return {};
    }
    std::u16string text =
        u"the progress file could not be read; it was kept as " + FromUtf8(start.keptAs);
    if (start.hive) return text + u" and a new one was started";
    return text + u", but a new one could not be started: " + FromUtf8(start.message);
}

std::u16string HiveExitMessage(const SqliteHive* hive) {
    if (!hive) return {};
    const std::u16string file = InParentheses(hive->FilePath());
    const std::u16string lead = u"your progress could not be saved: ";
    if (hive->ReadOnly()) return lead + u"the progress file is read-only" + file;
    switch (hive->LastWriteStatus()) {
        case ERROR_SUCCESS:
            return {};
        case ERROR_BUSY:
            return lead + u"another program kept the progress file locked" + file;
        default:
            return lead + u"the progress file could not be written: " +
                   FromUtf8(hive->LastWriteError()) + file;
    }
}
