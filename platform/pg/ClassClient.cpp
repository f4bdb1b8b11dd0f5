#include "platform/pg/ClassClient.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "history/HistoryCsv.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/pg/ClassJoin.h"
#include "platform/pg/PgConnection.h"
#include "platform/sqlite/HistoryStore.h"

namespace {

// The first pause before a try again, and the longest: a server back within seconds gets the
// lines at once, one that is down for the day is not asked more than once a minute.
constexpr std::chrono::milliseconds kFirstPause{1000};
constexpr std::chrono::milliseconds kLongestPause{60000};

// An element of a text array as PostgreSQL reads it: quoted, with its quotes and backslashes
// escaped. The array goes as one bound parameter.
void AppendElement(std::string& array, const std::string& text) {
    array += array.size() > 1 ? ",\"" : "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') array += '\\';
        array += c;
    }
    array += '"';
}

// PostgreSQL's text holds no NUL.
std::string ServerText(const std::u16string& text) {
    std::string utf8 = ToUtf8(text);
    std::erase(utf8, '\0');
    return utf8;
}

// A refusal of the line's own values (class 22: data, 23: a constraint): sending it again cannot
// help, unlike a lost connection or a lock.
bool RefusesTheLine(const std::string& sqlState) {
    return sqlState.starts_with("22") || sqlState.starts_with("23");
}

}  // namespace

ClassClient::ClassClient(SerialWorker& worker, std::string queuePath, std::string historyPath)
    : m_worker(worker), m_path(std::move(queuePath)), m_historyPath(std::move(historyPath)) {
    // Checked before the window is up, so that the first line of a joined trainer is queued.
    m_seen = Mark();
    if (m_seen[0] != 0) {
        m_joined = true;
        m_worker.Post([this] { OpenIfJoined(); });
    }
}

ClassClient::FileMark ClassClient::Mark() const {
    FileMark mark{};
    if (m_path.empty()) return mark;
    std::size_t i = 0;
    for (const std::string& file : {m_path, m_path + "-wal"}) {
        struct stat st {};
        if (::stat(file.c_str(), &st) == 0) {
            mark[i] = std::int64_t(st.st_ino) | 1;
            mark[i + 1] = st.st_size;
            mark[i + 2] = st.st_mtim.tv_sec;
            mark[i + 3] = st.st_mtim.tv_nsec;
        }
        // Without the file there is no journal worth a look.
        if (mark[0] == 0) break;
        i += 4;
    }
    return mark;
}

bool ClassClient::CheckJoined() {
    if (m_joined.load()) return true;
    const FileMark now = Mark();
    if (now == m_seen) return false;
    m_seen = now;
    if (now[0] == 0) return false;
    // The class file appeared or changed: perhaps a join by the tool. Opened on the worker; a
    // file without a class leaves the trainer as it was.
    m_joined = true;
    m_worker.Post([this] {
        if (!m_queue) OpenIfJoined();
    });
    return true;
}

ClassClient::~ClassClient() {
    m_worker.Call([this] {
        m_told = nullptr;
        if (m_retry != 0) m_worker.Cancel(m_retry);
        m_retry = 0;
        m_connection.reset();
        m_queue.reset();
    });
}

void ClassClient::OpenIfJoined() {
    StoreProblem problem;
    m_queue = ClassQueue::Open(m_path, problem);
    std::optional<ClassMembership> membership;
    if (m_queue) membership = m_queue->Membership();
    if (!membership) {
        if (!m_queue) std::fprintf(stderr, "orvanta-tavrin: %s\n", ProblemText(problem).c_str());
        m_queue.reset();
        m_joined = false;
        Tell();
        return;
    }
    m_membership = *membership;
    CatchUp();
    m_state = {true, m_membership.className, m_queue->Count(), false};
    Tell();
    Upload();
}

void ClassClient::CatchUp() {
    if (m_historyPath.empty()) return;
    HistoryStore::Status status{};
    std::string message;
    const std::unique_ptr<HistoryStore> history =
        HistoryStore::Open(m_historyPath, status, message, true);
    // Without a history there is nothing the queue could have missed.
    if (!history) return;
    int added = 0;
    if (!m_queue->CatchUp(*history, added))
        std::fprintf(stderr, "orvanta-tavrin: the history's lines could not be queued: %s\n",
                     m_queue->LastError().c_str());
}

void ClassClient::LineFinished(FinishedLine line) {
    if (!CheckJoined()) return;
    m_worker.Post([this, line = std::move(line)] {
        if (!m_queue) return;
        const ClassQueue::Added added = m_queue->Add(line);
        if (added == ClassQueue::Added::Failed || added == ClassQueue::Added::NotJoined)
            std::fprintf(stderr, "orvanta-tavrin: a line could not be queued for the class: %s\n",
                         added == ClassQueue::Added::Failed ? m_queue->LastError().c_str()
                                                            : "the class was left");
        m_state.waiting = m_queue->Count();
        Tell();
        // While a try again is due, the new line waits for it.
        if (m_retry == 0) Upload();
    });
}

bool ClassClient::Join(const ClassMembership& membership, std::string& error) {
    bool joined = false;
    m_worker.Call([&] {
        if (m_retry != 0) m_worker.Cancel(m_retry);
        m_retry = 0;
        m_connection.reset();
        StoreProblem problem;
        if (!m_queue) m_queue = ClassQueue::Open(m_path, problem);
        if (!m_queue) {
            error = ProblemText(problem);
            return;
        }
        if (!m_queue->Join(membership, SteadyClock().UtcMs())) {
            error = m_queue->LastError();
            return;
        }
        joined = true;
        m_joined = true;
        m_membership = membership;
        m_pause = std::chrono::milliseconds(0);
        m_state = {true, membership.className, m_queue->Count(), false};
        Tell();
        Upload();
    });
    return joined;
}

void ClassClient::Leave() {
    m_worker.Call([this] {
        m_joined = false;
        if (m_retry != 0) m_worker.Cancel(m_retry);
        m_retry = 0;
        m_connection.reset();
        if (m_queue && !m_queue->Leave())
            std::fprintf(stderr, "orvanta-tavrin: the class file could not be cleared: %s\n",
                         m_queue->LastError().c_str());
        m_queue.reset();
        if (!m_membership.login.empty()) {
            std::string error;
            const std::string file = m_membership.passwordFile.empty() ? DefaultPasswordFile()
                                                                       : m_membership.passwordFile;
            if (!ForgetLogin(file, m_membership.login, error))
                std::fprintf(stderr, "orvanta-tavrin: %s\n", error.c_str());
        }
        m_membership = {};
        m_state = {};
        Tell();
    });
    // The emptied file is no news at the next line.
    m_seen = Mark();
}

void ClassClient::SetOnState(std::function<void(const ClassState&)> told) {
    m_worker.Post([this, told = std::move(told)]() mutable {
        m_told = std::move(told);
        Tell();
    });
}

ClassState ClassClient::State() {
    ClassState state;
    m_worker.Call([&] { state = m_state; });
    return state;
}

void ClassClient::TryNow() {
    m_worker.Post([this] {
        if (m_retry != 0) m_worker.Cancel(m_retry);
        m_retry = 0;
        m_pause = std::chrono::milliseconds(0);
        m_connected.reset();
        Upload();
    });
}

void ClassClient::Flush() {
    m_worker.Call([] {});
}

void ClassClient::SetSpacing(std::chrono::milliseconds spacing) {
    m_worker.Call([&] { m_spacing = spacing; });
}

std::int64_t ClassClient::Connections() {
    std::int64_t n = 0;
    m_worker.Call([&] { n = m_connections; });
    return n;
}

void ClassClient::Tell() {
    if (m_told) m_told(m_state);
}

void ClassClient::Retry() {
    m_pause = std::clamp(m_pause * 2, kFirstPause, kLongestPause);
    m_retry = m_worker.PostAfter(m_pause, [this] { Upload(); });
}

void ClassClient::Upload() {
    m_retry = 0;
    if (!m_queue || !m_joined.load()) return;
    std::vector<WaitingLine> lines;
    if (!m_queue->Waiting(kBatch, lines)) {
        Retry();
        return;
    }
    if (lines.empty()) {
        // Nothing waits: the server is not kept busy with an idle connection.
        m_connection.reset();
        if (m_state.waiting != 0) {
            m_state.waiting = 0;
            Tell();
        }
        return;
    }
    if (!m_connection) {
        // Connecting (a process on the server, a SCRAM exchange) is what a busy server cannot
        // keep up with, not the lines: what is typed before the next connection is due gathers.
        const auto now = std::chrono::steady_clock::now();
        if (m_connected && now < *m_connected + m_spacing) {
            m_retry = m_worker.PostAfter(
                std::chrono::ceil<std::chrono::milliseconds>(*m_connected + m_spacing - now),
                [this] { Upload(); });
            return;
        }
        m_connected = now;
        ++m_connections;
        PgConnection::Settings settings{{"user", m_membership.login}};
        if (!m_membership.passwordFile.empty())
            settings.emplace_back("passfile", m_membership.passwordFile);
        m_connection = std::make_unique<PgConnection>(m_membership.conninfo, settings);
    }
    std::string error, sqlState;
    bool sent = m_connection->Ok() && Send(lines, error, sqlState);
    std::vector<std::int64_t> taken;
    if (sent) {
        for (const WaitingLine& w : lines) taken.push_back(w.row);
    } else if (m_connection->Ok() && RefusesTheLine(sqlState)) {
        // One line the server will never take must not hold up the others: each is sent alone,
        // and one refused for its values is said and let go.
        sent = true;
        for (const WaitingLine& w : lines) {
            if (Send({w}, error, sqlState)) {
                taken.push_back(w.row);
            } else if (m_connection->Ok() && RefusesTheLine(sqlState)) {
                std::fprintf(stderr, "orvanta-tavrin: the class server refused a line: %s\n",
                             error.c_str());
                taken.push_back(w.row);
            } else {
                sent = false;
                break;
            }
        }
    }
    if (!taken.empty() && !m_queue->Remove(taken))
        std::fprintf(stderr, "orvanta-tavrin: the class file could not be written: %s\n",
                     m_queue->LastError().c_str());
    if (!sent) {
        // The connection may be gone or broken half way through: a new one next time. What
        // the server took before the break it keeps once, by the lines' ids.
        m_connection.reset();
        m_state.offline = true;
        m_state.waiting = m_queue->Count();
        Tell();
        Retry();
        return;
    }
    m_pause = std::chrono::milliseconds(0);
    m_state.offline = false;
    m_state.waiting = m_queue->Count();
    Tell();
    // The next batch after whatever else waits on the worker (a line to write, for one).
    m_worker.Post([this] {
        if (m_retry == 0) Upload();
    });
}

bool ClassClient::Send(const std::vector<WaitingLine>& lines, std::string& error,
                       std::string& sqlState) {
    PgConnection& db = *m_connection;
    auto failed = [&](const PgResult& r) {
        error = r.error;
        sqlState = r.sqlState;
        db.Exec("ROLLBACK");
        return false;
    };
    if (const PgResult begun = db.Exec("BEGIN"); !begun.ok) return failed(begun);
    for (const WaitingLine& w : lines) {
        const FinishedLine& line = w.line;
        std::string expected = "{", typed = "{", intervals = "{", correct = "{";
        for (std::size_t i = 0; i < line.keys.size(); ++i) {
            const TypedKey& k = line.keys[i];
            AppendElement(expected, KeyName(k.expected));
            AppendElement(typed, KeyName(k.typed));
            intervals += (i > 0 ? "," : "") + std::to_string(std::max(k.intervalMs, 0));
            correct += (i > 0 ? ",t" : "t");
            if (!k.correct) correct.back() = 'f';
        }
        expected += '}';
        typed += '}';
        intervals += '}';
        correct += '}';
        PgConnection::Params params{w.lineId,
                                    FormatUtc(line.endedUtcMs),
                                    ServerText(line.layout),
                                    std::to_string(line.entry),
                                    ServerText(line.title),
                                    std::to_string(int(line.mode)),
                                    std::nullopt,
                                    std::to_string(w.chars),
                                    std::to_string(w.errors),
                                    std::to_string(w.timeMs),
                                    std::nullopt,
                                    std::nullopt};
        if (w.withText) params[6] = ServerText(line.text);
        if (line.result) {
            params[10] = std::to_string(line.result->lineSpeed);
            params[11] = std::to_string(line.result->averageSpeed);
        }
        // A line the server has already (sent before a break, or by another try) is kept once.
        const PgResult added = db.Exec(
            "INSERT INTO orvanta.lines (line_id, ended_at, layout, entry, title, mode, text, chars,"
            " errors, time_ms, line_speed, average_speed) VALUES ($1::uuid, $2::timestamptz, $3,"
            " $4::integer, $5, $6::integer, $7, $8::integer, $9::integer, $10::integer,"
            " $11::integer, $12::integer) ON CONFLICT DO NOTHING RETURNING line_id",
            params);
        if (!added.ok) return failed(added);
        if (added.rows.empty() || line.keys.empty()) continue;
        const PgResult keys = db.Exec(
            "INSERT INTO orvanta.keystrokes (learner, line_id, seq, expected, typed, interval_ms,"
            " correct) SELECT current_user, $1::uuid, k.seq, k.expected, k.typed, k.interval_ms,"
            " k.correct FROM unnest($2::text[], $3::text[], $4::integer[], $5::boolean[])"
            " WITH ORDINALITY AS k(expected, typed, interval_ms, correct, seq)",
            {w.lineId, expected, typed, intervals, correct});
        if (!keys.ok) return failed(keys);
    }
    if (const PgResult done = db.Exec("COMMIT"); !done.ok) return failed(done);
    return true;
}
