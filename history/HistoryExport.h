#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "history/ExportTarget.h"
#include "platform/sqlite/HistoryStore.h"

// The whole history written as CSV files in one pass over it, each row written as its line is
// read, so that the export of any history holds one line in memory. Every file is written whole
// or not at all: none is put in place before all are written. Used by `orvanta-history export`
// and by the statistics window.

struct ExportFile {
    std::string path;
    bool keys = false;  // the keys file, or else the lines file
};

struct ExportOptions {
    bool bom = false;             // a UTF-8 byte order mark in front of each file
    bool missingIsEmpty = false;  // no history file is a history without lines, not a failure
};

// Shared with the thread that asked for the export: how far it is, and a way to stop it.
struct ExportProgress {
    std::atomic<std::int64_t> done{0};
    std::atomic<std::int64_t> total{0};
    std::atomic<bool> cancel{false};
};

struct ExportOutcome {
    enum class Result {
        Written,
        Cancelled,   // nothing written, nothing left behind
        NoHistory,   // the history file is not there
        NotOpened,   // the history did not open: `problem` says why
        NotRead,     // reading the history failed part way
        FileFailed,  // `failure` says which file and why
    };
    Result result = Result::Written;
    HistoryStore::Problem problem;
    std::string message;  // the history's problem for a person, in English
    ExportFailure failure;
};

ExportOutcome ExportHistoryCsv(const std::string& history, const std::vector<ExportFile>& files,
                               const ExportOptions& options, ExportProgress* progress = nullptr);
