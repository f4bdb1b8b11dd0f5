// orvanta-history: the typing history as CSV files, for a spreadsheet or a script.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/sqlite/HistoryStore.h"
#include "tools/orvanta-history/HistoryCsv.h"

namespace {

constexpr const char* kUsage =
    "Usage: orvanta-history export [--keys] [FILE] [--history HISTORY]\n"
    "\n"
    "Writes the typing history that the trainer keeps as CSV (RFC 4180, UTF-8, a header\n"
    "row), for a spreadsheet or a script.\n"
    "\n"
    "Commands:\n"
    "  export              writes the history to FILE, or to standard output when FILE\n"
    "                      is missing or \"-\": one row a line typed, with ended_utc,\n"
    "                      layout, entry, title, mode, text, chars, errors, time_ms,\n"
    "                      line_speed and average_speed (the speeds only for a line\n"
    "                      with a result screen)\n"
    "\n"
    "Options:\n"
    "  --keys              one row a keystroke instead, with ended_utc, layout, entry,\n"
    "                      line_no, position, expected, typed, interval_ms and correct\n"
    "  --history HISTORY   the history file to read instead of\n"
    "                      $XDG_DATA_HOME/orvanta-tavrin/history.sqlite3\n"
    "                      (~/.local/share by default)\n"
    "  -h, --help          print this help and exit\n"
    "  --version           print the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 on an error, 2 on a wrong command line.\n"
    "\n"
    "Files:\n"
    "  $XDG_DATA_HOME/orvanta-tavrin/history.sqlite3\n"
    "                      the history the trainer keeps; View > Statistics... shows\n"
    "                      it, and the trainer need not be closed to export it\n"
    "\n"
    "Examples:\n"
    "  $ orvanta-history export lines.csv\n"
    "  $ orvanta-history export --keys keys.csv\n";

int Usage(const std::string& problem) {
    std::cerr << "orvanta-history: " << problem << "\n\n" << kUsage;
    return 2;
}

int Fail(const std::string& message) {
    std::cerr << "orvanta-history: " << message << '\n';
    return 1;
}

bool WriteOutput(const std::string& file, const std::string& text) {
    if (file == "-") {
        std::cout << text << std::flush;
        return bool(std::cout);
    }
    return WriteFileWhole(file, text);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("a command is needed");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (args[0] == "--version") {
        std::cout << "orvanta-history " OT_VERSION "\n";
        return 0;
    }
    if (args[0] != "export") return Usage("unknown command " + args[0]);

    std::string historyPath = DefaultHistoryPath();
    std::string file = "-";
    bool keys = false, haveFile = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--keys") {
            keys = true;
        } else if (a == "--history") {
            if (i + 1 >= args.size()) return Usage("--history needs a value");
            historyPath = args[++i];
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return Usage("unknown option " + a);
        } else if (haveFile) {
            return Usage("only one FILE can be given");
        } else {
            file = a;
            haveFile = true;
        }
    }

    // No history yet is an empty one: the header alone.
    std::vector<RecordedLine> lines;
    std::error_code ec;
    if (std::filesystem::exists(historyPath, ec)) {
        HistoryStore::Status status;
        std::string message;
        const auto store = HistoryStore::Open(historyPath, status, message, true);
        if (!store) return Fail(message);
        if (!store->Read({}, lines)) return Fail(historyPath + ": the history could not be read");
    } else if (historyPath.empty()) {
        return Fail("no home folder, so no history file");
    }
    if (!WriteOutput(file, keys ? KeysCsv(lines) : LinesCsv(lines)))
        return Fail(file + ": cannot be written");
    return 0;
}
