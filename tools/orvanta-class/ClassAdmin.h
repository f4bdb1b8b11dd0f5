#pragma once

#include <string>
#include <vector>

class PgConnection;

// The school administrator's side of the class server: the schema from its migration files,
// teachers, classes, learners and their join codes, the class report and deleting a learner.
// Each call is one transaction on a connection of a role that owns the schema (or a superuser);
// what a teacher or a learner may see is decided by the schema itself, not here.

// The migration files of `folder` ("NNN-name.sql"), applied in order, each once: the versions
// already applied are skipped, so a second run changes nothing. Sets `applied` to the number
// run now; false with `error` on the first that fails, which leaves the schema as it was
// before that file.
bool Migrate(PgConnection& db, const std::string& folder, int& applied, std::string& error);
// The newest version applied, 0 for a database without the schema.
int SchemaVersion(PgConnection& db);
// The school's time zone, in which the overview counts its days ("today", "this week"): a name
// of the server's zone database such as "Europe/Berlin". Setting another one counts the
// summaries again in it; `changed` says whether it was another.
bool SetTimeZone(PgConnection& db, const std::string& zone, bool& changed, std::string& error);
std::string TimeZone(PgConnection& db);

bool AddTeacher(PgConnection& db, const std::string& login, const std::string& password,
                std::string& error);
bool AddClass(PgConnection& db, const std::string& name, const std::string& teacher,
              std::string& error);

struct RosterLearner {
    std::string login, name;
    std::string code;  // the one-time join code made for the learner
};
// Reads "login,name" rows (a header row of those two words is skipped; RFC 4180 quoting).
bool ReadRoster(const std::string& csv, std::vector<RosterLearner>& learners, std::string& error);
// Adds every learner of the roster to the class, each with a new join code valid for `days`
// days, all or none.
bool ImportLearners(PgConnection& db, const std::string& className,
                    std::vector<RosterLearner>& learners, int days, std::string& error);
// "login,name,code" with a header row, for handing out.
std::string CodesCsv(const std::vector<RosterLearner>& learners);

// One learner of the class report, as text the way it is printed: empty where there is nothing
// to say yet (no line typed, no speed measured in that week).
struct ReportRow {
    std::string login, name, entry, speed, speedBefore, errorRate, minutesThisWeek, lastSeen;
};
// The report of a class the connection's role may see (its teacher's, or any for the owner);
// false with "there is no class" for any other. Its figures are the overview window's, counted
// in the school's days.
bool ClassReport(PgConnection& db, const std::string& className, std::vector<ReportRow>& rows,
                 std::string& error);
// The report as CSV with a header row, and as a table for a terminal.
std::string ReportCsv(const std::vector<ReportRow>& rows);
std::string ReportTable(const std::vector<ReportRow>& rows);

// Deleting a learner removes every row of theirs and their role; false when there is none.
bool DeleteLearner(PgConnection& db, const std::string& login, bool& existed, std::string& error);

// A new random join code: four groups of four letters and digits that cannot be mistaken for
// each other.
std::string NewJoinCode();
