#pragma once

#include <string>
#include <vector>

#include "platform/LineHistory.h"

// The history written as the two CSV files of `orvanta-history export`: the lines to the file
// chosen, the keystrokes beside it.

// "history.csv" -> "history-keys.csv"; a name without ".csv" gets "-keys.csv" added.
std::string KeysFileFor(const std::string& linesFile);

struct ExportResult {
    bool ok = false;
    std::string keysFile;
    std::string failed;  // the file that could not be written
};
// Each file is written whole or not at all.
ExportResult ExportHistory(const std::vector<RecordedLine>& lines, const std::string& linesFile);
