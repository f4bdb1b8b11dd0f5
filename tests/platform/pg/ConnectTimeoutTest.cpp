// A class server that never answers: a socket that listens but never accepts, so the connection
// is made by the kernel and the server's reply never comes, as behind a firewall that drops
// packets. Every way the program connects must give up after a bounded time.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/SerialWorker.h"
#include "platform/pg/ClassClient.h"
#include "platform/pg/ClassJoin.h"
#include "platform/pg/ClassOverview.h"
#include "platform/pg/PgConnection.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Owns one listening descriptor on the loopback address, hence no copies: two owners would close
// the same descriptor twice. When setup fails the port stays 0, so a test asserts a port other
// than 0 before it connects.
class SilentServer {
public:
    SilentServer() {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed address leaves the port at 0, which lets the kernel pick a free one; tests
        // running side by side then never fight over a fixed number.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // Each step needs the one before it, and the first failure skips the rest. getsockname
        // comes last because it overwrites the address with the port the kernel chose. The queue
        // of 64 leaves ample room for the five attempts that run at once.
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(m_fd, 64) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { Close(); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int Port() const { return m_port; }
    std::string Conninfo() const {
        // A numeric host needs no name lookup, so the time measured is the wait for the server's
        // answer.
        return "host=127.0.0.1 port=" + std::to_string(m_port) + " dbname=typing";
    }
    // Resets the connections waiting in the queue, so that a client that would wait for ever
    // ends and the test with it.
    void Close() {
        // A test may close early and the destructor closes again. Setting the descriptor to -1
        // keeps the second call from closing a number that has since been given to something else.
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
    int m_port = 0;
};

struct Attempt {
    const char* what;
    std::string conninfo;                                       // appended to the silent server's
    int boundSeconds;                                           // the timeout that must end it
    std::function<bool(const std::string& conninfo)> connects;  // true when it got through
};

// The attempts run at the same time, so the test lasts about as long as the longest bound and not
// as their sum.
TEST(ConnectTimeout, ASilentServerEndsEveryConnectionAfterTheBound) {
    ::unsetenv("PGCONNECT_TIMEOUT");
    SilentServer silent;
    ASSERT_NE(silent.Port(), 0);
    TempDir dir;
    const auto plain = [](const std::string& conninfo) { return PgConnection(conninfo).Ok(); };
    const std::vector<Attempt> attempts{
        {"a connection without a timeout of its own", "", kPgConnectTimeoutSeconds, plain},
        {"the conninfo's own timeout", " connect_timeout=2", 2, plain},
        {"the learner's join", "", kPgConnectTimeoutSeconds,
         [&dir](const std::string& conninfo) {
             // Any status but NoServer counts as having got through, so a silent server reported
             // as some other failure fails the test too.
             return JoinClass(conninfo, "AAAA-BBBB-CCCC-DDDD", dir.File("pgpass")).status !=
                    JoinOutcome::Status::NoServer;
         }},
        {"the trainer's upload", "", kPgConnectTimeoutSeconds,
         [&dir](const std::string& conninfo) {
             SerialWorker worker("test-timeout");
             ClassClient client(worker, dir.File("class.sqlite3"));
             client.SetSpacing(std::chrono::milliseconds(0));
             std::string error;
             // Join has to succeed although the server is silent. If it does not, the attempt
             // returns true, which trips the EXPECT_FALSE below.
             if (!client.Join({conninfo, "anna", "7b", dir.File("pgpass")}, error)) return true;
             FinishedLine line;
             line.endedUtcMs = 1'790'000'000'000;
             line.layout = u"1";
             line.text = u"f";
             line.keys.push_back({u'f', u'f', 150, true});
             client.LineFinished(std::move(line));
             client.Flush();
             const ClassState state = client.State();
             // Only offline with exactly one waiting line passes: the line finished above must be
             // neither taken for sent nor dropped when the upload gives up.
             return !state.offline || state.waiting != 1;
         }},
        {"the teacher's sign-in", "", kPgConnectTimeoutSeconds,
         [](const std::string& conninfo) {
             return ClassOverview(conninfo, "kovacs", "secret").Ok();
         }},
    };
    struct Running {
        std::future<bool> connected;
        Clock::time_point started;
    };
    // The futures must be kept: one from std::async blocks in its destructor, so dropping it would
    // run the attempts one after another. Declared last, they also end before the attempts, folder
    // and server their threads use.
    std::vector<Running> running;
    for (const Attempt& a : attempts)
        running.push_back(
            {std::async(std::launch::async, a.connects, silent.Conninfo() + a.conninfo),
             Clock::now()});
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        // The deadline counts from the attempt's own start, so time spent on earlier attempts does
        // not extend it. With a bound of 2 it lies 6 seconds after the start.
        const Attempt& a = attempts[i];
        // libpq counts whole seconds, and this machine may be busy: a little over the bound.
        const auto deadline = running[i].started + std::chrono::seconds(a.boundSeconds + 4);
        const bool ended = running[i].connected.wait_until(deadline) == std::future_status::ready;
        // This must come before get() below, which waits for the thread however long it takes.
        if (!ended) silent.Close();
        EXPECT_TRUE(ended) << a.what << " still waits after " << a.boundSeconds + 4 << " s";
        const auto took = Clock::now() - running[i].started;
        EXPECT_FALSE(running[i].connected.get()) << a.what;
        if (ended) {
            // A connection refused at once would also end within the deadline, so a lower limit is
            // needed: a bound of 2 must last at least 1 second. The second of slack covers a start
            // noted just after the launch.
            EXPECT_GE(took, std::chrono::seconds(a.boundSeconds - 1))
                << a.what << " gave up before the server had its time";
        }
    }
}

// The conninfo carries no timeout here, so the 2 seconds can only come from the environment.
TEST(ConnectTimeout, PgConnectTimeoutInTheEnvironmentWins) {
    SilentServer silent;
    ASSERT_NE(silent.Port(), 0);
    ::setenv("PGCONNECT_TIMEOUT", "2", 1);
    const Clock::time_point started = Clock::now();
    auto connecting =
        std::async(std::launch::async, [&silent] { return PgConnection(silent.Conninfo()).Ok(); });
    // Waiting two seconds less than the program's own timeout tells the two apart: had that one
    // applied, the attempt would still be running now.
    const bool ended = connecting.wait_for(std::chrono::seconds(kPgConnectTimeoutSeconds - 2)) ==
                       std::future_status::ready;
    if (!ended) silent.Close();
    ::unsetenv("PGCONNECT_TIMEOUT");
    EXPECT_TRUE(ended) << "PGCONNECT_TIMEOUT=2 was not heeded";
    EXPECT_FALSE(connecting.get());
    EXPECT_GE(Clock::now() - started, std::chrono::seconds(1));
}

// Both variables are cleared first, so that neither a timeout nor a service set by the caller's
// shell can decide the outcome.
TEST(ConnectTimeout, ANamedServiceKeepsTheTimeoutOfItsFile) {
    ::unsetenv("PGCONNECT_TIMEOUT");
    ::unsetenv("PGSERVICE");
    SilentServer silent;
    ASSERT_NE(silent.Port(), 0);
    TempDir dir;
    const std::string file = dir.File("pg_service.conf");
    {
        // The inner block closes the stream, so the whole file is on disk before libpq reads it.
        // The port is known only at run time, so the file cannot be a fixed one.
        std::ofstream out(file);
        out << "[silent]\nhost=127.0.0.1\nport=" << silent.Port()
            << "\ndbname=typing\nconnect_timeout=2\n";
    }
    ::setenv("PGSERVICEFILE", file.c_str(), 1);
    const Clock::time_point started = Clock::now();
    // The conninfo names nothing but the service; host, port and timeout all have to come from the
    // file.
    auto connecting =
        std::async(std::launch::async, [] { return PgConnection("service=silent").Ok(); });
    // As above, an end this early cannot be the work of the program's own timeout.
    const bool ended = connecting.wait_for(std::chrono::seconds(kPgConnectTimeoutSeconds - 2)) ==
                       std::future_status::ready;
    if (!ended) silent.Close();
    ::unsetenv("PGSERVICEFILE");
    EXPECT_TRUE(ended) << "the service file's connect_timeout=2 was not heeded";
    EXPECT_FALSE(connecting.get());
    EXPECT_GE(Clock::now() - started, std::chrono::seconds(1));
}

}  // namespace
