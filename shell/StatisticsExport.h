#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "history/HistoryExport.h"

// The statistics window's export: the two CSV files of `orvanta-history export`, the lines to
// the file chosen and the keystrokes beside it, written on a thread of its own. A thread of its
// own, not a queue shared with the history's writes, so that a long export never holds a typed
// line back and a cancel stops it at the next line.

// "history.csv" -> "history-keys.csv"; a name without ".csv" gets "-keys.csv" added.
std::string KeysFileFor(const std::string& linesFile);

class StatisticsExport {
public:
    // Starts writing the history at `history` (no file there: the headers alone) to `linesFile`
    // and the keys file beside it; `finished` is called once, on the export's thread.
    StatisticsExport(std::string history, std::string linesFile,
                     std::function<void(const ExportOutcome&)> finished);
    // Cancels what is left and waits for the thread.
    ~StatisticsExport();
    StatisticsExport(const StatisticsExport&) = delete;
    StatisticsExport& operator=(const StatisticsExport&) = delete;

    // Stops at the next line; nothing is written then, and no temporary stays behind.
    void Cancel() { m_progress.cancel = true; }
    // Lines written so far, of `Total()` (0 until the reading has begun).
    std::int64_t Done() const { return m_progress.done; }
    std::int64_t Total() const { return m_progress.total; }
    const std::string& LinesFile() const { return m_linesFile; }
    const std::string& KeysFile() const { return m_keysFile; }

private:
    std::string m_linesFile, m_keysFile;
    ExportProgress m_progress;
    std::thread m_thread;
};
