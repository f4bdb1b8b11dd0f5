#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "history/LineHistory.h"
#include "platform/SerialWorker.h"
#include "platform/sqlite/HistoryStore.h"

// The trainer's LineHistory: lines handed over are written on the background worker, so no
// keystroke waits for the disk. The history is opened first (setting a damaged file aside); the
// connection is then let go until the first line comes, and stays open from there. A line that
// cannot be written (no history, a full disk, a lock held past the wait) is held in memory and
// tried again, after a pause that grows while the trouble lasts, each held line before any newer
// one; destruction tries once more, and what is still held then is lost, said on standard error.
// Whoever shows the learner the trouble is told when lines begin to be held and when all of them
// have been written after all.
class HistoryRecorder final : public LineHistory {
public:
    // `session` tells this run's lines apart: the time the run started (UTC milliseconds).
    // The lines are written on `worker`, which must outlast the recorder.
    HistoryRecorder(SerialWorker& worker, std::string path, std::int64_t session, std::time_t now);
    // The same on a worker of its own.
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
    // Waits for the history to have been opened, or to have failed to.
    Opening WaitOpened();
    // Waits until every line handed over so far has been written or held.
    void Flush();
    // Lines handed over and not written: held for the next try.
    int Dropped() const { return m_held.load(); }

    // Why lines are held. `problem` gives the parts of a history that did not open; when it did
    // and a write failed, its status is Ok and `problem.why` is SQLite's reason.
    struct Trouble {
        int held = 0;  // lines handed over and not written; 0: every one has been since
        HistoryStore::Problem problem;
    };
    // `told` runs on the worker, once when lines begin to be held and once when none is held
    // any more. Set it before the first line is handed over.
    void SetOnTrouble(std::function<void(const Trouble&)> told);

    std::int64_t Session() const { return m_session; }
    const std::string& FilePath() const { return m_path; }

private:
    void Open(std::time_t now);
    void WriteHeld();

    std::unique_ptr<SerialWorker> m_ownWorker;
    SerialWorker& m_worker;
    const std::string m_path;
    const std::int64_t m_session;
    std::promise<Opening> m_openingPromise;
    std::shared_future<Opening> m_opening;
    std::atomic<int> m_held{0};
    // Used on the worker only.
    std::unique_ptr<HistoryStore> m_store;
    std::deque<FinishedLine> m_lines;  // held, oldest first
    std::function<void(const Trouble&)> m_told;
    SerialWorker::Ticket m_retry = 0;  // the next try, while lines are held
    std::chrono::milliseconds m_pause{0};
    bool m_troubled = false;  // told that lines are held
};
