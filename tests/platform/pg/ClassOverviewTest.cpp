// The teacher's overview on a real PostgreSQL: the summaries the server keeps as lines arrive,
// what a teacher may read of them, and the reader the overview window signs in with.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/pg/ClassJoin.h"
#include "platform/pg/ClassOverview.h"
#include "platform/pg/PgConnection.h"
#include "tests/platform/pg/ClassLines.h"
#include "tests/platform/pg/ClassServer.h"
#include "tools/orvanta-class/ClassAdmin.h"

namespace {

#define NEED_SERVER(server) \
    ASSERT_EQ((server).Problem(), "") << "the tests' PostgreSQL server is not ready"

// Classes A (teacher ta: a1, a2) and B (teacher tb: b1), everyone joined.
class Overview : public ::testing::Test {
protected:
    Overview() : server("overview") {}

    void SetUp() override {
        NEED_SERVER(server);
        ASSERT_EQ(MakeClasses(server), "");
    }

    static std::string Password(const std::string& teacher) { return TeacherPassword(teacher); }
    PgConnection Learner(const std::string& name) { return LearnerDb(server, name); }
    std::unique_ptr<ClassOverview> Teacher(const std::string& name) {
        return std::make_unique<ClassOverview>(server.Conninfo(), server.Login(name),
                                               Password(name));
    }
    void TypeTheFixture() { ASSERT_EQ(::TypeTheFixture(server), ""); }

    ClassServer server;
};

std::string Shown(const OverviewLearner& l) {
    const auto opt = [](const auto& v) { return v ? std::to_string(*v) : std::string("-"); };
    char rate[16] = "-";
    if (l.errorRate) std::snprintf(rate, sizeof rate, "%.4f", *l.errorRate);
    return l.name + " entry " + opt(l.entry) + " speed " + opt(l.speed) + "/" + opt(l.speedBefore) +
           " trend " + opt(l.trend) + " errors " + rate + " minutes " +
           std::to_string(l.minutesThisWeek) + " lines " + std::to_string(l.linesLast7Days) +
           (l.lastSeenUtcMs ? " seen" : " never");
}

std::string Shown(const std::vector<ClassKeyCount>& keys) {
    std::string out;
    for (const ClassKeyCount& k : keys)
        out += (out.empty() ? "" : " ") + std::string(1, char(k.expected)) + ":" +
               std::to_string(k.errors) + "/" + std::to_string(k.typed);
    return out;
}

TEST_F(Overview, ATeacherReadsTheFiguresOfTheirClassFromItsLines) {
    TypeTheFixture();
    std::unique_ptr<ClassOverview> ta = Teacher("ta");
    ASSERT_TRUE(ta->Ok()) << ta->Error();
    std::vector<OverviewLearner> learners;
    std::string error;
    ASSERT_TRUE(ta->Learners("A", learners, error)) << error;
    ASSERT_EQ(learners.size(), 2u);
    // Speeds (100 + 200) / 2 against the 50 of ten days ago; 3 errors in 100 characters this
    // week; the sequential line of entry 9 counts for the entry reached, not for the speeds.
    EXPECT_EQ(Shown(learners[0]),
              "a1 entry 9 speed 150/50 trend 100 errors 0.0300 minutes 2 lines 2 seen");
    EXPECT_EQ(Shown(learners[1]),
              "a2 entry 1 speed 120/- trend - errors 0.0000 minutes 0 lines 1 seen");

    // The class's keys of the last 30 days, the most mistyped first (of equal errors the most
    // typed). b1's are not the class's, a1's line of forty days ago is too old, and Tab is on
    // no key of the map.
    std::vector<ClassKeyCount> keys;
    ASSERT_TRUE(ta->Keys("A", 30, keys, error)) << error;
    EXPECT_EQ(Shown(keys), "a:2/3 s:1/3 d:1/2");
    ASSERT_TRUE(ta->Keys("A", 60, keys, error)) << error;
    EXPECT_EQ(Shown(keys), "s:2/4 a:2/3 d:1/2");

    // A learner's lines as the history holds them, oldest first, with their keystrokes.
    std::vector<RecordedLine> lines;
    ASSERT_TRUE(ta->LearnerLines(server.Login("a1"), 0, lines, error)) << error;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].line.entry, 9);
    EXPECT_FALSE(lines[0].line.result);
    EXPECT_EQ(lines[3].number, 4);
    EXPECT_EQ(lines[3].line.mode, LineMode::Measured);
    EXPECT_EQ(lines[3].line.result, (LineResultFigures{100, 100, 2}));
    EXPECT_EQ(lines[3].line.keys, (std::vector<TypedKey>{{u'a', u's', 150, false},
                                                         {u'a', u'a', 150, true},
                                                         {u's', u's', 150, true},
                                                         {u'\t', u'x', 150, false}}));
    const std::int64_t now = lines[3].line.endedUtcMs;
    ASSERT_TRUE(ta->LearnerLines(server.Login("a1"), now - 5 * 60 * 1000, lines, error));
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(Overview, ATeacherSeesNoOtherClassAndALearnerNoOverview) {
    TypeTheFixture();
    std::unique_ptr<ClassOverview> ta = Teacher("ta"), tb = Teacher("tb");
    std::vector<std::string> classes;
    std::string error;
    ASSERT_TRUE(ta->Classes(classes, error)) << error;
    EXPECT_EQ(classes, std::vector<std::string>{"A"});
    ASSERT_TRUE(tb->Classes(classes, error)) << error;
    EXPECT_EQ(classes, std::vector<std::string>{"B"});

    std::vector<OverviewLearner> learners;
    std::vector<ClassKeyCount> keys;
    std::vector<RecordedLine> lines;
    ASSERT_TRUE(tb->Learners("A", learners, error)) << error;
    EXPECT_TRUE(learners.empty());
    ASSERT_TRUE(tb->Keys("A", 30, keys, error)) << error;
    EXPECT_TRUE(keys.empty());
    ASSERT_TRUE(tb->LearnerLines(server.Login("a1"), 0, lines, error)) << error;
    EXPECT_TRUE(lines.empty());
    ASSERT_TRUE(tb->Keys("B", 30, keys, error)) << error;
    EXPECT_EQ(Shown(keys), "b:3/3");

    // A wrong password signs nobody in; a learner may neither call the overview nor read the
    // summaries, and nobody writes them but the server itself.
    EXPECT_FALSE(ClassOverview(server.Conninfo(), server.Login("ta"), "guess").Ok());
    PgConnection a1 = Learner("a1");
    EXPECT_FALSE(a1.Exec("SELECT * FROM orvanta.class_overview('A')").ok);
    EXPECT_FALSE(a1.Exec("SELECT * FROM orvanta.key_days").ok);
    EXPECT_FALSE(a1.Exec("INSERT INTO orvanta.line_days VALUES (current_user, current_date, 1, 1,"
                         " 0, 1, 0, 0, NULL, now())")
                     .ok);
    PgConnection taDb(server.Conninfo(server.Login("ta")), {{"password", Password("ta")}});
    EXPECT_FALSE(taDb.Exec("DELETE FROM orvanta.key_days").ok);
    EXPECT_FALSE(taDb.Exec("SELECT orvanta.count_keys()").ok);
}

TEST_F(Overview, ALineSentTwiceIsCountedOnceAndDeletingALearnerTakesTheirFigures) {
    PgConnection a1 = Learner("a1");
    const char* insert =
        "INSERT INTO orvanta.lines (line_id, ended_at, layout, entry, title, mode, chars, errors,"
        " time_ms, line_speed) VALUES ('6d1f7c3e-9f3b-4c55-a1c2-3b0f5e4d2a10', now(), '1', 4,"
        " 'x', 2, 30, 3, 60000, 80) ON CONFLICT DO NOTHING";
    ASSERT_TRUE(a1.Exec(insert).ok);
    ASSERT_TRUE(a1.Exec(insert).ok);
    std::unique_ptr<ClassOverview> ta = Teacher("ta");
    std::vector<OverviewLearner> learners;
    std::string error;
    ASSERT_TRUE(ta->Learners("A", learners, error)) << error;
    EXPECT_EQ(Shown(learners[0]),
              "a1 entry 4 speed 80/- trend - errors 0.1000 minutes 1 lines 1 seen");

    PgConnection admin(server.Admin());
    bool existed = false;
    ASSERT_TRUE(DeleteLearner(admin, server.Login("a1"), existed, error)) << error;
    const PgResult left = admin.Exec("SELECT count(*) FROM orvanta.line_days");
    ASSERT_TRUE(left.ok) << left.error;
    EXPECT_EQ(left.rows[0][0], "0");
}

// What `local`, a time of `zone` ("2026-03-10 23:30"), is before now, for Line::ago.
std::string AgoOf(PgConnection& db, const std::string& local, const std::string& zone) {
    const PgResult r =
        db.Exec("SELECT (now() - ($1::timestamp AT TIME ZONE $2))::text", {local, zone});
    return r.ok && !r.rows.empty() ? r.rows[0][0].value_or("") : r.error;
}

std::string DaysOf(PgConnection& db, const std::string& table, const std::string& learner) {
    const PgResult r = db.Exec("SELECT string_agg(day::text, ' ' ORDER BY day) FROM orvanta." +
                                   table + " WHERE learner = $1",
                               {learner});
    return r.ok && !r.rows.empty() ? r.rows[0][0].value_or("") : r.error;
}

// The school's days are its own: a line ended at 23:30 there is on that day, whatever the date
// in UTC, and "the last 7 days" are the school's.
TEST_F(Overview, DaysAreCountedInTheSchoolsTimeZone) {
    PgConnection admin(server.Admin());
    bool changed = false;
    std::string error;
    const std::string samoa = "Pacific/Pago_Pago";  // UTC-11 all year
    ASSERT_TRUE(SetTimeZone(admin, samoa, changed, error)) << error;
    EXPECT_TRUE(changed);
    // Local midnight of today, less a day and an hour either side of the 7 days' first one.
    const PgResult today = admin.Exec("SELECT (now() AT TIME ZONE $1)::date::text", {samoa});
    ASSERT_TRUE(today.ok) << today.error;
    const std::string fixed = AgoOf(admin, "2026-03-10 23:30", samoa);
    const PgResult edges = admin.Exec(
        "SELECT (now() - ((($1::date - 7) + time '23:30') AT TIME ZONE $2))::text,"
        " (now() - ((($1::date - 6) + time '00:30') AT TIME ZONE $2))::text",
        {today.rows[0][0], samoa});
    ASSERT_TRUE(edges.ok) << edges.error;
    const std::string before = edges.rows[0][0].value_or(""),
                      within = edges.rows[0][1].value_or("");
    PgConnection a1 = Learner("a1");
    ASSERT_EQ(Send(a1, {fixed.c_str(), 1, 2, 10, 0, 6000, "100", {{"f", "f"}}}), "");
    ASSERT_EQ(Send(a1, {before.c_str(), 1, 2, 10, 0, 6000, "100", {{"g", "g"}}}), "");
    ASSERT_EQ(Send(a1, {within.c_str(), 1, 2, 10, 1, 6000, "100", {{"h", "x"}}}), "");

    const std::string a = server.Login("a1");
    EXPECT_EQ(DaysOf(admin, "line_days", a).substr(0, 10), "2026-03-10");
    EXPECT_EQ(DaysOf(admin, "key_days", a).substr(0, 10), "2026-03-10");
    std::unique_ptr<ClassOverview> ta = Teacher("ta");
    std::vector<OverviewLearner> learners;
    ASSERT_TRUE(ta->Learners("A", learners, error)) << error;
    ASSERT_FALSE(learners.empty());
    EXPECT_EQ(learners[0].linesLast7Days, 1);
    std::vector<ClassKeyCount> keys;
    ASSERT_TRUE(ta->Keys("A", 7, keys, error)) << error;
    EXPECT_EQ(Shown(keys), "h:1/1");

    // Another zone counts every day again; the lines stay counted once.
    ASSERT_TRUE(SetTimeZone(admin, "Pacific/Kiritimati", changed, error)) << error;  // UTC+14
    EXPECT_TRUE(changed);
    EXPECT_EQ(DaysOf(admin, "line_days", a).substr(0, 10), "2026-03-12");
    EXPECT_EQ(DaysOf(admin, "key_days", a).substr(0, 10), "2026-03-12");
    const PgResult total = admin.Exec(
        "SELECT sum(lines)::text || ' ' || (SELECT sum(typed) FROM orvanta.key_days)"
        " FROM orvanta.line_days");
    ASSERT_TRUE(total.ok) << total.error;
    EXPECT_EQ(total.rows[0][0], "3 3");
    EXPECT_FALSE(SetTimeZone(admin, "Mars/Olympus", changed, error));
    EXPECT_EQ(TimeZone(admin), "Pacific/Kiritimati");
}

// A server of the version before counted days in UTC: the upgrade takes the server's own zone
// and counts them again in it.
TEST(OverviewUpgrade, CountsTheDaysAgainInTheServersZone) {
    ClassServer server("upgrade_zone");
    NEED_SERVER(server);
    ASSERT_EQ(server.Exec("DROP SCHEMA orvanta CASCADE"), "");
    TempDir older;
    for (const char* file :
         {"001-classroom.sql", "002-lines.sql", "003-report.sql", "004-overview.sql"})
        std::filesystem::copy(std::string(OT_MIGRATIONS) + "/" + file, older.Path());
    const std::string samoa = "Pacific/Pago_Pago";
    // The session's zone stands for the server's own here: the tests' cluster keeps its own.
    PgConnection admin(server.Admin(), {{"options", "-c TimeZone=" + samoa}});
    int applied = 0;
    std::string error;
    ASSERT_TRUE(Migrate(admin, older.Path().string(), applied, error)) << error;
    ASSERT_EQ(SchemaVersion(admin), 4);
    ASSERT_TRUE(AddTeacher(admin, server.Login("t"), "pw", error)) << error;
    ASSERT_TRUE(AddClass(admin, "A", server.Login("t"), error)) << error;
    std::vector<RosterLearner> roster{{server.Login("a1"), "a1", {}}};
    ASSERT_TRUE(ImportLearners(admin, "A", roster, 14, error)) << error;
    const std::string ago = AgoOf(admin, "2026-03-10 23:30", samoa);
    ASSERT_EQ(
        Send(admin, {ago.c_str(), 1, 2, 10, 0, 6000, "100", {{"f", "f"}}}, server.Login("a1")), "");
    EXPECT_EQ(DaysOf(admin, "line_days", server.Login("a1")), "2026-03-11");

    ASSERT_TRUE(Migrate(admin, OT_MIGRATIONS, applied, error)) << error;
    EXPECT_GE(SchemaVersion(admin), 5);
    EXPECT_EQ(TimeZone(admin), samoa);
    EXPECT_EQ(DaysOf(admin, "line_days", server.Login("a1")), "2026-03-10");
    EXPECT_EQ(DaysOf(admin, "key_days", server.Login("a1")), "2026-03-10");
}

// A server that held lines before the summaries existed counts them when it is upgraded, to the
// same figures as the class report reads from the lines themselves.
TEST(OverviewUpgrade, CountsTheLinesOfTheVersionBefore) {
    ClassServer server("upgrade");
    NEED_SERVER(server);
    ASSERT_EQ(server.Exec("DROP SCHEMA orvanta CASCADE"), "");
    TempDir older;
    for (const char* file : {"001-classroom.sql", "002-lines.sql", "003-report.sql"})
        std::filesystem::copy(std::string(OT_MIGRATIONS) + "/" + file, older.Path());
    PgConnection admin(server.Admin());
    int applied = 0;
    std::string error;
    ASSERT_TRUE(Migrate(admin, older.Path().string(), applied, error)) << error;
    ASSERT_EQ(SchemaVersion(admin), 3);
    ASSERT_TRUE(AddTeacher(admin, server.Login("t"), "pw", error)) << error;
    ASSERT_TRUE(AddClass(admin, "A", server.Login("t"), error)) << error;
    std::vector<RosterLearner> roster{{server.Login("a1"), "a1", {}}};
    ASSERT_TRUE(ImportLearners(admin, "A", roster, 14, error)) << error;
    for (const Line& line : kA1) ASSERT_EQ(Send(admin, line, server.Login("a1")), "");

    ASSERT_TRUE(Migrate(admin, OT_MIGRATIONS, applied, error)) << error;
    EXPECT_GE(SchemaVersion(admin), 4);
    std::vector<ReportRow> report;
    ASSERT_TRUE(ClassReport(admin, "A", report, error)) << error;
    ClassOverview teacher(server.Conninfo(), server.Login("t"), "pw");
    std::vector<OverviewLearner> learners;
    ASSERT_TRUE(teacher.Learners("A", learners, error)) << error;
    ASSERT_EQ(learners.size(), 1u);
    const ReportRow& r = report[0];
    EXPECT_EQ(
        r.entry + " " + r.speed + " " + r.speedBefore + " " + r.errorRate + " " + r.minutesThisWeek,
        "9 150 50 0.0300 2");
    EXPECT_EQ(Shown(learners[0]),
              "a1 entry 9 speed 150/50 trend 100 errors 0.0300 minutes 2 lines 2 seen");
    std::vector<ClassKeyCount> keys;
    ASSERT_TRUE(teacher.Keys("A", 60, keys, error)) << error;
    EXPECT_EQ(Shown(keys), "a:2/3 d:1/2 s:1/2");
}

TEST(KeyOfName, ReadsTheNamesTheUploadsGive) {
    const struct {
        const char* name;
        std::optional<char16_t> key;
    } cases[] = {{"a", u'a'},
                 {"ä", u'ä'},
                 {"Backspace", u'\b'},
                 {"Enter", u'\r'},
                 {"Esc", char16_t(0x1B)},
                 {"U+D83D", char16_t(0xD83D)},
                 {"U+00zz", std::nullopt},
                 {"ab", std::nullopt},
                 {"", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(KeyOfName(c.name), c.key) << c.name;
}

}  // namespace
