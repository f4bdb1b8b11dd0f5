#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A child process with its own environment and working folder; killed if still running when the
// object goes.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& folder = {}, const std::string& outputFile = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }
    void Signal(int signal) const;
    bool Running();
    // The exit code (128 + signal for a killed process), or nothing when it has not ended in time.
    std::optional<int> Wait(std::chrono::milliseconds limit = std::chrono::seconds(20));

private:
    pid_t m_pid = -1;
    std::optional<int> m_exit;
};

// A variable of this process's environment, empty when it is not set.
std::string EnvironmentValue(const char* name);
