// bench-class-upload [LEARNERS] [LINES] [PACE_MS] [SPACING_MS]: a school on a PostgreSQL cluster of
// its own (tests/support/pg-cluster), 70 classes, every learner a trainer of their own (a
// ClassClient on its own worker and class file, the trainer's own upload code; eight processes
// share the school) typing LINES lines, one every PACE_MS, the learners' lines spread evenly over
// each interval. Prints the upload latency (from the line handed over to the queue being empty
// again) at p50, p99 and the maximum, the most client connections the server had at once
// (sampled every 20 ms), the connections the trainers made, the processor time of the trainers
// and of the server's connections, and whether every line is on the server once. SPACING_MS: the
// least time between one trainer's connections (0: a connection whenever a line waits and none
// is open). Defaults: 2,000 learners, 40 lines, 12,000 ms, the trainer's own spacing.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/pg/ClassClient.h"
#include "platform/pg/ClassJoin.h"
#include "platform/pg/PgConnection.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tools/orvanta-class/ClassAdmin.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kClasses = 70;
constexpr int kProcesses = 8;

// Processor seconds of this process, its threads' together.
double OwnCpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
           double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

// Processor seconds of the server's ended processes: a connection's backend ends with it, and the
// postmaster, which waits for each, counts its time (cutime and cstime in /proc/PID/stat).
double ServerCpuSeconds(const std::string& socket) {
    FILE* pidFile = std::fopen((socket + "/data/postmaster.pid").c_str(), "r");
    if (!pidFile) return 0;
    long pid = 0;
    if (std::fscanf(pidFile, "%ld", &pid) != 1) pid = 0;
    std::fclose(pidFile);
    FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!stat) return 0;
    char text[1024] = {};
    const std::size_t n = std::fread(text, 1, sizeof text - 1, stat);
    std::fclose(stat);
    text[n] = 0;
    // The fields after the command's closing parenthesis, from the third (the state) on:
    // cutime and cstime are the 16th and 17th.
    const char* p = std::strrchr(text, ')');
    if (!p) return 0;
    std::istringstream fields(p + 1);
    std::string field;
    long long cutime = 0, cstime = 0;
    for (int i = 3; i <= 17 && fields >> field; ++i) {
        if (i == 16) cutime = std::atoll(field.c_str());
        if (i == 17) cstime = std::atoll(field.c_str());
    }
    return double(cutime + cstime) / double(sysconf(_SC_CLK_TCK));
}

bool Cluster(const std::string& mode, const std::string& socket) {
    ChildProcess run({OT_PG_CLUSTER, mode, socket}, {"PATH=" + EnvironmentValue("PATH")});
    return run.Wait(120s) == 0;
}

// One learner's trainer, and the lines it has handed over that are not on the server yet.
struct Learner {
    std::unique_ptr<SerialWorker> worker;
    std::unique_ptr<ClassClient> client;
    std::mutex mutex;
    std::deque<Clock::time_point> pending;
};

FinishedLine Line(int n) {
    FinishedLine line;
    line.endedUtcMs = 1'790'000'000'000 + n;
    line.layout = u"1";
    line.entry = n % 20;
    line.title = u"Lesson";
    line.mode = LineMode::Measured;
    line.text = u"the quick brown fox jumps over the lazy dog";
    for (char16_t c : line.text) line.keys.push_back({c, c, 180, true});
    line.result = LineResultFigures{240, 230, 0};
    return line;
}

// One process's share of the school: the learners `mine` (of `total`), each a trainer on a
// worker and class file of its own, typing their lines on the common schedule from `start`.
// Writes the connections made, the processor time and every line's latency to `out`.
int TypeShare(const std::vector<std::size_t>& mine, std::size_t total,
              const std::vector<JoinOutcome>& joined,
              const std::function<std::string(std::size_t)>& passfile, const TempDir& dir,
              std::chrono::milliseconds spacing, int lines, std::chrono::milliseconds pace,
              Clock::time_point start, const std::string& out) {
    std::vector<std::unique_ptr<Learner>> school;
    std::string error;
    for (std::size_t i : mine) {
        auto learner = std::make_unique<Learner>();
        learner->worker = std::make_unique<SerialWorker>("learner");
        learner->client = std::make_unique<ClassClient>(
            *learner->worker, dir.File("class-" + std::to_string(i) + ".sqlite3"));
        if (!learner->client->Join(
                {joined[i].conninfo, joined[i].login, joined[i].className, passfile(i)}, error)) {
            std::fprintf(stderr, "bench-class-upload: %s\n", error.c_str());
            return 1;
        }
        learner->client->SetSpacing(spacing);
        school.push_back(std::move(learner));
    }
    std::mutex latencyLock;
    std::vector<double> latencies;
    for (auto& learner : school) {
        Learner* l = learner.get();
        l->client->SetOnState([l, &latencyLock, &latencies](const ClassState& state) {
            if (state.waiting != 0 || state.offline) return;
            const Clock::time_point now = Clock::now();
            std::lock_guard<std::mutex> hold(l->mutex);
            std::lock_guard<std::mutex> keep(latencyLock);
            for (Clock::time_point sent : l->pending)
                latencies.push_back(std::chrono::duration<double, std::milli>(now - sent).count());
            l->pending.clear();
        });
    }
    if (Clock::now() > start) std::fprintf(stderr, "bench-class-upload: a share started late\n");
    const double cpuBefore = OwnCpuSeconds();
    for (int n = 0; n < lines; ++n) {
        for (std::size_t k = 0; k < school.size(); ++k) {
            std::this_thread::sleep_until(start + n * pace + pace * mine[k] / total);
            Learner& l = *school[k];
            {
                std::lock_guard<std::mutex> hold(l.mutex);
                l.pending.push_back(Clock::now());
            }
            l.client->LineFinished(Line(n));
        }
    }
    for (auto& learner : school) learner->client->Flush();
    const Clock::time_point end = Clock::now() + 120s;
    for (;;) {
        std::size_t done;
        {
            std::lock_guard<std::mutex> keep(latencyLock);
            done = latencies.size();
        }
        if (done >= school.size() * std::size_t(lines) || Clock::now() > end) break;
        std::this_thread::sleep_for(50ms);
    }
    const double cpu = OwnCpuSeconds() - cpuBefore;
    std::int64_t connections = 0;
    for (auto& learner : school) connections += learner->client->Connections();
    school.clear();
    std::ofstream file(out);
    std::lock_guard<std::mutex> keep(latencyLock);
    file << connections << ' ' << cpu << '\n';
    for (double ms : latencies) file << ms << '\n';
    return file ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const int learners = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 40;
    const auto pace = std::chrono::milliseconds(argc > 3 ? std::atoi(argv[3]) : 12000);
    const auto spacing =
        argc > 4 ? std::chrono::milliseconds(std::atoi(argv[4])) : ClassClient::kSpacing;
    TempDir dir;
    const std::string socket = "/tmp/ot-pg-bench-" + std::to_string(::getpid());
    if (!Cluster("start", socket)) {
        std::fprintf(stderr, "bench-class-upload: the cluster did not start\n");
        return 1;
    }
    const std::string server = "host=" + socket + " dbname=school";
    std::string error;
    {
        PgConnection postgres("host=" + socket + " dbname=postgres user=postgres");
        postgres.Exec("CREATE DATABASE school");
        PgConnection admin(server + " user=postgres");
        int applied = 0;
        if (!Migrate(admin, OT_MIGRATIONS, applied, error)) {
            std::fprintf(stderr, "bench-class-upload: %s\n", error.c_str());
            Cluster("stop", socket);
            return 1;
        }
    }
    // The roster, and every learner joined as the trainer joins, eight at a time.
    std::vector<RosterLearner> roster;
    {
        PgConnection admin(server + " user=postgres");
        for (int c = 0; c < kClasses; ++c) {
            const std::string cls = "c" + std::to_string(c), teacher = "t" + std::to_string(c);
            AddTeacher(admin, teacher, "secret-" + teacher, error);
            AddClass(admin, cls, teacher, error);
            std::vector<RosterLearner> some;
            for (int i = c; i < learners; i += kClasses)
                some.push_back({"l" + std::to_string(i), "Learner " + std::to_string(i), {}});
            if (!ImportLearners(admin, cls, some, 14, error)) {
                std::fprintf(stderr, "bench-class-upload: %s\n", error.c_str());
                Cluster("stop", socket);
                return 1;
            }
            roster.insert(roster.end(), some.begin(), some.end());
        }
    }
    // Each learner's machine has a password file of its own.
    const auto passfile = [&dir](std::size_t i) { return dir.File("pgpass-" + std::to_string(i)); };
    std::vector<JoinOutcome> joined(roster.size());
    const Clock::time_point joining = Clock::now();
    {
        std::vector<std::thread> threads;
        std::atomic<std::size_t> next{0};
        for (int t = 0; t < 8; ++t)
            threads.emplace_back([&] {
                for (std::size_t i; (i = next++) < roster.size();)
                    joined[i] = JoinClass(server, roster[i].code, passfile(i));
            });
        for (auto& t : threads) t.join();
    }
    std::fprintf(stderr, "%zu learners joined in %.1f s\n", roster.size(),
                 std::chrono::duration<double>(Clock::now() - joining).count());
    for (std::size_t i = 0; i < roster.size(); ++i) {
        if (joined[i].status != JoinOutcome::Status::Joined) {
            std::fprintf(stderr, "bench-class-upload: %s did not join: %s\n",
                         roster[i].login.c_str(), joined[i].detail.c_str());
            Cluster("stop", socket);
            return 1;
        }
    }
    // The trainers run in processes of their own, a share of the school each: 2,000 trainers in
    // one process would mostly measure their contention on the TLS library's locks in the SCRAM
    // exchange, which trainers on lab machines of their own never meet.
    const Clock::time_point start = Clock::now() + 20s;
    const double serverBefore = ServerCpuSeconds(socket);
    const auto shareFile = [&dir](int p) { return dir.File("share-" + std::to_string(p)); };
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = fork();
        if (child == 0) {
            std::vector<std::size_t> mine;
            for (std::size_t i = std::size_t(p); i < roster.size(); i += kProcesses)
                mine.push_back(i);
            _exit(TypeShare(mine, roster.size(), joined, passfile, dir, spacing, lines, pace, start,
                            shareFile(p)));
        }
        children.push_back(child);
    }
    std::atomic<bool> typing{true};
    std::atomic<int> mostConnections{0};
    std::thread sampler([&] {
        PgConnection admin(server + " user=postgres");
        while (typing) {
            const PgResult r = admin.Exec(
                "SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend'"
                " AND usename <> 'postgres'");
            if (r.ok && !r.rows.empty()) {
                const int n = std::atoi(r.rows[0][0].value_or("0").c_str());
                mostConnections = std::max(mostConnections.load(), n);
            }
            std::this_thread::sleep_for(20ms);
        }
    });
    bool shared = true;
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        shared = shared && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    typing = false;
    sampler.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double serverCpu = ServerCpuSeconds(socket) - serverBefore;
    std::vector<double> latencies;
    std::int64_t connections = 0;
    double ownCpu = 0;
    for (int p = 0; p < kProcesses; ++p) {
        std::ifstream in(shareFile(p));
        std::int64_t made = 0;
        double cpu = 0;
        in >> made >> cpu;
        connections += made;
        ownCpu += cpu;
        for (double ms; in >> ms;) latencies.push_back(ms);
    }
    if (!shared) std::fprintf(stderr, "bench-class-upload: a share of the trainers failed\n");

    std::string onServer;
    {
        PgConnection admin(server + " user=postgres");
        const PgResult r = admin.Exec(
            "SELECT count(*) || ' lines, ' || count(DISTINCT (learner, line_id)) || ' distinct'"
            " FROM orvanta.lines");
        onServer = r.ok ? r.rows[0][0].value_or("") : r.error;
    }
    Cluster("stop", socket);
    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double q) {
        return latencies.empty() ? 0.0 : latencies[std::size_t(q * double(latencies.size() - 1))];
    };
    std::printf(
        "learners %d in %d classes, %d lines each, one every %lld ms, spacing %lld ms: %.1f s\n",
        learners, kClasses, lines, static_cast<long long>(pace.count()),
        static_cast<long long>(spacing.count()), seconds);
    std::printf("upload latency: p50 %.1f ms, p99 %.1f ms, max %.1f ms (%zu lines timed)\n",
                at(0.5), at(0.99), latencies.empty() ? 0.0 : latencies.back(), latencies.size());
    std::printf("most client connections at once: %d; connections made: %lld\n",
                mostConnections.load(), static_cast<long long>(connections));
    std::printf("processor time: the trainers %.1f s, the server's connections %.1f s\n", ownCpu,
                serverCpu);
    std::printf("on the server: %s (expected %d)\n", onServer.c_str(), learners * lines);
    return 0;
}
