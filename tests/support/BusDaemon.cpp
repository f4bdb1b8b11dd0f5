#include "tests/support/BusDaemon.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

BusDaemon::BusDaemon(const std::filesystem::path& socket, const std::vector<std::string>& env)
    : m_address("unix:path=" + socket.string()) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    // The write end is the daemon's; the read end stays with us.
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    m_process = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                 "--address=" + m_address,
                                 "--print-address=" + std::to_string(fds[1])},
        env);
    ::close(fds[1]);
    // Only a hang ends this wait: a daemon that fails closes the pipe at once.
    const auto end = SteadyClock::now() + 60s;
    std::string printed;
    while (m_process->Started() && SteadyClock::now() < end) {
        pollfd ready{fds[0], POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        char ch = 0;
        if (::read(fds[0], &ch, 1) != 1 || ch == '\n') break;
        printed += ch;
    }
    ::close(fds[0]);
    m_ok = printed.starts_with(m_address);
}

BusDaemon::~BusDaemon() {
    if (m_process && m_process->Running()) {
        m_process->Signal(SIGTERM);
        m_process->Wait(5s);
    }
}
