/*
 * Carries out the administrator's work on a class database: it brings the schema up to date, adds
 * teachers, classes and learners, deletes learners and reports on a class. Most changes go through
 * SQL functions of the orvanta schema, so Migrate has to have run before them. Failures come back
 * as false with a text in `error`, and steps that belong together run between BEGIN and Finish. A
 * roster passes from ReadRoster through ImportLearners, which fills in the join codes, to
 * CodesCsv; a report passes from ClassReport to ReportCsv or ReportTable.
 */
#include "tools/orvanta-class/ClassAdmin.h"

#include <sys/random.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "history/HistoryCsv.h"
#include "platform/pg/PgConnection.h"

namespace {

// Ends a transaction: COMMIT when everything before held, else ROLLBACK; the first error wins.
bool Finish(PgConnection& db, bool ok, std::string& error) {
    // The outcome of a ROLLBACK is not looked at: `error` already says why the work failed, and
    // the caller gets false.
    const PgResult end = db.Exec(ok ? "COMMIT" : "ROLLBACK");
    if (ok && !end.ok) {
        error = end.error;
        return false;
    }
    return ok;
}

// Leaves `error` alone on success, so calls chained with && keep the message of the one that
// failed.
bool Run(PgConnection& db, const std::string& sql, const PgConnection::Params& params,
         std::string& error) {
    const PgResult r = db.Exec(sql, params);
    if (!r.ok) error = r.error;
    return r.ok;
}

struct Migration {
    int version = 0;
    std::filesystem::path file;
};

// Gives the files in order of version. An empty result means failure, with the reason in `error`.
std::vector<Migration> MigrationFiles(const std::string& folder, std::string& error) {
    std::vector<Migration> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // Takes names such as 001-start.sql; other files are passed over. The length test comes
        // first, so that the first four characters can be read.
        if (entry.path().extension() != ".sql" || name.size() < 5 ||
            !std::all_of(name.begin(), name.begin() + 3,
                         [](char c) { return c >= '0' && c <= '9'; }) ||
            name[3] != '-')
            continue;
        found.push_back({std::stoi(name.substr(0, 3)), entry.path()});
    }
    if (ec) error = "cannot read the migrations in " + folder + ": " + ec.message();
    std::sort(found.begin(), found.end(),
              [](const Migration& a, const Migration& b) { return a.version < b.version; });
    // After sorting, the file at index i must carry version i + 1. With 001 and 003, index 1 holds
    // 3 instead of 2; a number used twice fails the same way. Clearing the list also ends the
    // loop.
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i].version != static_cast<int>(i) + 1) {
            error = "the migrations in " + folder + " are not numbered 001, 002, ... without a gap";
            found.clear();
        }
    }
    if (found.empty() && error.empty()) error = "no migration files in " + folder;
    return found;
}

constexpr const char* kVersionTable =
    "CREATE TABLE IF NOT EXISTS orvanta.migrations (version integer PRIMARY KEY,"
    " file text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now())";

}  // namespace

// The highest version applied, or 0 when the table does not exist yet. A query that fails gives 0
// as well.
int SchemaVersion(PgConnection& db) {
    // Asked apart: a statement naming a table that does not exist fails as it is planned.
    const PgResult exists = db.Exec("SELECT to_regclass('orvanta.migrations') IS NOT NULL");
    if (!exists.ok || exists.rows.empty() || exists.rows[0][0] != std::optional<std::string>("t"))
        return 0;
    // max() over an empty table is null, which coalesce turns into 0.
    const PgResult r = db.Exec("SELECT coalesce(max(version), 0) FROM orvanta.migrations");
    return r.ok && !r.rows.empty() && r.rows[0][0] ? std::stoi(*r.rows[0][0]) : 0;
}

// Each file has a transaction of its own, so when one fails the ones before it stay applied and
// `applied` tells how many this call added. Running it again goes on from there.
bool Migrate(PgConnection& db, const std::string& folder, int& applied, std::string& error) {
    applied = 0;
    const std::vector<Migration> files = MigrationFiles(folder, error);
    if (files.empty()) return false;
    for (const Migration& m : files) {
        std::ifstream in(m.file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            error = "cannot read " + m.file.string();
            return false;
        }
        if (!Run(db, "BEGIN", {}, error)) return false;
        // Two administrators running init at once: the second waits, then finds it done.
        bool ok =
            Run(db, "SELECT pg_advisory_xact_lock(hashtext('orvanta.migrations'))", {}, error);
        // Read after the lock is held: a version read earlier could be out of date by the time a
        // waiting run goes on.
        const int current = ok ? SchemaVersion(db) : 0;
        if (ok && m.version <= current) {
            // Nothing was changed; the rollback ends the transaction and with it releases the
            // lock.
            Finish(db, false, error);
            continue;
        }
        if (ok) {
            // The script runs inside the transaction opened above. A COMMIT of its own would end
            // that early and let go of the lock before the version is recorded.
            const PgResult r = db.ExecScript(text.str());
            ok = r.ok;
            if (!ok) error = m.file.filename().string() + ": " + r.error;
        }
        // Comes after the script because nothing here creates the orvanta schema: it must exist by
        // the end of the first migration. The version is recorded in the same transaction, so
        // script and record hold or fail together.
        ok = ok && Run(db, kVersionTable, {}, error) &&
             Run(db, "INSERT INTO orvanta.migrations (version, file) VALUES ($1::integer, $2)",
                 {std::to_string(m.version), m.file.filename().string()}, error);
        if (!Finish(db, ok, error)) return false;
        ++applied;
    }
    return true;
}

// `changed` is set on success alone, from the boolean the SQL function returns, which arrives as
// the text "t" or "f".
bool SetTimeZone(PgConnection& db, const std::string& zone, bool& changed, std::string& error) {
    const PgResult r = db.Exec("SELECT orvanta.set_time_zone($1)", {zone});
    if (!r.ok) {
        error = r.error;
        return false;
    }
    changed = !r.rows.empty() && r.rows[0][0] == std::optional<std::string>("t");
    return true;
}

// Empty when the query fails, when there is no row and when the zone is null; the three are not
// told apart.
std::string TimeZone(PgConnection& db) {
    const PgResult r = db.Exec("SELECT time_zone FROM orvanta.settings");
    return r.ok && !r.rows.empty() ? r.rows[0][0].value_or("") : std::string();
}

bool AddTeacher(PgConnection& db, const std::string& login, const std::string& password,
                std::string& error) {
    // Made before the statement, so that the SQL call carries the verifier and not the password.
    const std::string verifier = db.Verifier(password);
    if (verifier.empty()) {
        error = "cannot make the password's verifier: " + db.Error();
        return false;
    }
    return Run(db, "SELECT orvanta.add_teacher($1, $2)", {login, verifier}, error);
}

bool AddClass(PgConnection& db, const std::string& name, const std::string& teacher,
              std::string& error) {
    return Run(db, "SELECT orvanta.add_class($1, $2)", {name, teacher}, error);
}

// Splits the text into rows of fields first and checks their shape afterwards. `quoted` means that
// commas and line breaks belong to the field; `inField` means that a field has begun even if it is
// still empty, which tells "a," with two fields from a blank line with none.
bool ReadRoster(const std::string& csv, std::vector<RosterLearner>& learners, std::string& error) {
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false, inField = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one: "a""b" in quotes gives a"b. The second
            // is skipped, or it would close the field.
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && field.empty()) {
            // A quote opens a quoted field only where the field is still empty; later in an
            // unquoted field it is an ordinary character.
            quoted = inField = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
            inField = true;
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one line end; taken as two it would add a blank row and shift the
            // row numbers in messages.
            if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') ++i;
            if (inField || !field.empty()) rows.back().push_back(field);
            field.clear();
            inField = false;
            rows.emplace_back();
        } else {
            field += c;
            inField = true;
        }
    }
    if (quoted) {
        error = "the roster ends inside a quoted field";
        return false;
    }
    // The last row may lack a line end.
    if (inField || !field.empty()) rows.back().push_back(field);
    learners.clear();
    int line = 0;
    for (const auto& row : rows) {
        // Counts rows, blank ones included. A line break inside quotes does not start a new row,
        // so the number can be lower than an editor's line number.
        ++line;
        if (row.empty()) continue;
        // The heading is optional and recognised in the first row alone.
        if (line == 1 && row.size() == 2 && row[0] == "login" && row[1] == "name") continue;
        if (row.size() != 2 || row[0].empty()) {
            error = "roster row " + std::to_string(line) + " is not \"login,name\"";
            return false;
        }
        learners.push_back({row[0], row[1], {}});
    }
    if (learners.empty()) {
        error = "the roster has no learner";
        return false;
    }
    return true;
}

// Sixteen random characters in groups of four with a dash between, 19 in all: a dash goes in when
// the length is 4, 9 or 14. That is about 74 bits of chance.
std::string NewJoinCode() {
    // No 0/O, 1/I/L, 5/S, 2/Z, 8/B: a code is read off paper and typed by children.
    static constexpr char kAlphabet[] = "ACDEFGHJKMNPQRTUVWXY34679";
    // Less the terminating NUL, 25 characters. As 256 % 25 is 6, the bytes 250 to 255 are drawn
    // again, and each character answers to ten of the remaining 250 values.
    constexpr std::size_t kSize = sizeof kAlphabet - 1;
    std::string code;
    while (code.size() < 19) {
        unsigned char byte = 0;
        if (getrandom(&byte, 1, 0) != 1) continue;
        // Bytes past the last whole multiple of the alphabet would favour its first letters.
        if (byte >= 256 - 256 % kSize) continue;
        if (code.size() % 5 == 4) code += '-';
        code += kAlphabet[byte % kSize];
    }
    return code;
}

// Adds the whole roster or nothing. The codes are written into `learners` for CodesCsv to hand
// out; `days` becomes the interval passed to the SQL function.
bool ImportLearners(PgConnection& db, const std::string& className,
                    std::vector<RosterLearner>& learners, int days, std::string& error) {
    if (!Run(db, "BEGIN", {}, error)) return false;
    bool ok = true;
    for (RosterLearner& learner : learners) {
        learner.code = NewJoinCode();
        ok = Run(
            db, "SELECT orvanta.add_learner($1, $2, $3, $4, make_interval(days => $5::integer))",
            {className, learner.login, learner.name, learner.code, std::to_string(days)}, error);
        if (!ok) {
            error = learner.login + ": " + error;
            break;
        }
    }
    // The rollback takes back the learners added before the failing one, so their codes would
    // belong to nobody.
    if (!ok)
        for (RosterLearner& learner : learners) learner.code.clear();
    return Finish(db, ok, error);
}

namespace {

// The history's CSV rules, its guard against spreadsheet formulas among them: a roster's names
// are outside input too.
std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (const std::string& f : fields) row += (row.empty() ? "" : ",") + CsvField(f);
    return row + "\r\n";
}

}  // namespace

// Follows ImportLearners: before it the codes are still empty.
std::string CodesCsv(const std::vector<RosterLearner>& learners) {
    std::string csv = CsvRow({"login", "name", "code"});
    for (const RosterLearner& l : learners) csv += CsvRow({l.login, l.name, l.code});
    return csv;
}

bool ClassReport(PgConnection& db, const std::string& className, std::vector<ReportRow>& rows,
                 std::string& error) {
    rows.clear();
    // The class is looked up first, so that an unknown name gets a message of its own.
    const PgResult known =
        db.Exec("SELECT count(*) FROM orvanta.classes WHERE name = $1", {className});
    if (!known.ok) {
        error = known.error;
        return false;
    }
    if (known.rows.empty() || known.rows[0][0] != std::optional<std::string>("1")) {
        error = "there is no class \"" + className + "\"";
        return false;
    }
    // The order of these columns is the order in which the fields of ReportRow are filled below;
    // change both together. The time is turned into UTC text by the server, whatever the session's
    // time zone.
    const PgResult r = db.Exec(
        "SELECT login, display_name, entry, speed_7_days, speed_7_days_before, error_rate,"
        " minutes_this_week,"
        " to_char(last_seen AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"')"
        " FROM orvanta.class_overview($1)",
        {className});
    if (!r.ok) {
        error = r.error;
        return false;
    }
    for (const auto& row : r.rows) {
        // A null becomes an empty text, as for a learner without a last_seen.
        const auto text = [&row](std::size_t i) { return row.at(i).value_or(""); };
        rows.push_back({text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7)});
    }
    return true;
}

std::string ReportCsv(const std::vector<ReportRow>& rows) {
    std::string csv = CsvRow({"login", "name", "entry", "speed_7_days", "speed_7_days_before",
                              "error_rate", "minutes_this_week", "last_seen_utc"});
    for (const ReportRow& r : rows)
        csv += CsvRow({r.login, r.name, r.entry, r.speed, r.speedBefore, r.errorRate,
                       r.minutesThisWeek, r.lastSeen});
    return csv;
}

// Fills a grid of texts first, heading included, because a column's width is known only after its
// last row. An empty last_seen reads "never" here but stays empty in the CSV.
std::string ReportTable(const std::vector<ReportRow>& rows) {
    std::vector<std::vector<std::string>> cells{
        {"login", "name", "entry", "speed", "before", "errors", "minutes", "last seen"}};
    for (const ReportRow& r : rows)
        cells.push_back({r.login, r.name, r.entry, r.speed, r.speedBefore, r.errorRate,
                         r.minutesThisWeek, r.lastSeen.empty() ? "never" : r.lastSeen});
    std::vector<std::size_t> widths(cells[0].size(), 0);
    // Widths in characters, not bytes: names are UTF-8.
    const auto length = [](const std::string& s) {
        // Counts the bytes that do not continue a UTF-8 character: "Zoë" has four bytes and counts
        // three.
        return static_cast<std::size_t>(
            std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
    };
    for (const auto& row : cells)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], length(row[i]));
    std::string table;
    for (const auto& row : cells) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            // Two spaces part the columns, and the last one is not padded. No width is below the
            // length of a cell in its column, so the unsigned subtraction cannot wrap.
            if (i + 1 < row.size()) line += std::string(widths[i] - length(row[i]) + 2, ' ');
        }
        table += line + '\n';
    }
    return table;
}

// An unknown login is no error: the call gives true with `existed` false.
bool DeleteLearner(PgConnection& db, const std::string& login, bool& existed, std::string& error) {
    const PgResult r = db.Exec("SELECT orvanta.delete_learner($1)", {login});
    if (!r.ok) {
        error = r.error;
        return false;
    }
    existed = !r.rows.empty() && r.rows[0][0] == std::optional<std::string>("t");
    return true;
}
