// The trainer's uploads to a real PostgreSQL: every line once with its keystrokes, through a
// trainer killed half way, a server that goes away and comes back, and two trainers of one
// learner.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/Clock.h"
#include "platform/pg/ClassClient.h"
#include "platform/pg/ClassJoin.h"
#include "platform/pg/PgConnection.h"
#include "platform/sqlite/HistoryStore.h"
#include "tests/platform/pg/ClassServer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ToolRun.h"
#include "tools/orvanta-class/ClassAdmin.h"

namespace {

using namespace std::chrono_literals;

// Builds line `n` so that a stored row can be told from its neighbours: the end time, the entry,
// the key interval and the line speed all follow from `n`. Text, title and keys hold quotes, a
// backslash and a character outside the BMP, which must survive the way to the server unchanged.
FinishedLine Line(int n, bool measured = true) {
    FinishedLine line;
    // The fixed base falls at 14:13:20 UTC and each `n` adds one second, so Line(2) ends at
    // 14:13:22, which the expected rows rely on.
    line.endedUtcMs = 1'790'000'000'000 + n * 1000LL;
    line.layout = u"1";
    line.entry = n % 7;
    line.title = u"Lesson \"1\"";
    line.mode = measured ? LineMode::Measured : LineMode::Sequential;
    line.text = u"fj, \\\"q\" \U0001F600";
    // One key per UTF-16 unit: the text has 11 units, as the emoji is a surrogate pair and becomes
    // two keys.
    for (char16_t c : line.text) line.keys.push_back({c, c, 150 + n, true});
    // A wrong `k` for `j` goes in after the `f`, before the right `j`, so each line has exactly
    // one error and 12 keys in all. Its 90 ms differ from the other intervals, so it shows in the
    // line's time.
    line.keys.insert(line.keys.begin() + 1, TypedKey{u'j', u'k', 90, false});
    if (measured) line.result = LineResultFigures{200 + n, 180, 1};
    return line;
}

// Gives the first column of the first row. A failed query comes back as text starting with "error:
// ", so a comparison fails with the server's message in view; NULL and an empty result both give
// "".
std::string Scalar(PgConnection& db, const std::string& sql, const PgConnection::Params& p = {}) {
    const PgResult r = db.Exec(sql, p);
    if (!r.ok) return "error: " + r.error;
    return r.rows.empty() || !r.rows[0][0] ? "" : *r.rows[0][0];
}

// Waits until `done` holds, giving the worker a turn between readings.
template <typename F>
bool Eventually(F done, std::chrono::milliseconds limit = 30s) {
    // The steady clock keeps the limit right when the system time is changed. `done` is read at
    // least once, and a timeout returns false instead of failing the test, so a caller can clean
    // up first.
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// A class "7b" of one teacher with the learner "anna", who has joined.
class ClassClientTest : public ::testing::Test {
protected:
    // The tag is passed on to the class server; gtest uses the default, and a derived fixture can
    // give its own.
    explicit ClassClientTest(const std::string& tag = "client") : server(tag) {}

    void SetUp() override {
        // A fatal failure here keeps the test body from running, so the tests can rely on
        // `membership` being filled in.
        ASSERT_EQ(server.Problem(), "") << "the tests' PostgreSQL server is not ready";
        PgConnection admin(server.Admin());
        std::string error;
        ASSERT_TRUE(AddTeacher(admin, server.Login("t"), "secret-of-t", error)) << error;
        ASSERT_TRUE(AddClass(admin, "7b", server.Login("t"), error)) << error;
        std::vector<RosterLearner> roster{{server.Login("anna"), "Anna", {}}};
        ASSERT_TRUE(ImportLearners(admin, "7b", roster, 14, error)) << error;
        // The import writes the join code into the roster entry, so it has to come before this.
        // Joining leaves the password in PassFile(), from which later connections as anna read it.
        const JoinOutcome joined = JoinClass(server.Conninfo(), roster[0].code, PassFile());
        ASSERT_EQ(joined.status, JoinOutcome::Status::Joined) << joined.detail;
        membership = {joined.conninfo, joined.login, "7b", PassFile()};
    }

    std::string PassFile() const { return dir.File("pgpass"); }
    std::string Queue(const std::string& name = "class.sqlite3") const { return dir.File(name); }

    // What the server holds of anna's lines: how many, how many distinct, and their keystrokes.
    std::string OnServer() {
        // Each reading opens its own connection, so it still works after the server has been
        // stopped and started. Keystrokes are counted in a subquery, since joining them to the
        // lines would multiply the line count.
        PgConnection admin(server.Admin());
        return Scalar(admin,
                      "SELECT count(*) || ' lines, ' || count(DISTINCT line_id) || ' ids, ' ||"
                      " (SELECT count(*) FROM orvanta.keystrokes WHERE learner = $1) || ' keys'"
                      " FROM orvanta.lines WHERE learner = $1",
                      {membership.login});
    }
    // Counts the lines of all learners, unlike OnServer(). A failed query reads as 0, because atoi
    // finds no digits in the error text; polling for a positive count then simply goes on.
    int ServerLines() {
        PgConnection admin(server.Admin());
        return std::atoi(Scalar(admin, "SELECT count(*) FROM orvanta.lines").c_str());
    }
    // The string OnServer() gives when `lines` lines arrived once each: with 12 keys a line,
    // Expect(3) is "3 lines, 3 ids, 36 keys". A doubled line would raise the first and third
    // figures, a lost one all three.
    static std::string Expect(int lines) {
        const int keys = int(Line(0).keys.size());
        return std::to_string(lines) + " lines, " + std::to_string(lines) + " ids, " +
               std::to_string(lines * keys) + " keys";
    }
    // Queues `n` lines in the class file, as a trainer that was offline would have.
    void Queued(int n, const std::string& file) {
        StoreProblem problem;
        auto queue = ClassQueue::Open(file, problem);
        ASSERT_TRUE(queue) << ProblemText(problem);
        // Joining comes before adding, since lines of a trainer that has joined no class are not
        // queued. The queue closes when this function returns, so a client can then open the file
        // by itself.
        ASSERT_TRUE(queue->Join(membership, SteadyClock().UtcMs()));
        for (int i = 0; i < n; ++i) ASSERT_EQ(queue->Add(Line(i)), ClassQueue::Added::Queued);
    }

    // Declared before the server, the directory outlives it, as members are destroyed in reverse
    // order.
    TempDir dir;
    ClassServer server;
    ClassMembership membership;
};

TEST_F(ClassClientTest, EveryLineGoesOnceWithItsFiguresAndKeys) {
    // The worker is declared before the client that uses it, here and in the other tests, so that
    // it is destroyed after it.
    SerialWorker worker("test-class");
    ClassClient client(worker, Queue());
    client.LineFinished(Line(1));  // not joined: not queued, and no file made
    client.Flush();
    EXPECT_FALSE(std::filesystem::exists(Queue()));
    EXPECT_FALSE(client.State().joined);

    std::string error;
    ASSERT_TRUE(client.Join(membership, error)) << error;
    // The middle line is sequential and has no result, which covers rows without speeds.
    for (int i = 0; i < 3; ++i) client.LineFinished(Line(i, i != 1));
    ASSERT_TRUE(Eventually([&] { return client.State().waiting == 0; }));
    EXPECT_EQ(OnServer(), Expect(3));
    EXPECT_FALSE(client.State().offline);
    EXPECT_EQ(client.State().className, "7b");

    PgConnection admin(server.Admin());
    // concat_ws leaves out NULLs, so the sequential line ends after its time. The time is the sum
    // of the key intervals without the first: for Line(0), 10 * 150 + 90 = 1590.
    EXPECT_EQ(Scalar(admin,
                     "SELECT string_agg(concat_ws('|', to_char(ended_at AT TIME ZONE 'UTC',"
                     " 'HH24:MI:SS'), entry, title, mode, text, chars, errors, time_ms, line_speed,"
                     " average_speed), ' / ' ORDER BY ended_at) FROM orvanta.lines"),
              "14:13:20|0|Lesson \"1\"|2|fj, \\\"q\" \U0001F600|10|1|1590|200|180 / "
              "14:13:21|1|Lesson \"1\"|1|fj, \\\"q\" \U0001F600|10|1|1600 / "
              "14:13:22|2|Lesson \"1\"|2|fj, \\\"q\" \U0001F600|10|1|1610|202|180");
    // The keystrokes in their order, the wrong one and the characters an array must escape.
    EXPECT_EQ(Scalar(admin,
                     "SELECT string_agg(expected || typed || CASE WHEN correct THEN '' ELSE '!'"
                     " END, ' ' ORDER BY seq) FROM orvanta.keystrokes k JOIN orvanta.lines l"
                     " USING (learner, line_id) WHERE l.entry = 0"),
              "ff jk! jj ,,    \\\\ \"\" qq \"\"    U+D83DU+D83D U+DE00U+DE00");

    // A line of the learner's own text goes as figures only: no words, no title, no keys.
    FinishedLine own = Line(9);
    // Line(9) keeps its keys and result, so the test shows that the upload itself leaves out the
    // words. The figures still arrive: 10 * 159 + 90 = 1680 ms and a speed of 200 + 9.
    own.mode = LineMode::OwnText;
    own.title = u"My diary";
    client.LineFinished(own);
    ASSERT_TRUE(Eventually([&] { return ServerLines() == 4; }));
    // The text is NULL on the server and is shown through coalesce, while the title is an empty
    // string, which concat_ws keeps as an empty field.
    EXPECT_EQ(Scalar(admin,
                     "SELECT concat_ws('|', coalesce(text, 'no text'), title, mode, chars, errors,"
                     " time_ms, line_speed, (SELECT count(*) FROM orvanta.keystrokes k"
                     " WHERE k.line_id = l.line_id)) FROM orvanta.lines l WHERE mode = $1::integer",
                     {std::to_string(int(LineMode::OwnText))}),
              "no text||16|10|1|1680|209|0");
}

TEST_F(ClassClientTest, ASendingRepeatedAfterTheServerTookItLandsOnce) {
    // The trainer killed after the server committed and before the queue let the lines go:
    // the queue as it was before the sending is put back and sent again.
    Queued(120, Queue());
    // Queued() has closed the file by now, so SQLite has no open connection whose recent writes
    // could be missing from the copy.
    std::filesystem::copy_file(Queue(), Queue("before.sqlite3"));
    {
        // The block ends the first client and its worker before the files under them are replaced.
        SerialWorker worker("test-class");
        ClassClient client(worker, Queue());
        ASSERT_TRUE(
            Eventually([&] { return client.State().waiting == 0 && ServerLines() == 120; }));
    }
    // A write-ahead log left from the newer state must not be applied to the older file put back.
    // Removing a file that does not exist is no error here.
    std::filesystem::remove(Queue() + "-wal");
    std::filesystem::remove(Queue() + "-shm");
    std::filesystem::copy_file(Queue("before.sqlite3"), Queue(),
                               std::filesystem::copy_options::overwrite_existing);
    SerialWorker worker("test-class");
    ClassClient client(worker, Queue());
    // The membership is stored in the queue file, so the restored copy is joined without another
    // call of Join().
    EXPECT_TRUE(client.State().joined);
    ASSERT_TRUE(Eventually([&] { return client.State().waiting == 0; }));
    EXPECT_EQ(OnServer(), Expect(120));
}

TEST_F(ClassClientTest, ATrainerKilledHalfWayLosesAndDoublesNothing) {
    constexpr int kLines = 3000;
    Queued(kLines, Queue());
    // Forked while this test has no queue, worker or client open: a SQLite connection must not be
    // carried across a fork, and threads do not survive one. The child makes its own.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SerialWorker worker("test-class");
        ClassClient client(worker, Queue());
        // pause() returns after a handled signal, hence the loop. The child must never leave this
        // block, or it would run the rest of the test and the fixture's cleanup a second time.
        for (;;) pause();
    }
    // Two batches on the server show that the upload is well under way. The result is kept and
    // asserted after the child is killed and reaped, so a timeout leaves no child running.
    const bool started = Eventually([&] { return ServerLines() >= 2 * int(ClassClient::kBatch); });
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started);
    const int atKill = ServerLines();
    // Had all 3000 lines arrived, the restart below would have nothing left to send and would
    // prove nothing.
    EXPECT_LT(atKill, kLines) << "the upload ended before it could be killed";

    SerialWorker worker("test-class");
    ClassClient client(worker, Queue());
    ASSERT_TRUE(Eventually([&] { return client.State().waiting == 0; }));
    EXPECT_EQ(OnServer(), Expect(kLines));
}

TEST_F(ClassClientTest, TwoTrainersOfOneLearnerBothUploadEachLineOnce) {
    // Zero lines are queued: the call just stores the same membership in each file, as if the
    // learner had joined on two machines.
    Queued(0, Queue("lab1.sqlite3"));
    Queued(0, Queue("lab2.sqlite3"));
    SerialWorker w1("test-class-1"), w2("test-class-2");
    ClassClient lab1(w1, Queue("lab1.sqlite3")), lab2(w2, Queue("lab2.sqlite3"));
    for (int i = 0; i < 40; ++i) {
        lab1.LineFinished(Line(i));
        // The offset of 100 gives the second trainer other end times, so the 80 lines are all
        // different.
        lab2.LineFinished(Line(100 + i));
    }
    ASSERT_TRUE(Eventually([&] { return lab1.State().waiting == 0 && lab2.State().waiting == 0; }));
    EXPECT_EQ(OnServer(), Expect(80));
}

TEST_F(ClassClientTest, LeavingStopsUploadsAndForgetsThePassword) {
    SerialWorker worker("test-class");
    ClassClient client(worker, Queue());
    std::string error;
    ASSERT_TRUE(client.Join(membership, error)) << error;
    client.LineFinished(Line(1));
    ASSERT_TRUE(Eventually([&] { return client.State().waiting == 0; }));
    client.Leave();
    client.LineFinished(Line(2));
    client.Flush();
    EXPECT_FALSE(client.State().joined);
    EXPECT_EQ(OnServer(), Expect(1));  // nothing deleted on the server, nothing more sent
    // Connects as the learner with the same password file that worked before; the refusal shows
    // that Leave() took the password out of it.
    PgConnection again(server.Conninfo(membership.login), {{"passfile", PassFile()}});
    EXPECT_FALSE(again.Ok());
    SerialWorker next("test-class-2");
    // A new client on the same file shows that leaving was stored and not just held in memory.
    ClassClient restarted(next, Queue());
    EXPECT_FALSE(restarted.State().joined);
}

TEST_F(ClassClientTest, TheToolsJoinIsTheTrainersToo) {
    PgConnection admin(server.Admin());
    // A second learner, so that the membership found later can come only from the tool and not
    // from the fixture's anna.
    std::vector<RosterLearner> roster{{server.Login("bela"), "Béla", {}}};
    std::string error;
    ASSERT_TRUE(ImportLearners(admin, "7b", roster, 14, error)) << error;
    const std::string data = dir.File("data");
    // Set before the tool is run and before the default path is asked for, so that the tool and
    // this process agree on the queue file and the password file.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("PGPASSFILE", PassFile().c_str(), 1);
    const ToolResult joined = RunTool(
        ORVANTA_CLASS, dir, {"--server", server.Conninfo(), "join", "--code", roster[0].code});
    ASSERT_EQ(joined.code, 0) << joined.err;
    EXPECT_EQ(joined.out, "Joined class 7b as " + roster[0].login + "; the password is kept in " +
                              PassFile() + ".\n");

    SerialWorker worker("test-class");
    // No Join() here: the client has to find the membership the tool left in the default queue
    // file.
    ClassClient client(worker, DefaultClassQueuePath());
    EXPECT_EQ(DefaultClassQueuePath(), data + "/orvanta-tavrin/class.sqlite3");
    client.LineFinished(Line(1));
    ASSERT_TRUE(Eventually([&] { return client.State().waiting == 0; }));
    EXPECT_EQ(client.State().className, "7b");
    EXPECT_EQ(Scalar(admin, "SELECT learner || ' ' || entry FROM orvanta.lines"),
              roster[0].login + " 1");
}

TEST_F(ClassClientTest, AJoinByTheToolWhileTheTrainerRunsIsNoticedAtTheNextLine) {
    PgConnection admin(server.Admin());
    std::vector<RosterLearner> roster{{server.Login("bela"), "Béla", {}}};
    std::string error;
    ASSERT_TRUE(ImportLearners(admin, "7b", roster, 14, error)) << error;
    const std::string data = dir.File("data");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("PGPASSFILE", PassFile().c_str(), 1);
    SerialWorker worker("test-class");
    ClassClient client(worker, DefaultClassQueuePath());
    // Finished before the tool joins, so this line belongs to no class and must not turn up on the
    // server later.
    client.LineFinished(Line(1));
    client.Flush();
    EXPECT_FALSE(client.State().joined);

    const ToolResult joined = RunTool(
        ORVANTA_CLASS, dir, {"--server", server.Conninfo(), "join", "--code", roster[0].code});
    ASSERT_EQ(joined.code, 0) << joined.err;
    client.LineFinished(Line(2));
    // Both conditions are needed: nothing is waiting before the join is noticed either, so
    // `waiting == 0` alone would hold too early.
    ASSERT_TRUE(Eventually([&] { return client.State().joined && client.State().waiting == 0; }));
    EXPECT_EQ(client.State().className, "7b");
    // The aggregate would show a second line after a comma, so this also proves that Line(1) was
    // not sent.
    EXPECT_EQ(Scalar(admin, "SELECT string_agg(learner || ' ' || entry, ', ') FROM orvanta.lines"),
              roster[0].login + " 2");
}

TEST_F(ClassClientTest, ALineTheHistoryTookAndTheQueueNeverGotGoesAtTheNextStart) {
    const std::string historyFile = dir.File("history.sqlite3");
    const std::int64_t now = SteadyClock().UtcMs();
    {
        HistoryStore::Status status{};
        std::string message;
        auto history = HistoryStore::Open(historyFile, status, message);
        ASSERT_TRUE(history) << message;
        StoreProblem problem;
        auto queue = ClassQueue::Open(Queue(), problem);
        ASSERT_TRUE(queue) << ProblemText(problem);
        ASSERT_TRUE(queue->Join(membership, now));
        // The history's write, then the queue's, as the trainer makes them; the last two lines
        // as a trainer ended between the two leaves them.
        for (int i = 1; i <= 3; ++i) {
            FinishedLine line = Line(i);
            // The fixed times of Line() are replaced by times after the joining, which was stored
            // with `now`.
            line.endedUtcMs = now + i * 1000;
            ASSERT_TRUE(history->Append(line, now));
            if (i == 1) {
                ASSERT_EQ(queue->Add(line), ClassQueue::Added::Queued);
            }
        }
    }
    // Started twice: the second start finds nothing more to send.
    for (int start = 0; start < 2; ++start) {
        SerialWorker worker("test-class");
        // The history file is the third argument; from it the client takes up the lines its queue
        // never got.
        ClassClient client(worker, Queue(), historyFile);
        ASSERT_TRUE(Eventually([&] { return client.State().waiting == 0 && ServerLines() == 3; }));
    }
    EXPECT_EQ(OnServer(), Expect(3));
}

TEST_F(ClassClientTest, LinesTypedFastGatherForTheNextConnectionAndNoneIsHeldBetween) {
    SerialWorker worker("test-class");
    ClassClient client(worker, Queue());
    std::string error;
    ASSERT_TRUE(client.Join(membership, error)) << error;
    client.LineFinished(Line(1));
    ASSERT_TRUE(Eventually([&] { return client.State().waiting == 0 && ServerLines() == 1; }));
    client.LineFinished(Line(2));
    client.LineFinished(Line(3));
    // Flush() lets the worker handle both lines first, so the count below is not read too early.
    client.Flush();
    // Typed within the spacing after the first connection: they wait for the next, and the
    // server holds no connection of the learner's meanwhile.
    EXPECT_EQ(client.State().waiting, 2);
    EXPECT_EQ(ServerLines(), 1);
    PgConnection admin(server.Admin());
    // Polled, because a server process can stay listed for a moment after its client has
    // disconnected.
    EXPECT_TRUE(Eventually([&] {
        return Scalar(admin, "SELECT count(*) FROM pg_stat_activity WHERE usename = $1",
                      {membership.login}) == "0";
    }));
    // Still two waiting: the connection was gone because it is closed between sendings, not
    // because the lines had already been sent.
    EXPECT_EQ(client.State().waiting, 2);
    // No TryNow() here, so the client has to start the next connection by itself. It carries both
    // lines, which makes two connections for three lines.
    ASSERT_TRUE(Eventually([&] { return client.State().waiting == 0; }));
    EXPECT_EQ(OnServer(), Expect(3));
    EXPECT_EQ(client.Connections(), 2);
}

// A cluster of this test's own, which it stops and starts again; made before the class server
// of the test, which finds it through OT_PG_SOCKET.
class OwnCluster {
protected:
    // The process id in the path keeps test programs that run at the same time on separate
    // clusters.
    OwnCluster() : m_socket("/tmp/ot-pg-outage-" + std::to_string(getpid())) {
        // Copied into a string before setenv replaces the value that getenv points to.
        if (const char* before = std::getenv("OT_PG_SOCKET")) m_before = before;
        if (Cluster("start")) setenv("OT_PG_SOCKET", m_socket.c_str(), 1);
    }
    ~OwnCluster() {
        Cluster("stop");
        if (!m_before.empty()) setenv("OT_PG_SOCKET", m_before.c_str(), 1);
    }
    bool Cluster(const std::string& mode) {
        // The script gets PATH and no other variable from here, so settings of the surrounding
        // environment do not reach it. Any exit code but 0 counts as failure.
        ChildProcess run({OT_PG_CLUSTER, mode, m_socket}, {"PATH=" + EnvironmentValue("PATH")});
        return run.Wait(60s) == 0;
    }
    std::string m_socket, m_before;
};

// The order of the bases matters: OwnCluster is built first, so OT_PG_SOCKET is set when the class
// server is made, and destroyed last, so the cluster outlives that server.
class ClassOutage : protected OwnCluster, public ClassClientTest {
protected:
    ClassOutage() : ClassClientTest("outage") {}
};

TEST_F(ClassOutage, LinesWaitWhileTheServerIsDownAndGoWhenItIsBack) {
    SerialWorker worker("test-class");
    ClassClient client(worker, Queue());
    std::string error;
    ASSERT_TRUE(client.Join(membership, error)) << error;
    // Stopped while a long upload is under way, then while lines are typed.
    {
        // A second connection to the file the client already uses, closed at the end of the block.
        // The client is not told of these lines, so TryNow() follows.
        StoreProblem problem;
        auto queue = ClassQueue::Open(Queue(), problem);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(queue->Add(Line(i)), ClassQueue::Added::Queued);
    }
    client.TryNow();
    // Some lines have arrived, so the halt is meant to hit the upload part way. From here until
    // the resume the server cannot be asked, and the test relies on the client's own state.
    ASSERT_TRUE(Eventually([&] { return ServerLines() > 0; }));
    ASSERT_TRUE(Cluster("halt"));
    for (int i = 2000; i < 2010; ++i) client.LineFinished(Line(i));
    ASSERT_TRUE(Eventually([&] { return client.State().offline; }));
    EXPECT_GT(client.State().waiting, 0);
    ASSERT_TRUE(Cluster("resume"));
    // Asks for an attempt at once instead of leaving it to the client's own timing.
    client.TryNow();
    ASSERT_TRUE(Eventually([&] { return client.State().waiting == 0; }));
    EXPECT_FALSE(client.State().offline);
    // The 2000 queued lines and the 10 typed during the outage, 2010 * 12 = 24120 keys. A sending
    // cut off by the halt must be neither lost nor doubled.
    EXPECT_EQ(OnServer(), Expect(2010));
}

}  // namespace
