#include "shell/ProgressSaver.h"

#include <utility>

#include "platform/Hive.h"
#include "platform/SerialWorker.h"

ProgressSaver::ProgressSaver(Hive* hive, SerialWorker* worker) {
    if (!hive) return;
    if (!worker) {
        m_ownWorker = std::make_unique<SerialWorker>("progress-saver");
        worker = m_ownWorker.get();
    }
    m_worker = worker;
    // The connection is opened, and the file checked, on the worker: the frame is made meanwhile.
    m_worker->Post([this, hive] {
        m_hive = hive->Reopen();
        if (m_hive) return;
        // Nothing can be saved: what waits is dropped, and so is all that comes.
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_waiting.reset();
    });
}

ProgressSaver::~ProgressSaver() {
    if (!m_worker) return;
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_waiting.reset();
    }
    // The connection belongs to the worker's thread, and goes there, after the save that runs.
    m_worker->Call([this] { m_hive.reset(); });
}

void ProgressSaver::Save(CAccountList accounts) {
    if (!m_worker) return;
    {
        const std::lock_guard lock(m_mutex);
        if (m_stop) return;
        m_waiting = std::move(accounts);
        if (std::exchange(m_posted, true)) return;
    }
    m_worker->Post([this] { SaveWaiting(); });
}

void ProgressSaver::Wait() {
    if (m_worker) m_worker->Call([] {});
}

void ProgressSaver::SaveWaiting() {
    std::optional<CAccountList> accounts;
    {
        const std::lock_guard lock(m_mutex);
        m_posted = false;
        accounts.swap(m_waiting);
    }
    if (!accounts || !m_hive) return;
    // The current user's hive is per thread: on the worker it is this connection while it saves.
    Hive* const previous = SetCurrentUserHive(m_hive.get());
    m_hive->Transaction([&] {
        accounts->SaveAll();
        return reg::ERROR_SUCCESS;
    });
    SetCurrentUserHive(previous);
}
