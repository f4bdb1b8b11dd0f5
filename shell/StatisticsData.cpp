#include "shell/StatisticsData.h"

#include <system_error>

#include "course/Account.h"
#include "display/TextFile.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/Translation.h"
#include "shell/HiveMessages.h"
#include "shell/KeyboardCourse.h"

namespace {

// The window shows these messages as they come, so each is said whole in the interface language,
// the file's name filled in afterwards.
std::string Say(std::u16string_view english, std::initializer_list<std::u16string_view> parts) {
    return ToUtf8(FillIn(Translated("StatisticsWindow", english), parts));
}

}  // namespace

// Sets either the session or the starting time; the other keeps its default from LineChoice.
LineChoice ChoiceFor(const StatisticsRequest& request) {
    LineChoice choice;
    choice.layout = request.layout;
    if (request.period == Period::Session)
        choice.session = request.session;
    else
        choice.sinceUtcMs = PeriodStartUtcMs(request.period, request.nowUtcMs);
    return choice;
}

StatisticsHistory::StatisticsHistory(HistorySource source) : m_source(std::move(source)) {}

StatisticsHistory::~StatisticsHistory() = default;

bool StatisticsHistory::Open(std::string& message) {
    if (m_reader) return true;
    HistoryStore::Status status = HistoryStore::Status::Ok;
    HistoryStore::Problem problem;
    m_reader = HistoryStore::Open(m_source.path, status, message, true, &problem);
    // Replaces whatever text HistoryStore::Open left with one in the interface language.
    if (!m_reader) message = ToUtf8(HistoryProblemMessage(problem));
    return m_reader != nullptr;
}

// A false return has two meanings, told apart by `ok`. A path with no file behind it leaves `ok`
// true, which callers pass on as an empty history; an empty path or a failed opening makes it
// false and sets the message.
bool StatisticsHistory::Prepare(bool& ok, std::string& message) {
    if (m_source.flush) m_source.flush();
    std::error_code ec;
    if (!m_reader && !std::filesystem::exists(m_source.path, ec)) {
        if (m_source.path.empty())
            message = Say(OT_TR("StatisticsWindow", "no home folder, so no history file"), {});
        ok = !m_source.path.empty();
        return false;
    }
    ok = Open(message);
    return ok;
}

bool StatisticsHistory::Choose(const StatisticsRequest& request, ChosenLines& chosen,
                               std::string& message) {
    chosen.clear();
    bool ok = true;
    if (!Prepare(ok, message)) {
        // Emptied along with `chosen`, so that figures worked out afterwards find neither lines
        // nor indices from an earlier reading.
        m_log.Clear();
        return ok;
    }
    if (!m_reader->ReadNewer(m_log)) {
        // Without a reader the next call goes through Open again, and with an empty log it reads
        // the history from its start.
        m_reader.reset();
        m_log.Clear();
        message = Say(OT_TR("StatisticsWindow", "%1: the history could not be read"),
                      {FromUtf8(m_source.path)});
        return false;
    }
    // Without a session of its own (no history was kept this run) this session has no lines;
    // a choice of session 0 would be one of every session.
    if (request.period == Period::Session && request.session == 0) return true;
    chosen = ChooseLines(m_log, ChoiceFor(request));
    return true;
}

bool StatisticsHistory::Clear(std::string& message) {
    // Lines still queued are written first, so that none of them outlives the clearing.
    if (m_source.flush) m_source.flush();
    HistoryStore::Status status = HistoryStore::Status::Ok;
    HistoryStore::Problem problem;
    // A local connection, closed on return; m_reader is left as it is.
    const std::unique_ptr<HistoryStore> writer =
        HistoryStore::Open(m_source.path, status, message, false, &problem);
    if (!writer) {
        message = ToUtf8(HistoryProblemMessage(problem));
        return false;
    }
    if (writer->Clear()) {
        // Emptied only once the file has been, so a failed clearing leaves the log as it was. The
        // caller has to choose again, since its old indices now point at nothing.
        m_log.Clear();
        return true;
    }
    message = Say(OT_TR("StatisticsWindow", "%1: the history could not be cleared"),
                  {FromUtf8(m_source.path)});
    return false;
}

KeyRows ReadLayoutKeys(const std::filesystem::path& programFolder, const std::u16string& layout) {
    // A keyboard the desktop describes has its folder under the user's data folder; the
    // statistics only read it, as the typing view last built it.
    const auto keyboard = KeyboardOfLayoutPath(layout);
    const std::filesystem::path folder =
        keyboard ? KeyboardFolderOf(*keyboard)
                 : std::filesystem::path(programFolder.native() + ToUtf8(layout) + "/");
    if (folder.empty() || (!keyboard && layout.starts_with(kKeyboardLayoutPrefix))) return {};
    const FileReadResult file = ReadWholeFile(folder.native() + "Keys.txt");
    if (file.error != FileReadError::None) return {};
    return BuildKeyRows(DecodeLines(file.bytes));
}

// Keeps the order of the account's levels, because an entry's position is the index by which the
// window and the chart's choice refer to it.
std::vector<CatalogueEntry> Catalogue() {
    const CAccount account(u"");
    std::vector<CatalogueEntry> entries;
    for (const CLevel& level : account.levels) {
        CatalogueEntry& entry = entries.emplace_back();
        entry.title = level.title;
        entry.measured = level.kind == KindMeasured;
        // The first part of the rule is true just for levels whose file stem is "test".
        entry.rule = {level.fileStem == u"test", level.requiredSpeed};
    }
    return entries;
}

std::vector<EntryRule> CatalogueRules(const std::vector<CatalogueEntry>& catalogue) {
    std::vector<EntryRule> rules;
    for (const CatalogueEntry& entry : catalogue) rules.push_back(entry.rule);
    return rules;
}
