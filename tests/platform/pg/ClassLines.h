#pragma once

// Lines sent to the tests' class server as a learner's trainer sends them, and the classes and
// lines the overview's tests share.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/pg/ClassJoin.h"
#include "platform/pg/PgConnection.h"
#include "tests/platform/pg/ClassServer.h"
#include "tools/orvanta-class/ClassAdmin.h"

// One line as a learner's trainer sends it: `ago` before now, its keystrokes as pairs of the
// character expected and the one typed ("aa" right, "as" wrong).
struct Line {
    const char* ago;
    int entry;
    int mode;
    int chars, errors, timeMs;
    const char* speed;  // NULL for a line without a result screen
    std::vector<std::pair<std::string, std::string>> keys;
};

inline std::string Send(PgConnection& db, const Line& line, const std::string& learner = {}) {
    const PgResult added = db.Exec(
        "INSERT INTO orvanta.lines (learner, line_id, ended_at, layout, entry, title, mode, chars,"
        " errors, time_ms, line_speed, average_speed) VALUES (coalesce($1, current_user),"
        " gen_random_uuid(), now() - $2::interval, '1', $3::integer, 'Lesson', $4::integer,"
        " $5::integer, $6::integer, $7::integer, $8::integer, $8::integer) RETURNING line_id",
        {learner.empty() ? std::nullopt : std::optional(learner), line.ago,
         std::to_string(line.entry), std::to_string(line.mode), std::to_string(line.chars),
         std::to_string(line.errors), std::to_string(line.timeMs),
         line.speed ? std::optional<std::string>(line.speed) : std::nullopt});
    if (!added.ok) return added.error;
    std::string expected = "{", typed = "{", correct = "{";
    for (const auto& [e, t] : line.keys) {
        const char* comma = expected.size() > 1 ? "," : "";
        expected += comma + ("\"" + e + "\"");
        typed += comma + ("\"" + t + "\"");
        correct += comma + std::string(e == t ? "t" : "f");
    }
    const PgResult keys = db.Exec(
        "INSERT INTO orvanta.keystrokes (learner, line_id, seq, expected, typed, interval_ms,"
        " correct) SELECT coalesce($5, current_user), $1::uuid, k.seq, k.expected, k.typed, 150,"
        " k.correct FROM unnest($2::text[], $3::text[], $4::boolean[])"
        " WITH ORDINALITY AS k(expected, typed, correct, seq)",
        {added.rows[0][0], expected + "}", typed + "}", correct + "}",
         learner.empty() ? std::nullopt : std::optional(learner)});
    return keys.ok ? "" : keys.error;
}

// a1 typed a measured line an hour ago and one two hours ago, one ten days ago, and a
// sequential line of entry 9 forty days ago; a2 typed one line today; b1, of the other class, too.
inline const std::vector<Line> kA1 = {
    {"1 minute", 5, 2, 40, 2, 90000, "100", {{"a", "s"}, {"a", "a"}, {"s", "s"}, {"Tab", "x"}}},
    {"2 minutes", 6, 2, 60, 1, 30000, "200", {{"a", "q"}, {"d", "d"}}},
    {"10 days", 3, 2, 50, 5, 60000, "50", {{"d", "x"}}},
    {"40 days", 9, 1, 10, 0, 6000, nullptr, {{"s", "a"}}},
};
inline const Line kA2 = {"3 minutes", 1, 2, 20, 0, 12000, "120", {{"s", "s"}, {"s", "d"}}};
inline const Line kB1 = {"4 minutes", 2,     2,    20,
                         9,           12000, "90", {{"b", "x"}, {"b", "x"}, {"b", "x"}}};

inline std::string TeacherPassword(const std::string& teacher) {
    return "secret of " + teacher;
}

// Classes A (teacher ta: a1, a2) and B (teacher tb: b1), everyone joined; "" or what failed.
inline std::string MakeClasses(const ClassServer& server) {
    PgConnection admin(server.Admin());
    std::string error;
    for (const char* t : {"ta", "tb"})
        if (!AddTeacher(admin, server.Login(t), TeacherPassword(t), error)) return error;
    if (!AddClass(admin, "A", server.Login("ta"), error) ||
        !AddClass(admin, "B", server.Login("tb"), error))
        return error;
    for (const auto& [cls, names] :
         std::map<std::string, std::vector<std::string>>{{"A", {"a1", "a2"}}, {"B", {"b1"}}}) {
        std::vector<RosterLearner> roster;
        for (const std::string& n : names) roster.push_back({server.Login(n), n, {}});
        if (!ImportLearners(admin, cls, roster, 14, error)) return error;
        for (const RosterLearner& l : roster) {
            const JoinOutcome joined = JoinClass(server.Conninfo(), l.code, server.PasswordFile());
            if (joined.status != JoinOutcome::Status::Joined) return "no join: " + joined.detail;
        }
    }
    return "";
}

inline PgConnection LearnerDb(const ClassServer& server, const std::string& name) {
    return PgConnection(server.Conninfo(server.Login(name)), {{"passfile", server.PasswordFile()}});
}

// a1, a2 and b1 send the lines above; "" or what failed.
inline std::string TypeTheFixture(const ClassServer& server) {
    PgConnection a1 = LearnerDb(server, "a1"), a2 = LearnerDb(server, "a2"),
                 b1 = LearnerDb(server, "b1");
    for (const Line& line : kA1)
        if (std::string e = Send(a1, line); !e.empty()) return e;
    if (std::string e = Send(a2, kA2); !e.empty()) return e;
    return Send(b1, kB1);
}
