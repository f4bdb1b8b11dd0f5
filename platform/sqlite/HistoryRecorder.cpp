#include "platform/sqlite/HistoryRecorder.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// The first pause before a try again, and the longest: a lock held by another program for a few
// seconds costs one wait, a full disk is not tried more than twice a minute.
constexpr std::chrono::milliseconds kFirstPause{1000};
constexpr std::chrono::milliseconds kLongestPause{30000};

}  // namespace

HistoryRecorder::HistoryRecorder(std::string path, std::int64_t session, std::time_t now)
    : m_ownWorker(std::make_unique<SerialWorker>("history-writer")),
      m_worker(*m_ownWorker),
      m_path(std::move(path)),
      m_session(session),
      m_opening(m_openingPromise.get_future().share()) {
    m_worker.Post([this, now] { Open(now); });
}

HistoryRecorder::HistoryRecorder(SerialWorker& worker, std::string path, std::int64_t session,
                                 std::time_t now)
    : m_worker(worker),
      m_path(std::move(path)),
      m_session(session),
      m_opening(m_openingPromise.get_future().share()) {
    m_worker.Post([this, now] { Open(now); });
}

HistoryRecorder::~HistoryRecorder() {
    m_worker.Call([this] {
        m_told = nullptr;  // whoever showed the trouble may be gone
        if (m_retry != 0) m_worker.Cancel(m_retry);
        m_retry = 0;
        WriteHeld();
        if (m_retry != 0) m_worker.Cancel(m_retry);
        if (!m_lines.empty())
            std::fprintf(stderr, "orvanta-tavrin: %zu typed line(s) could not be kept in %s\n",
                         m_lines.size(), m_path.c_str());
        m_store.reset();
    });
}

void HistoryRecorder::SetOnTrouble(std::function<void(const Trouble&)> told) {
    m_worker.Post([this, told = std::move(told)]() mutable { m_told = std::move(told); });
}

void HistoryRecorder::LineFinished(FinishedLine line) {
    ++m_held;
    m_worker.Post([this, line = std::move(line)]() mutable {
        m_lines.push_back(std::move(line));
        // While a try again is due, the new line waits for it: each try may wait for a lock.
        if (m_retry == 0) WriteHeld();
    });
}

HistoryRecorder::Opening HistoryRecorder::WaitOpened() {
    return m_opening.get();
}

void HistoryRecorder::Flush() {
    m_worker.Call([] {});
}

void HistoryRecorder::Open(std::time_t now) {
    // Opened at once, so that a damaged file is set aside and said while the window comes up.
    HistoryStore::Start start = HistoryStore::OpenOrSetAside(m_path, now);
    const bool open = start.store != nullptr;
    // Until the first line is typed through, which may be never, the connection's memory (its
    // schema, statements and shared-memory index) is let go; that line opens it again.
    if (m_lines.empty()) start.store.reset();
    m_store = std::move(start.store);
    m_openingPromise.set_value(
        Opening{open, start.status, start.message, start.keptAs, start.problem, start.fresh});
}

void HistoryRecorder::WriteHeld() {
    m_retry = 0;
    HistoryStore::Problem problem;
    if (!m_store && !m_lines.empty()) {
        HistoryStore::Status status;
        std::string message;
        m_store = HistoryStore::Open(m_path, status, message, false, &problem);
    }
    while (m_store && !m_lines.empty()) {
        if (!m_store->Append(m_lines.front(), m_session)) {
            problem = {HistoryStore::Status::Ok, m_path, m_store->LastError()};
            break;
        }
        m_lines.pop_front();
        --m_held;
    }
    if (m_lines.empty()) {
        m_pause = std::chrono::milliseconds(0);
        if (std::exchange(m_troubled, false) && m_told) m_told(Trouble{0, {}});
        return;
    }
    m_pause = std::clamp(m_pause * 2, kFirstPause, kLongestPause);
    m_retry = m_worker.PostAfter(m_pause, [this] { WriteHeld(); });
    if (!std::exchange(m_troubled, true) && m_told) m_told(Trouble{m_held.load(), problem});
}
