#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "course/Account.h"

class Hive;

// Saves the learner's progress (the accounts) while the program runs, on a thread of its own
// with a connection of its own to the hive, so that the key that finished a line never waits for
// the disk. The frame's values ("WindowRect" among them) are not its business: only the exit
// stores them, so that a frame closed while minimised keeps the rectangle stored before. Each
// save is one transaction; a save asked for while one runs replaces any that waits. A failed
// save is not told: the exit save, which comes after every one of these, tells.
class ProgressSaver {
public:
    // `hive` gives the connection (Hive::Reopen, on the saver's own thread, so `hive` must last
    // until the saver has gone); without one nothing is ever saved.
    explicit ProgressSaver(Hive* hive);
    // Waits for the save that runs; one that waits is dropped, as the exit saves it all.
    ~ProgressSaver();
    ProgressSaver(const ProgressSaver&) = delete;
    ProgressSaver& operator=(const ProgressSaver&) = delete;

    void Save(CAccountList accounts);
    // Returns once every save asked for so far has ended.
    void Wait();

private:
    void Work(Hive* shared);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<CAccountList> m_waiting;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};
