#include "diagnostics/HtmlLog.h"
#include "shell/Run.h"

namespace {

// The program's one log. Made before main, so Log.html is emptied at every start before anything
// can fail, and ended after main returns, when it writes its closing line.
class ProcessLog {
public:
    ProcessLog() { SetCurrentLog(&m_log); }
    ~ProcessLog() { SetCurrentLog(nullptr); }
    ProcessLog(const ProcessLog&) = delete;
    ProcessLog& operator=(const ProcessLog&) = delete;

private:
    CHtmlLog m_log;
};

ProcessLog g_log;

}  // namespace

int main(int argc, char** argv) {
    return Run(argc, argv);
}
