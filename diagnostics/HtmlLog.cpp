#include "diagnostics/HtmlLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <ctime>

namespace {

constexpr const char* kLineEnd = "\r\n";

// The ctime layout, "Thu Dec 18 04:03:09 2025", in English whatever the locale: the log is
// 8-bit text, and a Qt application sets the C library's locale from the environment.
std::string TimeStamp(std::time_t now) {
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    if (localtime_r(&now, &t) == nullptr || t.tm_wday < 0 || t.tm_wday > 6 || t.tm_mon < 0 ||
        t.tm_mon > 11)
        return std::string(24, '?');
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %04d", days[t.tm_wday],
                  months[t.tm_mon], t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
    return text;
}

// Opens the log for appending, created when missing, or gives -1. Whatever lies in the current
// folder under the log's name, the open neither follows a link nor waits for a pipe's reader,
// and only a regular file is written to.
int OpenForAppending(const std::string& fileName) {
    const int fd = ::open(
        fileName.c_str(),
        O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat status = {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const std::string& text) {
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
        left -= std::size_t(written);
    }
    return true;
}

}  // namespace

CHtmlLog::CHtmlLog(std::string fileName) : m_fileName(std::move(fileName)) {
    // Emptied only once it is known to be a regular file of this name.
    const int fd = OpenForAppending(m_fileName);
    if (fd < 0 || ::ftruncate(fd, 0) != 0) m_failed = true;
    if (fd >= 0) ::close(fd);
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
    const int fd = OpenForAppending(m_fileName);
    if (fd < 0) {
        m_failed = true;
        return false;
    }
    const bool written = WriteAll(fd, text);
    ::close(fd);
    return written;
}

void CHtmlLog::WriteLine(const std::string& text) noexcept {
    // Out of memory here must not take the program down with it.
    try {
        Append(text + kLineEnd);
    } catch (...) {
    }
}

void CHtmlLog::Write(const char* color, const char* format, ...) noexcept {
    if (format == nullptr) return;
    try {
        va_list args;
        va_start(args, format);
        WriteEntry(color, format, args);
        va_end(args);
    } catch (...) {
    }
}

void CHtmlLog::WriteEntry(const char* color, const char* format, va_list args) {
    char formatted[1024];
    // vsnprintf cuts a longer text at 1,023 characters.
    std::vsnprintf(formatted, sizeof formatted, format, args);

    const std::string tag =
        std::string("<Font Size = 2 Color = ") + (color ? color : "") + " Face = Verdana>";

    const std::string stamp = TimeStamp(std::time(nullptr));

    std::string text;
    if (tag != m_lastTag) {
        m_lastTag = tag;
        text += std::string("</Font>") + kLineEnd + tag + kLineEnd;
    }
    text += std::string("<BR>") + stamp + " " + formatted + kLineEnd;
    Append(text);
}

namespace {
// Zero before any code runs, so a log set during static initialisation is never overwritten.
std::atomic<CHtmlLog*> g_current{nullptr};
}  // namespace

CHtmlLog* SetCurrentLog(CHtmlLog* log) noexcept {
    return g_current.exchange(log);
}

CHtmlLog* CurrentLog() noexcept {
    return g_current.load();
}
