/*
 * Writes the history as two CSV files, the lines first, and stops at the first failure, naming
 * that file in the result.
 */
#include "shell/StatisticsExport.h"

#include "tools/orvanta-history/HistoryCsv.h"

std::string KeysFileFor(const std::string& linesFile) {
    std::string stem = linesFile;
    const std::string ending = ".csv";
    // A name that is just ".csv" is not cut and gives ".csv-keys.csv". Capitals count as well:
    // "a.CSV" gives "a-keys.csv".
    if (stem.size() > ending.size()) {
        std::string tail = stem.substr(stem.size() - ending.size());
        for (char& c : tail) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (tail == ending) stem.resize(stem.size() - ending.size());
    }
    return stem + "-keys.csv";
}

ExportResult ExportHistory(const std::vector<RecordedLine>& lines, const std::string& linesFile) {
    ExportResult result;
    result.keysFile = KeysFileFor(linesFile);
    if (!WriteFileWhole(linesFile, LinesCsv(lines))) {
        result.failed = linesFile;
        return result;
    }
    // When this one fails, the lines file already written stays.
    if (!WriteFileWhole(result.keysFile, KeysCsv(lines))) {
        result.failed = result.keysFile;
        return result;
    }
    result.ok = true;
    return result;
}
