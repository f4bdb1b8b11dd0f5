// bench-class-overview [RUNS]: the teacher's overview of a class of 30 on a PostgreSQL cluster of
// its own (tests/support/pg-cluster) that holds a school year for a school of 2,000 learners in
// 70 classes: 180 school days of 40 lines each. The class's own 30 learners have every line of
// the year on the server, and the keystrokes of the last 30 days, all added through the
// server's triggers as uploads add them; for the other 1,970 learners only the summaries the
// triggers would have made are generated (40 characters a day each), as the overview reads
// nothing else of them. Prints, over RUNS runs (default 20), the median and the slowest of: the
// sign-in; the overview's reading alone; the same figures read from the raw rows instead, for
// comparison; the window opened on the class and painted (its reading included); a learner's
// window opened and painted. The school keeps its days in a time zone far from UTC.
#include <QApplication>
#include <QPixmap>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pg/ClassOverview.h"
#include "platform/pg/PgConnection.h"
#include "shell/ClassOverviewWindow.h"
#include "shell/StatisticsData.h"
#include "tests/support/ChildProcess.h"
#include "tools/orvanta-class/ClassAdmin.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

bool Cluster(const std::string& mode, const std::string& socket) {
    ChildProcess run({OT_PG_CLUSTER, mode, socket}, {"PATH=" + EnvironmentValue("PATH")});
    return run.Wait(120s) == 0;
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %8.1f ms, slowest %8.1f ms\n", what, ms[ms.size() / 2], ms.back());
}

// The school's time zone, far from UTC; the days below are counted in it ('UTC' stands for it).
const std::string kZone = "Pacific/Auckland";

// The school, generated on the server. The class "c0" of teacher "t0" is the one measured.
const char* const kSchool[] = {
    "INSERT INTO orvanta.teachers SELECT 't' || c FROM generate_series(1, 69) c",
    "INSERT INTO orvanta.classes (name, teacher) SELECT 'c' || c, 't' || c"
    " FROM generate_series(1, 69) c",
    "INSERT INTO orvanta.learners (login, class_id, display_name, joined_at)"
    " SELECT 'l' || i, (SELECT id FROM orvanta.classes WHERE name = 'c' ||"
    "  CASE WHEN i < 30 THEN 0 ELSE 1 + (i - 30) % 69 END), 'Learner ' || i, now()"
    " FROM generate_series(0, 1999) i",
    "CREATE TABLE school_days AS SELECT day FROM (SELECT (now() AT TIME ZONE 'UTC')::date - d"
    " AS day FROM generate_series(0, 400) d) x WHERE extract(isodow FROM day) < 6"
    " ORDER BY day DESC LIMIT 180",
    // The other classes: the summaries alone.
    "INSERT INTO orvanta.line_days SELECT l.login, d.day, 40, 1800, 40 + (random() * 60)::int,"
    " 400000, 40, 40 * (80 + (hashtext(l.login) & 255)), (hashtext(l.login) & 31),"
    " (d.day + time '14:30') AT TIME ZONE 'UTC'"
    " FROM orvanta.learners l CROSS JOIN school_days d WHERE l.login NOT IN"
    " (SELECT login FROM orvanta.learners JOIN orvanta.classes c ON c.id = class_id"
    "  WHERE c.name = 'c0')",
    "INSERT INTO orvanta.key_days SELECT l.login, d.day,"
    " substr('abcdefghijklmnopqrstuvwxyz,.;-0123456789', k, 1), 45, (random() * 3)::int"
    " FROM orvanta.learners l CROSS JOIN school_days d CROSS JOIN generate_series(1, 40) k"
    " WHERE l.login NOT IN (SELECT login FROM orvanta.learners JOIN orvanta.classes c"
    "  ON c.id = class_id WHERE c.name = 'c0')",
    // The class measured: every line of the year, the keystrokes of the last 30 days, through
    // the triggers; the older days' key summaries generated.
    "INSERT INTO orvanta.lines (learner, line_id, ended_at, layout, entry, title, mode, chars,"
    " errors, time_ms, line_speed, average_speed)"
    " SELECT l.login, gen_random_uuid(),"
    "  (d.day + time '10:00' + n * interval '40 seconds') AT TIME ZONE 'UTC', '1',"
    "  (n + (hashtext(l.login) & 15)) % 40, 'Lesson', 2, 45, (random() * 3)::int, 10000,"
    "  100 + (random() * 150)::int, 150"
    " FROM orvanta.learners l JOIN orvanta.classes c ON c.id = l.class_id AND c.name = 'c0'"
    " CROSS JOIN school_days d CROSS JOIN generate_series(1, 40) n",
    "INSERT INTO orvanta.keystrokes (learner, line_id, seq, expected, typed, interval_ms, correct)"
    " SELECT x.learner, x.line_id, s, e, CASE WHEN ok THEN e ELSE 'x' END, 200, ok"
    " FROM orvanta.lines x CROSS JOIN generate_series(1, 45) s"
    " CROSS JOIN LATERAL (SELECT substr('abcdefghijklmnopqrstuvwxyz,.;-0123456789',"
    "  1 + (s * 7 + (hashtext(x.line_id::text) & 63)) % 40, 1) AS e, random() > 0.04 AS ok) k"
    " WHERE x.ended_at > now() - interval '30 days'",
    "INSERT INTO orvanta.key_days SELECT l.login, d.day,"
    " substr('abcdefghijklmnopqrstuvwxyz,.;-0123456789', k, 1), 45, (random() * 3)::int"
    " FROM orvanta.learners l JOIN orvanta.classes c ON c.id = l.class_id AND c.name = 'c0'"
    " CROSS JOIN school_days d CROSS JOIN generate_series(1, 40) k"
    " WHERE d.day <= ((now() - interval '30 days') AT TIME ZONE 'UTC')::date"
    " ON CONFLICT DO NOTHING",
    "DROP TABLE school_days",
    "VACUUM ANALYZE",
};

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::string socket = "/tmp/ot-pg-overview-" + std::to_string(::getpid());
    if (!Cluster("start", socket)) {
        std::fprintf(stderr, "bench-class-overview: the cluster did not start\n");
        return 1;
    }
    const std::string server = "host=" + socket + " dbname=school";
    const auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "bench-class-overview: %s\n", why.c_str());
        Cluster("stop", socket);
        return 1;
    };
    {
        PgConnection postgres("host=" + socket + " dbname=postgres user=postgres");
        postgres.Exec("CREATE DATABASE school");
        PgConnection admin(server + " user=postgres");
        int applied = 0;
        std::string error;
        if (!Migrate(admin, OT_MIGRATIONS, applied, error)) return fail(error);
        if (!AddTeacher(admin, "t0", "secret-t0", error) || !AddClass(admin, "c0", "t0", error))
            return fail(error);
        bool changed = false;
        if (!SetTimeZone(admin, kZone, changed, error)) return fail(error);
        const Clock::time_point start = Clock::now();
        for (const char* statement : kSchool) {
            std::string sql = statement;
            const std::string zone = "'" + kZone + "'";
            for (std::size_t at = sql.find("'UTC'"); at != std::string::npos;
                 at = sql.find("'UTC'", at + zone.size()))
                sql.replace(at, 5, zone);
            if (const PgResult r = admin.Exec(sql); !r.ok) return fail(r.error + " in " + sql);
        }
        std::fprintf(stderr, "the school generated in %.0f s:", Ms(Clock::now() - start) / 1000);
        for (const char* table : {"lines", "keystrokes", "line_days", "key_days"}) {
            const PgResult n = admin.Exec(std::string("SELECT count(*) FROM orvanta.") + table);
            std::fprintf(stderr, " %s %s", table, n.ok ? n.rows[0][0]->c_str() : "?");
        }
        std::fprintf(stderr, "\n");
    }

    const KeyRows keys = ReadLayoutKeys(OT_PROGRAM_DIR, u"1");
    if (keys.empty()) return fail("no Keys.txt beside the program");
    std::vector<double> signIn, read, raw, window, learner;
    for (int run = 0; run < runs; ++run) {
        Clock::time_point t = Clock::now();
        auto reader = std::make_unique<ClassOverview>(server, "t0", "secret-t0");
        if (!reader->Ok()) return fail(reader->Error());
        signIn.push_back(Ms(Clock::now() - t));

        std::vector<OverviewLearner> learners;
        std::vector<ClassKeyCount> counts;
        std::string error;
        t = Clock::now();
        if (!reader->Learners("c0", learners, error) ||
            !reader->Keys("c0", kOverviewDays, counts, error))
            return fail(error);
        read.push_back(Ms(Clock::now() - t));
        if (learners.size() != 30) return fail("the class has " + std::to_string(learners.size()));

        // For comparison, the same figures from the rows themselves: the report's function over
        // the lines, and the class's keystrokes of the period.
        {
            PgConnection db(server, {{"user", "t0"}, {"password", "secret-t0"}});
            t = Clock::now();
            const PgResult report = db.Exec("SELECT * FROM orvanta.class_report('c0')");
            const PgResult typed = db.Exec(
                "SELECT k.expected, count(*), count(*) FILTER (WHERE NOT k.correct)"
                " FROM orvanta.keystrokes k JOIN orvanta.lines l"
                "  ON l.learner = k.learner AND l.line_id = k.line_id"
                " WHERE l.ended_at > now() - interval '30 days' AND k.learner IN"
                "  (SELECT login FROM orvanta.learners JOIN orvanta.classes c ON c.id = class_id"
                "   WHERE c.name = 'c0') GROUP BY k.expected");
            raw.push_back(Ms(Clock::now() - t));
            if (!report.ok || !typed.ok) return fail(report.error + typed.error);
        }

        t = Clock::now();
        ClassOverviewWindow shown(std::move(reader), keys, nullptr);
        shown.show();
        const QPixmap painted = shown.grab();
        window.push_back(Ms(Clock::now() - t));
        if (painted.isNull() || shown.Table().topLevelItemCount() != 30)
            return fail("the window shows " + std::to_string(shown.Table().topLevelItemCount()));

        t = Clock::now();
        ClassLearnerWindow* one = shown.OpenLearner(run % 30);
        if (one == nullptr) return fail(shown.NoticeText().toStdString());
        one->show();
        const QPixmap drawn = one->grab();
        learner.push_back(Ms(Clock::now() - t));
        delete one;
    }
    Report("sign-in (SCRAM)", signIn);
    Report("the overview's reading", read);
    Report("the same from the raw rows (for comparison)", raw);
    Report("the overview window read and painted", window);
    Report("a learner's window read and painted", learner);
    Cluster("stop", socket);
    return 0;
}
