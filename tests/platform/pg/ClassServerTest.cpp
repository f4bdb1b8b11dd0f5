// The class server on a real PostgreSQL: its schema, who may read and write what, join codes,
// the password file, and the administration tool.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "platform/pg/ClassJoin.h"
#include "platform/pg/PgConnection.h"
#include "tests/platform/pg/ClassServer.h"
#include "tests/support/ToolRun.h"
#include "tools/orvanta-class/ClassAdmin.h"

namespace {

// A macro, because ASSERT_EQ returns from the function it stands in: used in a helper it would end
// only the helper. In SetUp its failure keeps the test body from running.
#define NEED_SERVER(server) \
    ASSERT_EQ((server).Problem(), "") << "the tests' PostgreSQL server is not ready"

// The first column of the first row as text. No rows and NULL both give "", while a failed query
// gives its error, so a failing comparison prints the cause.
std::string Scalar(PgConnection& db, const std::string& sql, const PgConnection::Params& p = {}) {
    const PgResult r = db.Exec(sql, p);
    if (!r.ok) return "error: " + r.error;
    return r.rows.empty() || !r.rows[0][0] ? "" : *r.rows[0][0];
}

// What the schema holds, as text: tables, policies, functions and their grants.
std::string Catalogue(PgConnection& db) {
    // Sorting makes two catalogues comparable as plain strings. proacl is NULL for a function with
    // default grants, and NULL would swallow the whole entry, hence the coalesce.
    return Scalar(
        db,
        "SELECT string_agg(x, ' ' ORDER BY x) FROM ("
        " SELECT 'table:' || tablename || ':' || rowsecurity FROM pg_tables"
        "  WHERE schemaname = 'orvanta'"
        " UNION ALL SELECT 'policy:' || tablename || '.' || policyname FROM pg_policies"
        "  WHERE schemaname = 'orvanta'"
        " UNION ALL SELECT 'function:' || p.proname || ':' || coalesce(p.proacl::text, '')"
        "  FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
        "  WHERE n.nspname = 'orvanta'"
        " UNION ALL SELECT 'migration:' || version FROM orvanta.migrations) c(x)");
}

// Reaches the current schema by two routes, all migrations at once and the first one followed by
// the rest, and expects the same catalogue from both.
TEST(ClassSchema, InitTwiceChangesNothingAndUpgradesFromTheVersionBefore) {
    ClassServer server("schema");
    NEED_SERVER(server);
    PgConnection db(server.Admin());
    EXPECT_EQ(SchemaVersion(db), 5);
    const std::string before = Catalogue(db);
    // Starts at -1 so that the 0 expected below can only have come from Migrate.
    int applied = -1;
    std::string error;
    ASSERT_TRUE(Migrate(db, OT_MIGRATIONS, applied, error)) << error;
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(Catalogue(db), before);

    // A server set up with the version before takes the newer file only.
    ASSERT_EQ(server.Exec("DROP SCHEMA orvanta CASCADE"), "");
    // A directory holding only the first file stands for the older release. The migrations table
    // went with the dropped schema, so Migrate starts from nothing and stops at version 1.
    TempDir older;
    std::filesystem::copy(std::string(OT_MIGRATIONS) + "/001-classroom.sql", older.Path());
    ASSERT_TRUE(Migrate(db, older.Path().string(), applied, error)) << error;
    EXPECT_EQ(SchemaVersion(db), 1);
    ASSERT_TRUE(Migrate(db, OT_MIGRATIONS, applied, error)) << error;
    // Version 1 is in place and 5 is the newest, so four files are left to apply.
    EXPECT_EQ(applied, 4);
    EXPECT_EQ(Catalogue(db), before);
}

// Two classes of two teachers; the learners a1 and a2 are in A, b1 in B, and all have joined.
class ClassAccess : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each gets a server, and a password file, of its
    // own.
    ClassAccess() : server("access") {}

    // Builds the classes through the same calls the administration uses. The order matters: a
    // class needs its teacher, a learner needs the class, and a join needs the code that the
    // import hands out.
    void SetUp() override {
        NEED_SERVER(server);
        PgConnection admin(server.Admin());
        std::string error;
        for (const char* t : {"ta", "tb"})
            ASSERT_TRUE(AddTeacher(admin, server.Login(t), "secret-of-" + std::string(t), error))
                << error;
        ASSERT_TRUE(AddClass(admin, "A", server.Login("ta"), error)) << error;
        ASSERT_TRUE(AddClass(admin, "B", server.Login("tb"), error)) << error;
        for (const auto& [cls, names] :
             std::map<std::string, std::vector<std::string>>{{"A", {"a1", "a2"}}, {"B", {"b1"}}}) {
            std::vector<RosterLearner> roster;
            // The code is left empty here; ImportLearners fills it in, and the joins below read it
            // from the same roster.
            for (const std::string& n : names) roster.push_back({server.Login(n), n, {}});
            ASSERT_TRUE(ImportLearners(admin, cls, roster, 14, error)) << error;
            for (const RosterLearner& l : roster) {
                // Joining stores the learner's password in the shared password file, which
                // Learner() depends on later. The login comes back from the server, since the code
                // alone is passed in.
                const JoinOutcome joined =
                    JoinClass(server.Conninfo(), l.code, server.PasswordFile());
                ASSERT_EQ(joined.status, JoinOutcome::Status::Joined) << joined.detail;
                ASSERT_EQ(joined.login, l.login);
            }
        }
    }

    // Works only after the learner has joined: libpq looks up the password in the file by host,
    // port, database and user, so one file serves all three learners.
    PgConnection Learner(const std::string& name) {
        return PgConnection(server.Conninfo(server.Login(name)),
                            {{"passfile", server.PasswordFile()}});
    }
    // The password follows the pattern SetUp used, so "ta" signs in with "secret-of-ta".
    PgConnection Teacher(const std::string& name) {
        return PgConnection(server.Conninfo(server.Login(name)),
                            {{"password", "secret-of-" + name}});
    }
    // Each call makes a new line_id, so repeated calls do not collide. Any error counts as
    // "refused"; the calls that give "added" show that the statement itself is valid.
    static std::string AddLine(PgConnection& db, const std::string& learner) {
        const PgResult r = db.Exec(
            "INSERT INTO orvanta.lines (learner, line_id, ended_at, layout, entry, title, mode,"
            " chars, errors, time_ms) VALUES ($1, gen_random_uuid(), now(), '1', 0, 'Lesson 1',"
            " 1, 40, 2, 9000)",
            {learner});
        return r.ok ? "added" : "refused";
    }
    // The distinct learners whose rows this connection can see, without the test's tag. Login("")
    // is the tag with its underscore, 16 characters for "access_" plus eight hex digits, and
    // substr counts from 1, so the text from position 17 is "a1". Seeing no rows gives "", which
    // differs from "refused".
    std::string Seen(PgConnection& db, const std::string& table) {
        const PgResult r = db.Exec(
            "SELECT string_agg(substr(l, $1::integer), ' ' ORDER BY l) FROM"
            " (SELECT DISTINCT learner::text AS l FROM orvanta." +
                table + ") s",
            {std::to_string(server.Login("").size() + 1)});
        return r.ok ? r.rows[0][0].value_or("") : "refused";
    }

    ClassServer server;
};

// First each learner writes a line, then every account is asked what it can see. The lines written
// in the first part are what the table of expectations below counts on.
TEST_F(ClassAccess, EachSeesAndWritesOnlyWhatIsTheirs) {
    {
        PgConnection a1 = Learner("a1"), b1 = Learner("b1");
        ASSERT_TRUE(a1.Ok()) << a1.Error();
        EXPECT_EQ(AddLine(a1, server.Login("a1")), "added");
        EXPECT_EQ(AddLine(b1, server.Login("b1")), "added");
        // Nobody writes a line as another learner, not even of the same class.
        EXPECT_EQ(AddLine(a1, server.Login("a2")), "refused");
        EXPECT_EQ(AddLine(a1, server.Login("b1")), "refused");
        // The line of a2 is needed later: it shows that a1 does not see a classmate's line while
        // their teacher sees both.
        PgConnection a2 = Learner("a2");
        EXPECT_EQ(AddLine(a2, server.Login("a2")), "added");
        // Lines are only ever added.
        EXPECT_FALSE(a1.Exec("UPDATE orvanta.lines SET errors = 0").ok);
        // Row-level security alone would let these statements succeed on zero rows. An error means
        // that the right to update or delete is missing altogether.
        EXPECT_FALSE(a1.Exec("DELETE FROM orvanta.lines").ok);
    }
    // For each account, the learners whose lines it sees and the learners it can list. A learner
    // gets only themselves, a teacher the whole of their own class.
    const struct {
        const char* who;
        bool teacher;
        const char* lines;
        const char* learners;
    } cases[] = {
        {"a1", false, "a1", "a1"},
        {"b1", false, "b1", "b1"},
        {"ta", true, "a1 a2", "a1 a2"},
        {"tb", true, "b1", "b1"},
    };
    for (const auto& c : cases) {
        PgConnection db = c.teacher ? Teacher(c.who) : Learner(c.who);
        ASSERT_TRUE(db.Ok()) << c.who << ": " << db.Error();
        EXPECT_EQ(Seen(db, "lines"), c.lines) << c.who;
        // There is no WHERE clause: the database does the filtering. Display names carry no tag,
        // so they compare directly with the expected text.
        const PgResult names = db.Exec(
            "SELECT string_agg(display_name, ' ' ORDER BY display_name) FROM orvanta.learners");
        EXPECT_EQ(names.ok ? names.rows[0][0].value_or("") : names.error, c.learners) << c.who;
        // Neither may administer: the functions that make roles are the owner's alone.
        EXPECT_FALSE(db.Exec("SELECT orvanta.add_class('C', $1)", {server.Login(c.who)}).ok)
            << c.who;
        // Tried by everyone, including a1 on their own account and ta on a learner of their own
        // class.
        EXPECT_FALSE(db.Exec("SELECT orvanta.delete_learner($1)", {server.Login("a1")}).ok)
            << c.who;
        // Nor learn whom another teacher teaches.
        const std::string other = server.Login(std::string(c.who) == "ta" ? "tb" : "ta");
        // The teacher "ta" asks about "tb"; everyone else asks about "ta". A teacher may call the
        // function but gets no rows for a colleague, while a learner may not call it at all.
        const PgResult taught = db.Exec("SELECT count(*) FROM orvanta.taught_by($1)", {other});
        EXPECT_EQ(taught.ok ? taught.rows[0][0].value_or("") : "refused",
                  c.teacher ? "0" : "refused")
            << c.who;
        EXPECT_FALSE(db.Exec("SELECT orvanta.teaches($1, $2)", {other, server.Login("a1")}).ok)
            << c.who;
    }
    // A teacher does not write lines.
    PgConnection ta = Teacher("ta");
    // Uses the teacher's own login, so the refusal is not about writing in someone else's name.
    EXPECT_EQ(AddLine(ta, server.Login("ta")), "refused");
}

// Checks the report's figures against lines small enough to work out by hand, then who may ask for
// it.
TEST_F(ClassAccess, TheReportShowsATeacherTheirClassFromItsLines) {
    PgConnection a1 = Learner("a1");
    // Two lines this week, one the week before, and a line of the other class's learner.
    for (const char* line : {"5, 8, 40, 2, 90000, 100, now() - interval '1 hour'",
                             "6, 8, 60, 1, 30000, 200, now() - interval '2 hours'",
                             "3, 8, 50, 5, 60000, 50, now() - interval '10 days'"}) {
        // The values are entry, mode, chars, errors, time_ms, line_speed and ended_at. The learner
        // column is left out, and the report below shows that the row still lands under the login
        // that inserted it.
        const PgResult r = a1.Exec(
            std::string("INSERT INTO orvanta.lines (line_id, layout, title, entry, mode, chars,"
                        " errors, time_ms, line_speed, ended_at) SELECT gen_random_uuid(), '1',"
                        " 'x', ") +
            line);
        ASSERT_TRUE(r.ok) << r.error;
    }
    PgConnection ta = Teacher("ta"), tb = Teacher("tb");
    std::vector<ReportRow> rows;
    std::string error;
    ASSERT_TRUE(ClassReport(ta, "A", rows, error)) << error;
    ASSERT_EQ(rows.size(), 2u);
    const ReportRow& r = rows[0];
    // Entry 6 is the higher of this week's two, though the line with 5 is newer. Speed is the
    // plain mean of 100 and 200, not weighted by time, which would give 125. The line of ten days
    // ago supplies the 50 before. The error rate is total errors over total characters, (2 + 1) /
    // (40 + 60) = 0.0300; averaging the two rates would give 0.0333.
    EXPECT_EQ(r.name + " " + r.entry + " " + r.speed + " " + r.speedBefore + " " + r.errorRate,
              "a1 6 150 50 0.0300");
    EXPECT_FALSE(r.lastSeen.empty());
    // A learner without lines still has a row, with empty figures instead of zeros.
    EXPECT_EQ(rows[1].name + "|" + rows[1].entry + "|" + rows[1].speed + "|" + rows[1].lastSeen,
              "a2|||");
    // Another teacher's class is not there for them, and neither is a learner's own.
    EXPECT_FALSE(ClassReport(tb, "A", rows, error));
    // The message is that of a class that does not exist, so the answer does not reveal to tb that
    // there is a class "A".
    EXPECT_EQ(error, "there is no class \"A\"");
    EXPECT_FALSE(ClassReport(a1, "A", rows, error));
}

// The joins run in a fixed order, because each failure adds to one count and the step from ten
// failures to a refusal depends on it.
TEST(JoinCode, WorksOnceUntilItExpiresAndTenWrongCodesRefuseTheAddress) {
    ClassServer server("codes");
    NEED_SERVER(server);
    PgConnection admin(server.Admin());
    std::string error;
    ASSERT_TRUE(AddTeacher(admin, server.Login("t"), "pw", error)) << error;
    ASSERT_TRUE(AddClass(admin, "7b", server.Login("t"), error)) << error;
    std::vector<RosterLearner> roster{{server.Login("anna"), "Anna", {}},
                                      {server.Login("bela"), "Bela", {}},
                                      {server.Login("cili"), "Cili", {}}};
    ASSERT_TRUE(ImportLearners(admin, "7b", roster, 14, error)) << error;
    // Backdating the code makes it expire without waiting.
    ASSERT_EQ(server.Exec("UPDATE orvanta.join_codes SET expires_at = now() - interval '1 second'"
                          " WHERE learner = '" +
                          server.Login("bela") + "'"),
              "");
    // Before joining, a learner's login cannot be used at all.
    EXPECT_FALSE(
        PgConnection(server.Conninfo(roster[0].login), {{"password", roster[0].code}}).Ok());

    using S = JoinOutcome::Status;
    const auto join = [&](const std::string& code) {
        return JoinClass(server.Conninfo(), code, server.PasswordFile()).status;
    };
    // The first use succeeds and adds no failure. The used, the expired and the unknown code that
    // follow add one each, and each has a status of its own.
    EXPECT_EQ(join(roster[0].code), S::Joined);
    EXPECT_EQ(join(roster[0].code), S::UsedCode);
    EXPECT_EQ(join(roster[1].code), S::ExpiredCode);
    EXPECT_EQ(join("AAAA-BBBB-CCCC-DDDD"), S::WrongCode);
    // Three failures so far; seven more make ten, and then even a good code is refused.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(join(NewJoinCode()), S::WrongCode) << i;
    // The refusal does not use up the code: the same one joins below once the failures are old
    // enough.
    EXPECT_EQ(join(roster[2].code), S::Refused);
    // Moves the failures out of the period that counts, so the refusal is shown to pass by itself.
    ASSERT_EQ(server.Exec("UPDATE orvanta.join_failures SET at = at - interval '16 minutes'"), "");
    EXPECT_EQ(join(roster[2].code), S::Joined);
    // The join role can do nothing else: not read the codes, not add a learner.
    PgConnection joinRole(server.Conninfo("orvanta_join"));
    ASSERT_TRUE(joinRole.Ok()) << joinRole.Error();
    EXPECT_FALSE(joinRole.Exec("SELECT * FROM orvanta.join_codes").ok);
    EXPECT_FALSE(joinRole.Exec("SELECT * FROM orvanta.lines").ok);
    EXPECT_FALSE(joinRole
                     .Exec("SELECT orvanta.add_learner('7b', $1, 'x', 'code', interval '1 day')",
                           {server.Login("eve")})
                     .ok);
    // And no server was reachable: said as such.
    EXPECT_EQ(JoinClass("host=/nonexistent dbname=x", roster[2].code, server.PasswordFile()).status,
              S::NoServer);
}

// Stores two passwords for one login in a file that already holds a line for another server.
TEST(PasswordFile, IsTheOwnersAloneAndKeepsOneLineForEachServerAndLogin) {
    TempDir dir;
    const std::string file = dir.Write("pgpass", "other:5432:db:someone:theirs\n");
    std::string error;
    ASSERT_TRUE(StorePassword(file, "/run/pg", "5432", "typing", "anna", "first", error)) << error;
    // The same host, port, database and login as before, so this replaces "first" instead of
    // adding a line. The password is p:w\2; a colon separates fields in this format and a
    // backslash escapes, so it is written as p\:w\\2.
    ASSERT_TRUE(StorePassword(file, "/run/pg", "5432", "typing", "anna", "p:w\\2", error)) << error;
    EXPECT_EQ(ReadFileBytes(file),
              "other:5432:db:someone:theirs\n/run/pg:5432:typing:anna:p\\:w\\\\2\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // libpq ignores a password file that group or others can access, so a wider mode would make
    // the stored password useless.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::filesystem::directory_iterator(dir.Path())->path().filename(), "pgpass")
        << "no temporary file is left beside it";
}

// Runs the real program as a separate process and checks its exit codes, output and files, with
// the database read directly to confirm what it did.
TEST(ClassTool, ImportsARosterIntoPrivateCodesAndDeletesALearnerWithHisRows) {
    ClassServer server("tool");
    NEED_SERVER(server);
    TempDir dir;
    // Takes the arguments by value, so putting the server option in front does not change the
    // caller's list, which the last loop still prints from.
    const auto tool = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"--server", server.Admin()});
        return RunTool(ORVANTA_CLASS, dir, args);
    };
    EXPECT_EQ(tool({"init"}).out, "The schema is up to date (version 5).\n");
    // The school's time zone is set once; again, it changes nothing; a zone unknown to the
    // server is refused with the one set kept.
    EXPECT_EQ(tool({"init", "--time-zone", "Pacific/Pago_Pago"}).out,
              "The schema is up to date (version 5).\n"
              "Days are counted in Pacific/Pago_Pago; the figures are counted again.\n");
    EXPECT_EQ(tool({"init", "--time-zone", "Pacific/Pago_Pago"}).out,
              "The schema is up to date (version 5).\nDays are counted in Pacific/Pago_Pago.\n");
    const ToolResult unknown = tool({"init", "--time-zone", "Mars/Olympus"});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_NE(unknown.err.find("there is no time zone \"Mars/Olympus\""), std::string::npos)
        << unknown.err;
    ASSERT_EQ(tool({"teacher", "add", server.Login("kovacs")}).code, 0);
    ASSERT_EQ(tool({"class", "add", "7b", "--teacher", server.Login("kovacs")}).code, 0);
    // CRLF line ends, a quoted name with a comma in it and a name outside ASCII: the reader has to
    // cope with all three.
    const std::string roster =
        dir.Write("roster.csv", "login,name\r\n" + server.Login("anna") + ",\"Anna, K.\"\r\n" +
                                    server.Login("bela") + ",Béla\r\n");
    const std::string codes = dir.File("codes.csv");
    const ToolResult imported =
        tool({"learners", "import", "7b", roster, "--codes", codes, "--days", "3"});
    ASSERT_EQ(imported.code, 0) << imported.err;
    struct stat st {};
    ASSERT_EQ(::stat(codes.c_str(), &st), 0);
    // Whoever holds a code can join as that learner, so only the owner may read the file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A header, then each learner with a code of four groups of four.
    const std::string text = ReadFileBytes(codes);
    // The header is 15 characters plus CRLF, hence 17.
    EXPECT_EQ(text.substr(0, 17), "login,name,code\r\n");
    EXPECT_NE(text.find(server.Login("anna") + ",\"Anna, K.\","), std::string::npos) << text;
    // The exact size rules out extra rows or text. A code is four groups of four with three
    // hyphens, 19 characters, and CRLF makes 21. The sizes are in bytes on both sides, so the
    // accented letter does not upset the sum.
    EXPECT_EQ(text.size(), 17 + (server.Login("anna") + ",\"Anna, K.\",").size() + 21 +
                               (server.Login("bela") + ",Béla,").size() + 21)
        << text;
    // Importing again into an existing file is refused before anything is added.
    EXPECT_EQ(tool({"learners", "import", "7b", roster, "--codes", codes}).code, 1);

    PgConnection admin(server.Admin());
    // The zone set earlier has outlived the refused one.
    EXPECT_EQ(TimeZone(admin), "Pacific/Pago_Pago");
    // Two codes within these bounds show that --days 3 took effect and that the refused second
    // import left them as they were.
    EXPECT_EQ(Scalar(admin,
                     "SELECT count(*) FROM orvanta.join_codes WHERE expires_at < now() + "
                     "interval '3 days 1 minute' AND expires_at > now() + interval '2 days'"),
              "2");
    // Gives anna a line, so that the deletion has a row to remove besides the account.
    ASSERT_EQ(
        server.Exec("INSERT INTO orvanta.lines (learner, line_id, ended_at, layout, entry,"
                    " title, mode, chars, errors, time_ms) VALUES ('" +
                    server.Login("anna") + "', gen_random_uuid(), now(), '1', 0, 'x', 1, 1, 0, 1)"),
        "");
    const ToolResult deleted = tool({"learner", "delete", server.Login("anna")});
    EXPECT_EQ(deleted.code, 0) << deleted.err;
    // Hers was the only line in this database, so the whole table must be empty; her database role
    // must be gone as well.
    EXPECT_EQ(Scalar(admin, "SELECT count(*) FROM orvanta.lines"), "0");
    EXPECT_EQ(
        Scalar(admin, "SELECT count(*) FROM pg_roles WHERE rolname = $1", {server.Login("anna")}),
        "0");
    EXPECT_EQ(tool({"learner", "delete", server.Login("anna")}).code, 1);

    // Exit code 2 is for a command line that is incomplete, out of range or unknown, such as a
    // class without --teacher or zero days. Code 1 is for a well-formed command whose value is
    // refused: a login with SQL in it, or one starting with pg_, which PostgreSQL reserves for its
    // own roles.
    const struct {
        std::vector<std::string> args;
        int code;
    } wrong[] = {
        {{"class", "add", "8a"}, 2},
        {{"learners", "import", "7b"}, 2},
        {{"learner", "delete", "Robert'); DROP TABLE orvanta.lines; --"}, 1},
        {{"teacher", "add", "pg_evil"}, 1},
        {{"--days", "0", "learners", "import", "7b", roster}, 2},
        {{"frobnicate"}, 2},
    };
    for (const auto& w : wrong) EXPECT_EQ(tool(w.args).code, w.code) << w.args[0];
    // to_regclass gives NULL for a missing table instead of an error, so "t" shows that the DROP
    // TABLE inside the login was not run.
    EXPECT_EQ(Scalar(admin, "SELECT to_regclass('orvanta.lines') IS NOT NULL"), "t");
}

}  // namespace
