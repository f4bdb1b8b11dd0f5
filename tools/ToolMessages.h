#pragma once

#include <iostream>
#include <string>

// What a command-line tool of ours says on standard error, after its name: a wrong command line
// with the usage after it (exit status 2), or a failure (exit status 1).
class ToolMessages {
public:
    constexpr ToolMessages(const char* name, const char* usage) : m_name(name), m_usage(usage) {}

    int Usage(const std::string& problem) const {
        std::cerr << m_name << ": " << problem << "\n\n" << m_usage;
        return 2;
    }
    int Fail(const std::string& message) const {
        std::cerr << m_name << ": " << message << '\n';
        return 1;
    }

private:
    const char* m_name;
    const char* m_usage;
};
