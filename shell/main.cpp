/*
 * Starts the program: a request for help or the version is answered on standard output and ends it
 * at once with status 0. Otherwise the process-wide log is set up before control passes to Run,
 * whose result becomes the exit status.
 */
#include <cstdio>
#include <cstring>

#include "diagnostics/HtmlLog.h"
#include "shell/Run.h"

namespace {

// The program's one log. Made as main starts, so Log.html is emptied at every start before
// anything can fail, and ended after main returns, when it writes its closing line.
class ProcessLog {
public:
    // The member is built before this body runs, so the pointer handed out refers to a finished
    // log.
    ProcessLog() { SetCurrentLog(&m_log); }
    // Runs before m_log is destroyed, so the current log never points at a dead object.
    ~ProcessLog() { SetCurrentLog(nullptr); }
    // A copy's destructor would unset the current log while the first object was still in use.
    ProcessLog(const ProcessLog&) = delete;
    ProcessLog& operator=(const ProcessLog&) = delete;

private:
    CHtmlLog m_log;
};

constexpr const char* kUsage =
    "Usage: orvanta-tavrin [--help | --version]\n"
    "\n"
    "A touch-typing trainer: the learner types one line at a time, every key is judged as\n"
    "it arrives, and the course of 20 lessons and 20 speed tests moves on only when the\n"
    "average speed is high enough. It opens its window on the desktop's display; Qt's own\n"
    "options, such as -platform and -display, are taken as every Qt program takes them.\n"
    "\n"
    "Options:\n"
    "  -h, --help          print this help and exit\n"
    "  --version           print the version and exit\n"
    "\n"
    "Exit status: 1 after a normal Exit, 0 when there is no display to open a window on or\n"
    "the window could not be made.\n"
    "\n"
    "Files:\n"
    "  $XDG_CONFIG_HOME/orvanta-tavrin/registry.sqlite3\n"
    "                      progress and settings (~/.config by default); orvanta-reg\n"
    "                      exports and imports them\n"
    "  $XDG_DATA_HOME/orvanta-tavrin/history.sqlite3\n"
    "                      every line typed, with its keystrokes (~/.local/share by\n"
    "                      default); orvanta-history exports it as CSV\n"
    "  $XDG_DATA_HOME/orvanta-tavrin/keyboards/\n"
    "                      the courses of keyboards chosen with File, Layout - Other\n"
    "                      Keyboard..., one folder each, built again when missing\n"
    "  Log.html            the failures caught during the last run, in the current\n"
    "                      folder; the launcher orvanta-tavrin in bin/ starts the\n"
    "                      program in $XDG_STATE_HOME/orvanta-tavrin (by default\n"
    "                      ~/.local/state/orvanta-tavrin)\n"
    "\n"
    "Examples:\n"
    "  $ orvanta-tavrin\n"
    "  $ QT_QPA_PLATFORM=wayland orvanta-tavrin\n";

// Only these are answered without a window, and without touching Log.html.
bool AnswersWithoutWindow(int argc, char** argv, int& status) {
    // Starts after the program's name. The first match wins, so "--version --help" prints the
    // version; `status` is set only when the result is true, and other arguments are left for Run.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            status = 0;
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            // OT_VERSION has to be a string literal, as it is joined to the text at compile time.
            // puts adds the newline that kUsage carries itself.
            std::puts("orvanta-tavrin " OT_VERSION);
            status = 0;
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (int status = 0; AnswersWithoutWindow(argc, argv, status)) return status;
    // Being static, it is built only when control gets here, past the early return, and is also
    // destroyed if something below calls std::exit, which skips the destructors of automatic
    // objects.
    static ProcessLog log;
    return Run(argc, argv);
}
