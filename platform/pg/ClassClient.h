#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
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
// connection is made only while lines are waiting and closed once the queue is empty; while the
// server cannot be reached the lines wait in the queue and are tried again after a pause that
// grows while the trouble lasts. A trainer that never joined opens nothing: its lines cost a
// flag's reading.
class ClassClient final : public LineHistory {
public:
    // `queuePath`: the class file (DefaultClassQueuePath). The worker must outlast the client.
    ClassClient(SerialWorker& worker, std::string queuePath);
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

    // Runs on the worker whenever the state changes, and once when it is set.
    void SetOnState(std::function<void(const ClassState&)> told);
    ClassState State();
    // Sends what is waiting now, without waiting for the pause to end.
    void TryNow();
    // Waits until every job posted so far has run (a try included).
    void Flush();

    // Lines in one transaction: a batch taken or refused whole.
    static constexpr std::size_t kBatch = 50;

private:
    void OpenIfJoined();
    void Upload();
    bool Send(const std::vector<WaitingLine>& lines, std::string& error, std::string& sqlState);
    void Retry();
    void Tell();

    SerialWorker& m_worker;
    const std::string m_path;
    std::atomic<bool> m_joined{false};
    // Used on the worker only.
    std::unique_ptr<ClassQueue> m_queue;
    std::unique_ptr<PgConnection> m_connection;
    ClassMembership m_membership;
    ClassState m_state;
    std::function<void(const ClassState&)> m_told;
    SerialWorker::Ticket m_retry = 0;
    std::chrono::milliseconds m_pause{0};
};
