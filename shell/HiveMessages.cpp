#include "shell/HiveMessages.h"

#include "platform/Text.h"

std::u16string HiveStartMessage(const OpenedHive& start) {
    if (start.keptAs.empty()) return start.hive ? std::u16string() : FromUtf8(start.message);
    std::u16string text =
        u"the progress file could not be read; it was kept as " + FromUtf8(start.keptAs);
    if (start.hive) return text + u" and a new one was started";
    return text + u", but a new one could not be started: " + FromUtf8(start.message);
}

std::u16string HiveExitMessage(const SqliteHive* hive) {
    if (!hive || !hive->ReadOnly()) return {};
    return u"your progress could not be saved: the progress file is read-only (" +
           FromUtf8(hive->FilePath()) + u")";
}
