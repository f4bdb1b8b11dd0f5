#pragma once

#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/LineHistory.h"
#include "platform/sqlite/HistoryStore.h"

// The trainer's LineHistory: lines handed over are queued and written by a thread of its own,
// so no keystroke waits for the disk. The thread opens the history first (setting a damaged
// file aside); when it cannot be opened, lines are dropped and the trainer runs on without
// history. The connection is then closed until the first line comes, and stays open from there.
// Destruction writes what is still queued.
class HistoryRecorder final : public LineHistory {
public:
    // `session` tells this run's lines apart: the time the run started (UTC milliseconds).
    HistoryRecorder(std::string path, std::int64_t session, std::time_t now);
    ~HistoryRecorder() override;
    HistoryRecorder(const HistoryRecorder&) = delete;
    HistoryRecorder& operator=(const HistoryRecorder&) = delete;

    void LineFinished(FinishedLine line) override;

    struct Opening {
        bool open = false;
        HistoryStore::Status status = HistoryStore::Status::Ok;
        std::string message;  // for a person; empty when all went well
        std::string keptAs;
        HistoryStore::Problem problem = {};  // what the message says, in its parts
        HistoryStore::Problem fresh = {};
    };
    // Waits for the thread to have opened the history, or to have failed to.
    Opening WaitOpened();
    // Waits until every line handed over so far is written or dropped.
    void Flush();
    // Lines that were not written (no history, or a write that failed).
    int Dropped();

    std::int64_t Session() const { return m_session; }
    const std::string& FilePath() const { return m_path; }

private:
    void Work(std::time_t now);

    const std::string m_path;
    const std::int64_t m_session;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<FinishedLine> m_queue;
    bool m_opened = false;
    bool m_stopping = false;
    int m_writing = 0;
    int m_dropped = 0;
    Opening m_opening;
    std::thread m_thread;
};
