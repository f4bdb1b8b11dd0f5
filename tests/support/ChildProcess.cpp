/*
 * Starts a program with posix_spawn, its input empty and its output going to a file or nowhere,
 * and tracks it until its exit status has been collected. Wait is the one place that stores the
 * status; Running goes through it, while Signal and the destructor look at the stored value before
 * touching the process id.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, const std::string& folder,
                           const std::string& outputFile) {
    std::vector<char*> args, vars;
    // The cast only meets the C signature; the strings are borrowed from argv and env, which
    // outlive the call. Both arrays must end in a null pointer.
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& v : env) vars.push_back(const_cast<char*>(v.c_str()));
    vars.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Actions run in the order added, so a relative output file is opened inside this folder.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1,
                                     outputFile.empty() ? "/dev/null" : outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // A failed spawn leaves the id unspecified, hence the explicit -1.
    if (posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), vars.data()) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    // Once the exit is stored, the id has been released and may belong to another process.
    // Otherwise the killed child is also waited for, so that no zombie remains.
    if (m_pid > 0 && !m_exit) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

void ChildProcess::Signal(int signal) const {
    if (m_pid > 0 && !m_exit) ::kill(m_pid, signal);
}

bool ChildProcess::Running() {
    return m_pid > 0 && !Wait(0ms);
}

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds limit) {
    if (m_pid <= 0) return -1;
    const auto end = SteadyClock::now() + limit;
    while (!m_exit) {
        int status = 0;
        // Polling comes before the time check, so a limit of 0 still looks once. A child ended by
        // SIGKILL, signal 9, gives 137.
        const pid_t done = ::waitpid(m_pid, &status, WNOHANG);
        if (done == m_pid)
            m_exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        else if (SteadyClock::now() >= end)
            return std::nullopt;
        else
            std::this_thread::sleep_for(10ms);
    }
    return m_exit;
}
