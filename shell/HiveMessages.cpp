#include "shell/HiveMessages.h"

#include "platform/Text.h"
#include "platform/Translation.h"

namespace {

// Each message is one text with its parts (a file name, a reason) filled in afterwards, so that
// a translation can order them as its language needs.
std::u16string Say(std::u16string_view english, std::initializer_list<std::u16string_view> parts) {
    return FillIn(Translated("Message", english), parts);
}

// What a store says of a file that did not open, from the problem's parts: the path, the store's
// words for the status and the reason, which is translated when it is one of ours and left as
// SQLite or the system gave it otherwise.
std::u16string Problem(const OpenedHive& start) {
    if (start.problem.status == StoreStatus::Ok) return FromUtf8(start.message);
    return StoreProblemMessage(start.problem);
}

}  // namespace

// Whether a file was set aside and whether a hive is open give the cases. With nothing set aside
// and no hive, a path "p" and status "s" without a reason first become "p: s", then "p: s; your
// progress will not be saved this time".
std::u16string HiveStartMessage(const OpenedHive& start) {
    if (start.keptAs.empty()) {
        if (!start.hive)
            return Say(OT_TR("Message", "%1; your progress will not be saved this time"),
                       {Problem(start)});
        if (start.hive->ReadOnly())
            return Say(OT_TR("Message",
                             "the progress file is read-only (%1); your progress will "
                             "not be saved this time"),
                       {FromUtf8(start.hive->FilePath())});
        // The hive is open, can be written and replaced nothing, so there is nothing to tell.
        return {};
    }
    if (start.hive)
        return Say(OT_TR("Message",
                         "the progress file could not be read; it was kept as %1 and a "
                         "new one was started"),
                   {FromUtf8(start.keptAs)});
    return Say(OT_TR("Message",
                     "the progress file could not be read; it was kept as %1, but a new "
                     "one could not be started: %2; your progress will not be saved "
                     "this time"),
               {FromUtf8(start.keptAs), Problem(start)});
}

std::u16string HiveExitMessage(const OpenedHive& start, const SqliteHive* hive) {
    if (!hive) {
        if (start.message.empty()) return {};
        return Say(OT_TR("Message", "your progress could not be saved: %1"), {Problem(start)});
    }
    const std::u16string file = FromUtf8(hive->FilePath());
    if (hive->ReadOnly())
        return Say(OT_TR("Message",
                         "your progress could not be saved: the progress file is read-only (%1)"),
                   {file});
    switch (hive->LastWriteStatus()) {
        case reg::ERROR_SUCCESS:
            return {};
        case reg::ERROR_BUSY:
            return Say(OT_TR("Message",
                             "your progress could not be saved: another program kept "
                             "the progress file locked (%1)"),
                       {file});
        default:
            return Say(OT_TR("Message",
                             "your progress could not be saved: the progress file could "
                             "not be written: %1 (%2)"),
                       {FromUtf8(hive->LastWriteError()), file});
    }
}

std::u16string StoreProblemMessage(const StoreProblem& problem) {
    const std::u16string path = FromUtf8(problem.path);
    const std::u16string status = Translated("Message", FromUtf8(problem.what));
    if (problem.why.empty()) return Say(OT_TR("Message", "%1: %2"), {path, status});
    return Say(OT_TR("Message", "%1: %2 (%3)"),
               {path, status, Translated("Message", FromUtf8(problem.why))});
}

std::u16string HistoryProblemMessage(const HistoryStore::Problem& problem) {
    return StoreProblemMessage(problem);
}

std::u16string HistoryStartMessage(const HistoryRecorder::Opening& opening) {
    // The order of the tests matters: a history that opened after a file was set aside must be
    // caught here, before the next test returns the plain message for everything that opened.
    if (opening.open && !opening.keptAs.empty())
        return Say(OT_TR("Message",
                         "the typing history could not be read; it was kept as %1 and a "
                         "new one was started"),
                   {FromUtf8(opening.keptAs)});
    // An opening that comes without its parts is said in the storage's own words.
    if (opening.open || opening.problem.status == HistoryStore::Status::Ok)
        return FromUtf8(opening.message);
    // From here on the history is not open and the problem has its parts. The old file was moved,
    // so what matters is why its replacement failed, and that is in `fresh`, not in `problem`.
    if (!opening.keptAs.empty())
        return Say(OT_TR("Message",
                         "the typing history could not be read; it was kept as %1, but a new "
                         "one could not be started: %2"),
                   {FromUtf8(opening.keptAs), HistoryProblemMessage(opening.fresh)});
    const std::u16string problem = HistoryProblemMessage(opening.problem);
    // Nothing was set aside, yet the file is foreign or damaged, so the text adds that it stayed
    // where it was. Other problems are reported without that addition.
    if (opening.problem.status == HistoryStore::Status::Foreign ||
        opening.problem.status == HistoryStore::Status::Damaged)
        return Say(OT_TR("Message", "%1; it could not be moved aside, so no history is kept"),
                   {problem});
    return problem;
}

std::u16string HistoryTroubleMessage(const HistoryRecorder::Trouble& trouble) {
    if (trouble.held == 0) return {};
    const HistoryStore::Problem& problem = trouble.problem;
    // A write's failure comes in SQLite's words, beside the file's name.
    const std::u16string why =
        problem.status == HistoryStore::Status::Ok
            ? Say(OT_TR("Message", "%1: %2"), {FromUtf8(problem.path), FromUtf8(problem.why)})
            : HistoryProblemMessage(problem);
    return Say(OT_TR("Message",
                     "Typed lines are not being kept in the history: %1. They are held in "
                     "memory and tried again."),
               {why});
}
