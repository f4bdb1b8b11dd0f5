#include "shell/HiveMessages.h"

#include "platform/Text.h"

namespace {

std::u16string InParentheses(const std::string& text) {
    return u" (" + FromUtf8(text) + u")";
}

constexpr const char16_t* kNotSaved = u"; your progress will not be saved this time";

}  // namespace

std::u16string HiveStartMessage(const OpenedHive& start) {
    if (start.keptAs.empty()) {
        if (!start.hive) return FromUtf8(start.message) + kNotSaved;
        if (start.hive->ReadOnly())
            return u"the progress file is read-only" + InParentheses(start.hive->FilePath()) +
                   kNotSaved;
        return {};
    }
    std::u16string text =
        u"the progress file could not be read; it was kept as " + FromUtf8(start.keptAs);
    if (start.hive) return text + u" and a new one was started";
    return text + u", but a new one could not be started: " + FromUtf8(start.message) + kNotSaved;
}

std::u16string HiveExitMessage(const OpenedHive& start, const SqliteHive* hive) {
    if (!hive) {
        if (start.message.empty()) return {};
        return u"your progress could not be saved: " + FromUtf8(start.message);
    }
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
