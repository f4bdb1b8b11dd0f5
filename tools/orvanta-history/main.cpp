// orvanta-history: the typing history as CSV files, for a spreadsheet or a script.

#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "history/HistoryExport.h"
#include "tools/ToolMessages.h"

namespace {

// Goes to standard output as it stands for the help command, and into kTool below, whose messages
// for a wrong command line are built with it.
constexpr const char* kUsage =
    "Usage: orvanta-history export [--keys] [--bom] [FILE] [--history HISTORY]\n"
    "\n"
    "Writes the typing history that the trainer keeps as CSV (RFC 4180, UTF-8, a header\n"
    "row), for a spreadsheet or a script.\n"
    "\n"
    "Commands:\n"
    "  export              writes the history to FILE, or to standard output when FILE\n"
    "                      is missing or \"-\": one row a line typed, with line_no,\n"
    "                      session, ended_utc, layout, entry, title, mode, text, chars,\n"
    "                      errors, time_ms, line_speed and average_speed (the speeds\n"
    "                      only for a line with a result screen)\n"
    "\n"
    "Options:\n"
    "  --keys              one row a keystroke instead, with ended_utc, layout, entry,\n"
    "                      line_no (the line's in the lines file), position, expected,\n"
    "                      typed, interval_ms and correct; Backspace, Tab, Enter and Esc\n"
    "                      are written by those names\n"
    "  --bom               a UTF-8 byte order mark in front, for a spreadsheet that\n"
    "                      needs one\n"
    "  --history HISTORY   the history file to read instead of\n"
    "                      $XDG_DATA_HOME/orvanta-tavrin/history.sqlite3\n"
    "                      (~/.local/share by default); it must be there\n"
    "  -h, --help          print this help and exit\n"
    "  --version           print the version and exit\n"
    "\n"
    "A text that begins with =, +, -, @, a tab or a CR is written with an apostrophe in\n"
    "front, so that a spreadsheet does not run it as a formula. FILE is replaced whole,\n"
    "keeping its mode, or made with mode 600; a named pipe or a terminal is written to as\n"
    "it is. A link to a file, a folder, the history itself or another database is refused.\n"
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

constexpr ToolMessages kTool("orvanta-history", kUsage);

// The first two kinds carry their whole reason here. System and None leave the switch and take
// failure.why in brackets when there is one: path "out.csv" with why "Permission denied" gives
// "out.csv: cannot be written (Permission denied)".
std::string FailureText(const ExportFailure& failure) {
    std::string text = failure.path + ": cannot be written";
    switch (failure.kind) {
        case ExportFailure::Kind::Database:
            return text + ": it is the typing history or another database";
        case ExportFailure::Kind::NotRegular:
            return text + ": it is not a regular file, a named pipe or a terminal";
        case ExportFailure::Kind::System:
        case ExportFailure::Kind::None:
            break;
    }
    return failure.why.empty() ? text : text + " (" + failure.why + ")";
}

// Turns the outcome of the export into the exit status: 0 for Written, and for all other results
// whatever kTool.Fail returns after it gets a one-line reason.
int Export(const std::string& history, const ExportFile& file, const ExportOptions& options) {
    if (history.empty()) return kTool.Fail("no home folder, so no history file");
    // The export takes a list of files; this tool passes a list of one, so outcome.failure can be
    // about no other file.
    const ExportOutcome outcome = ExportHistoryCsv(history, {file}, options);
    using Result = ExportOutcome::Result;
    switch (outcome.result) {
        case Result::Written:
            return 0;
        case Result::NoHistory:
            return kTool.Fail(history + ": no such history file");
        case Result::NotOpened:
        // These two results bring their own wording in outcome.message, while NoHistory above is
        // worded here from the path.
        case Result::NotRead:
            return kTool.Fail(outcome.message);
        case Result::FileFailed:
            return kTool.Fail(FailureText(outcome.failure));
        // Cancelled shares the closing message after the switch, which also gives the function a
        // return value for a result that no case names.
        case Result::Cancelled:
            break;
    }
    return kTool.Fail(file.path + ": not written");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return kTool.Usage("a command is needed");
    // Help and version are answered before the command and the history path are looked at, so they
    // work without a home folder or a history file.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (args[0] == "--version") {
        // OT_VERSION has to be a string literal macro: it is joined to its neighbours by the
        // compiler, not by the stream.
        std::cout << "orvanta-history " OT_VERSION "\n";
        return 0;
    }
    if (args[0] != "export") return kTool.Usage("unknown command " + args[0]);

    std::string historyPath = DefaultHistoryPath();
    // "-" means standard output, the default when no FILE is given. The row kind belongs to the
    // file (file.keys), while the byte order mark belongs to the whole export (options.bom).
    ExportFile file{"-", false};
    ExportOptions options;
    bool haveFile = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--keys") {
            file.keys = true;
        } else if (a == "--bom") {
            options.bom = true;
        } else if (a == "--history") {
            // The test comes before ++i so that args[++i] stays in range. The value is taken as it
            // is, even with a dash in front, and a repeated --history replaces the earlier path.
            if (i + 1 >= args.size()) return kTool.Usage("--history needs a value");
            historyPath = args[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            // A lone "-" is too short for this branch and goes on to be taken as FILE; "-x" ends
            // here.
            return kTool.Usage("unknown option " + a);
        } else if (haveFile) {
            // A flag is needed because file.path cannot tell the default "-" from a given one:
            // "export - a.csv" names two files and is refused.
            return kTool.Usage("only one FILE can be given");
        } else {
            file.path = a;
            haveFile = true;
        }
    }
    // Covers the export itself, where the memory use depends on the history, so that running out
    // ends in a message and an exit status. Other exceptions pass through.
    try {
        return Export(historyPath, file, options);
    } catch (const std::bad_alloc&) {
        return kTool.Fail("out of memory");
    }
}
