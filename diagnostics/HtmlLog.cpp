#include "diagnostics/HtmlLog.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace {
constexpr const char* kLineEnd = "\r\n";
}

CHtmlLog::CHtmlLog(std::string fileName) : m_fileName(std::move(fileName)) {
    {
        std::ofstream truncate(m_fileName, std::ios::binary | std::ios::trunc);
        if (!truncate) m_failed = true;
    }
    WriteLine("<Title>Log File</Title>");
    WriteLine("<Html> <Body BgColor = Cornsilk>");
    // "Log file" in Russian, Windows-1251, as the page has always carried it.
    WriteLine(
        "<B><Font Size = 3 Color = DarkBlue Face = Verdana>"
        "\xD4\xE0\xE9\xEB\x20\xEB\xEE\xE3\xE0"
        " </B><BR>");
}

CHtmlLog::~CHtmlLog() {
    WriteLine("</Font> </P> </Body> </Html>");
}

bool CHtmlLog::Append(const std::string& text) {
    // Once an open has failed the stream stays failed for the run, as a text stream would.
    if (m_failed) return false;
    std::ofstream out(m_fileName, std::ios::binary | std::ios::app);
    if (!out) {
        m_failed = true;
        return false;
    }
    out << text;
    out.flush();
    return bool(out);
}

void CHtmlLog::WriteLine(const std::string& text) {
    Append(text + kLineEnd);
}

void CHtmlLog::Write(const char* color, const char* format, ...) {
    if (format == nullptr) return;

    char formatted[1024];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts a longer text at 1,023 characters.
    std::vsnprintf(formatted, sizeof formatted, format, args);
    va_end(args);

    const std::string tag =
        std::string("<Font Size = 2 Color = ") + (color ? color : "") + " Face = Verdana>";

    const std::time_t now = std::time(nullptr);
    char stamp[32] = "";
    std::tm local{};
    if (localtime_r(&now, &local) != nullptr)
        std::strftime(stamp, sizeof stamp, "%a %b %e %H:%M:%S %Y", &local);

    std::string text;
    if (tag != m_lastTag) {
        m_lastTag = tag;
        text += std::string("</Font>") + kLineEnd + tag + kLineEnd;
    }
    text += std::string("<BR>") + stamp + " " + formatted + kLineEnd;
    Append(text);
}

namespace {
CHtmlLog* g_override = nullptr;
}

CHtmlLog& TheLog() {
    // Built on first use, which the global below forces during static initialisation.
    static CHtmlLog log;
    return g_override ? *g_override : log;
}

CHtmlLog* SetLogForTesting(CHtmlLog* log) {
    CHtmlLog* previous = g_override;
    g_override = log;
    return previous;
}

namespace {
// Creates the log before main runs, so Log.html is truncated at every start.
[[maybe_unused]] const bool g_logCreated = (TheLog(), true);
}  // namespace
