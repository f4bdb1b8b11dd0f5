#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "history/LineHistory.h"
#include "platform/SerialWorker.h"
#include "platform/sqlite/ClassQueue.h"

class PgConnection;

// What the status bar says of the class.
struct ClassState {
    bool joined = false;
    std::string className;
    std::int64_t waiting = 0;  // lines queued and not yet on the server
    bool offline = false;      // the last try to reach the server failed
};

// The trainer's side of a class: every finished line is queued (ClassQueue) and sent to the
// class server on the background worker, so that no keystroke waits for the network. A
// connection is made only while lines are waiting and closed once the queue is empty, and at
// most one every `Spacing()`: lines typed faster gather and go together, so that a school typing
// at once does not swamp its server with connections (bench-class-upload). While the server
// cannot be reached the lines wait in the queue and are tried again after a pause that grows
// while the trouble lasts. At its start a joined trainer queues the lines the history took and
// the queue never got. A trainer that never joined opens nothing: each of its lines costs a look
// at whether the class file has appeared (an `orvanta-class join` while it runs).
class ClassClient final : public LineHistory {
public:
    // `queuePath`: the class file (DefaultClassQueuePath); `historyPath`: the history whose
    // lines it catches up with at the start (empty: none). The worker must outlast the client.
    ClassClient(SerialWorker& worker, std::string queuePath, std::string historyPath = {});
    ~ClassClient() override;
    ClassClient(const ClassClient&) = delete;
    ClassClient& operator=(const ClassClient&) = delete;

    void LineFinished(FinishedLine line) override;

    // Keeps `membership` (the join itself is JoinClass's) and starts sending. False, with
    // `error`, when it could not be kept.
    bool Join(const ClassMembership& membership, std::string& error);
    // Stops sending and forgets the class and the lines still waiting; the learner's password
    // leaves the password file. Nothing on the server is deleted.
    void Leave();
    bool Joined() const { return m_joined.load(); }
    // Joined, or the class file changed since it was last looked at (a join by `orvanta-class`
    // while the trainer runs), in which case it is opened on the worker. From the thread that
    // hands the lines over.
    bool CheckJoined();

    // Runs on the worker whenever the state changes, and once when it is set.
    void SetOnState(std::function<void(const ClassState&)> told);
    ClassState State();
    // Sends what is waiting now, without waiting for the pause to end.
    void TryNow();
    // Waits until every job posted so far has run (a try included).
    void Flush();
    // The least time from one connection to the next; zero connects for every line.
    void SetSpacing(std::chrono::milliseconds spacing);
    // Connections made to the server so far, tried or made.
    std::int64_t Connections();

    static constexpr std::chrono::milliseconds kSpacing{10000};

    // Lines in one transaction: a batch taken or refused whole.
    static constexpr std::size_t kBatch = 50;

private:
    // What tells a changed class file from the one seen last: the file and its journal's
    // identities, sizes and times.
    using FileMark = std::array<std::int64_t, 8>;
    FileMark Mark() const;
    bool JoinedMeanwhile();
    void OpenIfJoined();
    void CatchUp();
    void Upload();
    bool Send(const std::vector<WaitingLine>& lines, std::string& error, std::string& sqlState);
    void Retry();
    void Tell();

    SerialWorker& m_worker;
    const std::string m_path;
    const std::string m_historyPath;
    std::atomic<bool> m_joined{false};
    FileMark m_seen{};  // on the caller's thread only
    // Used on the worker only.
    std::unique_ptr<ClassQueue> m_queue;
    std::unique_ptr<PgConnection> m_connection;
    ClassMembership m_membership;
    ClassState m_state;
    std::function<void(const ClassState&)> m_told;
    SerialWorker::Ticket m_retry = 0;
    std::chrono::milliseconds m_pause{0};
    std::chrono::milliseconds m_spacing = kSpacing;
    std::optional<std::chrono::steady_clock::time_point> m_connected;  // the last connection
    std::int64_t m_connections = 0;
};
