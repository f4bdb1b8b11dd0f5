/*
 * Exports the history to two CSV files, one derived from the other's name, on a thread the
 * constructor starts. That thread uses this object's members, so the destructor calls Cancel and
 * then joins before they go.
 */
#include "shell/StatisticsExport.h"

#include <utility>

std::string KeysFileFor(const std::string& linesFile) {
    std::string stem = linesFile;
    const std::string ending = ".csv";
    // A bare ".csv" is not longer than the ending and stays whole, giving ".csv-keys.csv";
    // "Week.CSV" gives "Week-keys.csv".
    if (stem.size() > ending.size()) {
        std::string tail = stem.substr(stem.size() - ending.size());
        for (char& c : tail) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (tail == ending) stem.resize(stem.size() - ending.size());
    }
    return stem + "-keys.csv";
}

StatisticsExport::StatisticsExport(std::string history, std::string linesFile,
                                   std::function<void(const ExportOutcome&)> finished)
    : m_linesFile(std::move(linesFile)), m_keysFile(KeysFileFor(m_linesFile)) {
    m_thread = std::thread([this, history = std::move(history), finished = std::move(finished)] {
        ExportOutcome outcome;
        try {
            ExportOptions options;
            options.missingIsEmpty = true;
            outcome = ExportHistoryCsv(history, {{m_linesFile, false}, {m_keysFile, true}}, options,
                                       &m_progress);
        } catch (const std::bad_alloc&) {
            outcome.result = ExportOutcome::Result::FileFailed;
            outcome.failure = {ExportFailure::Kind::System, m_linesFile, "out of memory"};
        }
        // Called on the export thread, which the destructor joins, so the callback must not
        // destroy this object.
        finished(outcome);
    });
}

StatisticsExport::~StatisticsExport() {
    Cancel();
    if (m_thread.joinable()) m_thread.join();
}
