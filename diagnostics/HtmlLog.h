#pragma once

#include <cstdarg>
#include <string>

// Append-only HTML page of the failures the program caught. Each line is opened, appended and
// closed again, so what was written survives a crash. It never reads the file back and never
// reports its own failures: when the file cannot be written, it goes quiet for the run.
class CHtmlLog {
public:
    // Truncates the file and writes the head of the page.
    explicit CHtmlLog(std::string fileName = "Log.html");
    // Writes the closing line.
    ~CHtmlLog();
    CHtmlLog(const CHtmlLog&) = delete;
    CHtmlLog& operator=(const CHtmlLog&) = delete;

    // One time-stamped entry in `color` (six hex digits); `format` is printf-style.
    void Write(const char* color, const char* format, ...) noexcept
        __attribute__((format(printf, 3, 4)));
    void WriteLine(const std::string& text) noexcept;

private:
    void WriteEntry(const char* color, const char* format, va_list args);
    bool Append(const std::string& text);

    std::string m_fileName;
    bool m_failed = false;
    std::string m_lastTag;
};

// The log that the catch-alls write to; none (and they stay silent) until one is set. The
// program sets its own before main; tests and tools set theirs. Returns the one replaced.
CHtmlLog* SetCurrentLog(CHtmlLog* log) noexcept;
CHtmlLog* CurrentLog() noexcept;
