#include "shell/StatisticsData.h"

#include <system_error>

#include "course/Account.h"
#include "display/TextFile.h"
#include "platform/Files.h"
#include "platform/Text.h"

HistoryQuery QueryFor(const StatisticsRequest& request) {
    HistoryQuery query;
    query.layout = request.layout;
    if (request.period == Period::Session)
        query.session = request.session;
    else
        query.sinceUtcMs = PeriodStartUtcMs(request.period, request.nowUtcMs);
    return query;
}

StatisticsHistory::StatisticsHistory(HistorySource source) : m_source(std::move(source)) {}

StatisticsHistory::~StatisticsHistory() = default;

bool StatisticsHistory::Open(std::string& message) {
    if (m_reader) return true;
    HistoryStore::Status status = HistoryStore::Status::Ok;
    m_reader = HistoryStore::Open(m_source.path, status, message, true);
    return m_reader != nullptr;
}

bool StatisticsHistory::ReadQuery(const HistoryQuery& query, std::vector<RecordedLine>& lines,
                                  std::string& message) {
    lines.clear();
    if (m_source.flush) m_source.flush();
    std::error_code ec;
    if (!m_reader && !std::filesystem::exists(m_source.path, ec)) {
        if (m_source.path.empty()) message = "no home folder, so no history file";
        return !m_source.path.empty();
    }
    if (!Open(message)) return false;
    if (m_reader->Read(query, lines)) return true;
    m_reader.reset();
    message = m_source.path + ": the history could not be read";
    return false;
}

bool StatisticsHistory::Read(const StatisticsRequest& request, std::vector<RecordedLine>& lines,
                             std::string& message) {
    // Without a session of its own (no history was kept this run) this session has no lines;
    // a query for session 0 would be one for every session.
    if (request.period == Period::Session && request.session == 0) {
        lines.clear();
        return true;
    }
    return ReadQuery(QueryFor(request), lines, message);
}

bool StatisticsHistory::ReadAll(std::vector<RecordedLine>& lines, std::string& message) {
    return ReadQuery({}, lines, message);
}

bool StatisticsHistory::Clear(std::string& message) {
    // Lines still queued are written first, so that none of them outlives the clearing.
    if (m_source.flush) m_source.flush();
    HistoryStore::Status status = HistoryStore::Status::Ok;
    const std::unique_ptr<HistoryStore> writer =
        HistoryStore::Open(m_source.path, status, message, false);
    if (!writer) return false;
    if (writer->Clear()) return true;
    message = m_source.path + ": the history could not be cleared";
    return false;
}

KeyRows ReadLayoutKeys(const std::filesystem::path& programFolder, const std::u16string& layout) {
    const FileReadResult file =
        ReadWholeFile(programFolder.native() + ToUtf8(layout) + "/Keys.txt");
    if (file.error != FileReadError::None) return {};
    return BuildKeyRows(DecodeLines(file.bytes));
}

std::vector<CatalogueEntry> Catalogue() {
    const CAccount account(u"");
    std::vector<CatalogueEntry> entries;
    for (const CLevel& level : account.levels) {
        CatalogueEntry& entry = entries.emplace_back();
        entry.title = level.title;
        entry.measured = level.kind == KindMeasured;
        entry.rule = {level.fileStem == u"test", level.requiredSpeed};
    }
    return entries;
}

std::vector<EntryRule> CatalogueRules(const std::vector<CatalogueEntry>& catalogue) {
    std::vector<EntryRule> rules;
    for (const CatalogueEntry& entry : catalogue) rules.push_back(entry.rule);
    return rules;
}
