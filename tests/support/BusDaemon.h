#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

// A dbus-daemon of a test's own on a socket of its own, listening once constructed. Its socket
// file appears before it listens, so a client that waited for the file alone could be refused;
// the daemon prints its address once it takes connections, and that is what is waited for.
class BusDaemon {
public:
    // `env` is the daemon's environment.
    BusDaemon(const std::filesystem::path& socket, const std::vector<std::string>& env);
    ~BusDaemon();
    BusDaemon(const BusDaemon&) = delete;
    BusDaemon& operator=(const BusDaemon&) = delete;

    bool Ok() const { return m_ok; }
    // The address clients are given: "unix:path=" and the socket.
    const std::string& Address() const { return m_address; }

private:
    std::string m_address;
    std::unique_ptr<ChildProcess> m_process;
    bool m_ok = false;
};
