#pragma once

#include <iostream>
#include <string>
#include <vector>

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
    // When any word of the command line asks for the help or the version, prints it on standard
    // output and gives true with the exit status 0; before anything else is looked at.
    bool AnswersHelpOrVersion(const std::vector<std::string>& args, const char* version,
                              int& status) const {
        for (const std::string& a : args) {
            if (a == "--help" || a == "-h") {
                std::cout << m_usage;
            } else if (a == "--version") {
                std::cout << m_name << ' ' << version << '\n';
            } else {
                continue;
            }
            status = 0;
            return true;
        }
        return false;
    }

private:
    const char* m_name;
    const char* m_usage;
};
