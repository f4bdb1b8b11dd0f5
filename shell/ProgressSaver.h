#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "course/Account.h"

class Hive;
class SerialWorker;

// Saves the learner's progress (the accounts) while the program runs, on the background worker
// with a connection of its own to the hive, so that the key that finished a line never waits for
// the disk. The frame's values ("WindowRect" among them) are not its business: only the exit
// stores them, so that a frame closed while minimised keeps the rectangle stored before. Each
// save is one transaction; a save asked for while one waits replaces it. A failed save is not
// told: the exit save, which comes after every one of these, tells.
class ProgressSaver {
public:
    // `hive` gives the connection (Hive::Reopen, on the worker, so `hive` must last until the
    // saver has gone); without one nothing is ever saved. The saves run on `worker`, which must
    // outlast the saver; without one the saver has a worker of its own.
    explicit ProgressSaver(Hive* hive, SerialWorker* worker = nullptr);
    // Waits for the save that runs; one that waits is dropped, as the exit saves it all.
    ~ProgressSaver();
    ProgressSaver(const ProgressSaver&) = delete;
    ProgressSaver& operator=(const ProgressSaver&) = delete;

    void Save(CAccountList accounts);
    // Returns once every save asked for so far has ended.
    void Wait();

private:
    void SaveWaiting();

    std::unique_ptr<SerialWorker> m_ownWorker;
    SerialWorker* m_worker = nullptr;
    std::unique_ptr<Hive> m_hive;  // used on the worker only
    std::mutex m_mutex;            // guards what follows, which Save hands to the worker
    std::optional<CAccountList> m_waiting;
    bool m_posted = false;  // a job that will take m_waiting is on the worker's queue
    bool m_stop = false;    // nothing more is saved
};
