#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/KeyCap.h"
#include "platform/sqlite/HistoryStore.h"
#include "stats/Statistics.h"

// Where the statistics window takes its lines from: the history file, this run's session and a
// way to have the lines still queued for writing written first. The window reads through a
// connection of its own; the recorder's thread keeps its own for writing.
struct HistorySource {
    std::string path;
    std::int64_t session = 0;
    std::function<void()> flush;  // may be empty
};

// The lines one view of the window shows: one layout, one period.
struct StatisticsRequest {
    std::u16string layout;
    Period period = Period::All;
    std::int64_t session = 0;
    std::int64_t nowUtcMs = 0;
};
LineChoice ChoiceFor(const StatisticsRequest& request);

// The window's one way into the history but its export: choosing the lines of a request, and
// clearing. Opens the file for reading when first asked, and again after a
// failure; holds no lock between calls. Keeps every line read, without its text, in a
// HistoryLog, and reads only the lines written since into it the next time.
class StatisticsHistory {
public:
    explicit StatisticsHistory(HistorySource source);
    ~StatisticsHistory();

    // The lines of the request, oldest first, as indices into Log(); false with `message` set
    // (UTF-8, in the interface language) when the history cannot be read. No file yet is an empty
    // history.
    bool Choose(const StatisticsRequest& request, ChosenLines& chosen, std::string& message);
    const HistoryLog& Log() const { return m_log; }
    // Empties the history through a connection opened for it.
    bool Clear(std::string& message);

    const HistorySource& Source() const { return m_source; }

private:
    bool Open(std::string& message);
    // Has the lines still queued written; false when there is no file to read (yet).
    bool Prepare(bool& ok, std::string& message);
    HistorySource m_source;
    std::unique_ptr<HistoryStore> m_reader;
    HistoryLog m_log;
};

// The keys of the layout folder `layout` beside the program, from its Keys.txt; no rows when it
// cannot be read (the view has said so already).
KeyRows ReadLayoutKeys(const std::filesystem::path& programFolder, const std::u16string& layout);

// The catalogue as the totals and the chart need it, by catalogue index.
struct CatalogueEntry {
    std::u16string title;
    bool measured = false;
    EntryRule rule;
};
std::vector<CatalogueEntry> Catalogue();
std::vector<EntryRule> CatalogueRules(const std::vector<CatalogueEntry>& catalogue);
