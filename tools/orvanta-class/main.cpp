// orvanta-class: the class server's administration, and joining a class from a script.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/pg/ClassJoin.h"
#include "platform/pg/PgConnection.h"
#include "platform/sqlite/ClassQueue.h"
#include "tools/ToolMessages.h"
#include "tools/orvanta-class/ClassAdmin.h"

namespace {

constexpr const char* kUsage =
    "Usage: orvanta-class [--server CONNINFO] COMMAND ...\n"
    "\n"
    "Sets up and runs a school's class server (PostgreSQL 15 or later) for the touch-typing\n"
    "trainer: teachers, classes, learners and their one-time join codes. Every teacher and\n"
    "learner is a PostgreSQL login role of their own, and the server's row-level security\n"
    "decides what each may read and write. The administration commands connect as a role that\n"
    "may create roles (CREATEROLE) and owns the schema that init made.\n"
    "\n"
    "Commands:\n"
    "  init                creates the schema, or brings it up to date, from the migration\n"
    "                      files installed with the tool; run again, it changes nothing.\n"
    "                      With --time-zone ZONE it sets the school's time zone\n"
    "  teacher add LOGIN   adds a teacher's login; its password is read from standard input\n"
    "                      with --password-stdin, else made and printed once\n"
    "  class add NAME --teacher LOGIN\n"
    "                      adds a class taught by that teacher\n"
    "  learners import CLASS ROSTER\n"
    "                      adds the learners of the CSV file ROSTER (\"login,name\" rows) to\n"
    "                      the class and writes their one-time join codes as CSV\n"
    "                      (login,name,code) to standard output, or to a new file with\n"
    "                      --codes FILE, readable by its owner alone\n"
    "  join --code CODE    run as the learner's desktop user: joins the class with the code,\n"
    "                      as the trainer's dialog does, and keeps the learner's new password\n"
    "                      in the libpq password file ($PGPASSFILE or ~/.pgpass), and the\n"
    "                      class in the trainer's class file, from where the trainer sends\n"
    "                      every line typed\n"
    "  report CLASS        one row per learner, as the teacher's overview shows it: the\n"
    "                      highest course entry typed, the average speed of the last 7 days\n"
    "                      (today and the 6 days before) and of the 7 before, the error rate\n"
    "                      of the last 7 days, the minutes typed this week and when they last\n"
    "                      typed; as CSV into a new file with --csv FILE. A teacher's login\n"
    "                      sees only their own classes\n"
    "  learner delete LOGIN\n"
    "                      removes a learner with every row of theirs, and their login\n"
    "\n"
    "Options:\n"
    "  --server CONNINFO   the server as libpq takes it (\"host=... dbname=...\" or a\n"
    "                      postgresql:// address); without it, libpq's PG* variables, service\n"
    "                      file and defaults. Use sslmode=verify-full across a network. A\n"
    "                      server that does not answer is given up after 10 seconds, unless\n"
    "                      connect_timeout or PGCONNECT_TIMEOUT says otherwise\n"
    "  --days N            with learners import: how long the codes work (14 by default)\n"
    "  --migrations DIR    with init: the migration files to use instead of the installed ones\n"
    "  --time-zone ZONE    with init: the school's time zone, a name such as Europe/Berlin\n"
    "                      (see pg_timezone_names), in which the report and the teacher's\n"
    "                      overview count their days: today, the last 7 days, this week\n"
    "                      (from Monday) and the heat map's days. The first init takes the\n"
    "                      server's own TimeZone; setting another counts the figures again\n"
    "  -h, --help          print this help and exit\n"
    "  --version           print the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 on an error, 2 on a wrong command line.\n"
    "\n"
    "Files:\n"
    "  ~/.pgpass           the password file libpq reads ($PGPASSFILE instead, when set),\n"
    "                      where join keeps the learner's password\n"
    "  ~/.local/share/orvanta-tavrin/class.sqlite3\n"
    "                      the class joined and the lines waiting to be sent, in\n"
    "                      $XDG_DATA_HOME instead when it is set\n"
    "  share/orvanta-tavrin/migrations/\n"
    "                      the schema's migration files, beside the tool's bin/ folder\n"
    "\n"
    "Examples:\n"
    "  $ orvanta-class --server 'host=db.school.example dbname=typing sslmode=verify-full' init\n"
    "  $ orvanta-class init --time-zone America/Anchorage\n"
    "  $ orvanta-class teacher add kovacs\n"
    "  $ orvanta-class class add 7b --teacher kovacs\n"
    "  $ orvanta-class learners import 7b roster.csv --codes codes-7b.csv\n"
    "  $ orvanta-class --server 'host=db.school.example dbname=typing user=kovacs' report 7b\n"
    "  $ orvanta-class --server 'host=db.school.example dbname=typing' join --code AB3D-...\n";

constexpr ToolMessages kTool("orvanta-class", kUsage);

std::string InstalledMigrations() {
    return (ProgramFolder().parent_path().parent_path() / "share/orvanta-tavrin/migrations")
        .string();
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    text = s.str();
    return bool(in);
}

// The codes are secrets until handed out: a new file, the owner's alone.
bool WriteNewPrivateFile(const std::string& path, const std::string& text, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot make " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (::close(fd) != 0 || !ok) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

struct CommandLine {
    std::vector<std::string> words;  // the command and its operands
    std::string server, teacher, codes, migrations, code, csv, timeZone;
    int days = 14;
    bool passwordStdin = false;
};

// Options may come anywhere; every one that takes a value takes the next word.
int Parse(const std::vector<std::string>& args, CommandLine& cl) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string* value = a == "--server"       ? &cl.server
                             : a == "--teacher"    ? &cl.teacher
                             : a == "--codes"      ? &cl.codes
                             : a == "--migrations" ? &cl.migrations
                             : a == "--code"       ? &cl.code
                             : a == "--csv"        ? &cl.csv
                             : a == "--time-zone"  ? &cl.timeZone
                                                   : nullptr;
        if (value != nullptr || a == "--days") {
            if (i + 1 >= args.size()) return kTool.Usage(a + " needs a value");
            const std::string& v = args[++i];
            if (value != nullptr) {
                *value = v;
            } else {
                try {
                    cl.days = std::stoi(v);
                } catch (...) {
                    cl.days = 0;
                }
                if (cl.days < 1 || cl.days > 365) return kTool.Usage("--days takes 1 to 365");
            }
        } else if (a == "--password-stdin") {
            cl.passwordStdin = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return kTool.Usage("unknown option " + a);
        } else {
            cl.words.push_back(a);
        }
    }
    return 0;
}

int Join(const CommandLine& cl) {
    if (cl.code.empty()) return kTool.Usage("join needs --code CODE");
    const std::string passwordFile = DefaultPasswordFile();
    if (passwordFile.empty()) return kTool.Fail("there is no home folder for the password file");
    const JoinOutcome outcome = JoinClass(cl.server, cl.code, passwordFile);
    using S = JoinOutcome::Status;
    switch (outcome.status) {
        case S::Joined: {
            const std::string classFile = DefaultClassQueuePath();
            StoreProblem problem;
            const std::unique_ptr<ClassQueue> queue =
                classFile.empty() ? nullptr : ClassQueue::Open(classFile, problem);
            if (!queue) return kTool.Fail(ProblemText(problem));
            if (!queue->Join({outcome.conninfo, outcome.login, outcome.className, passwordFile},
                             SteadyClock().UtcMs()))
                return kTool.Fail("cannot keep the class in " + classFile + ": " +
                                  queue->LastError());
            std::cout << "Joined class " << outcome.className << " as " << outcome.login
                      << "; the password is kept in " << passwordFile << ".\n";
            return 0;
        }
        case S::WrongCode:
            return kTool.Fail("that join code is not known");
        case S::UsedCode:
            return kTool.Fail("that join code has been used already");
        case S::ExpiredCode:
            return kTool.Fail("that join code has expired; ask for a new one");
        case S::Refused:
            return kTool.Fail("too many wrong codes from here; try again in 15 minutes");
        case S::NoServer:
            return kTool.Fail("cannot reach the class server: " + outcome.detail);
        case S::Failed:
            break;
    }
    return kTool.Fail("joining failed: " + outcome.detail);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (int status = 0; kTool.AnswersHelpOrVersion(args, OT_VERSION, status)) return status;
    CommandLine cl;
    if (const int status = Parse(args, cl); status != 0) return status;
    const auto& w = cl.words;
    if (w.empty()) return kTool.Usage("a command is needed");
    const auto is = [&w](std::initializer_list<const char*> words) {
        if (w.size() < words.size()) return false;
        std::size_t i = 0;
        for (const char* word : words)
            if (w[i++] != word) return false;
        return true;
    };
    if (is({"join"})) return w.size() == 1 ? Join(cl) : kTool.Usage("join takes no operand");

    PgConnection db(cl.server);
    if (!db.Ok()) return kTool.Fail("cannot reach the class server: " + db.Error());
    std::string error;
    if (is({"init"})) {
        if (w.size() != 1) return kTool.Usage("init takes no operand");
        int applied = 0;
        const std::string folder = cl.migrations.empty() ? InstalledMigrations() : cl.migrations;
        if (!Migrate(db, folder, applied, error)) return kTool.Fail(error);
        std::cout << (applied == 0 ? "The schema is up to date"
                                   : "The schema is brought up to date")
                  << " (version " << SchemaVersion(db) << ").\n";
        if (cl.timeZone.empty()) return 0;
        bool changed = false;
        if (!SetTimeZone(db, cl.timeZone, changed, error)) return kTool.Fail(error);
        std::cout << "Days are counted in " << cl.timeZone
                  << (changed ? "; the figures are counted again.\n" : ".\n");
        return 0;
    }
    if (is({"teacher", "add"})) {
        if (w.size() != 3) return kTool.Usage("teacher add takes one LOGIN");
        std::string password;
        const bool made = !cl.passwordStdin;
        if (cl.passwordStdin) {
            std::getline(std::cin, password);
            if (password.empty()) return kTool.Fail("no password on standard input");
        } else {
            password = NewJoinCode() + '-' + NewJoinCode();
        }
        if (!AddTeacher(db, w[2], password, error)) return kTool.Fail(error);
        if (made) std::cout << "Password of " << w[2] << " (shown this once): " << password << '\n';
        return 0;
    }
    if (is({"class", "add"})) {
        if (w.size() != 3) return kTool.Usage("class add takes one NAME");
        if (cl.teacher.empty()) return kTool.Usage("class add needs --teacher LOGIN");
        return AddClass(db, w[2], cl.teacher, error) ? 0 : kTool.Fail(error);
    }
    if (is({"learners", "import"})) {
        if (w.size() != 4) return kTool.Usage("learners import takes CLASS and ROSTER");
        std::string csv;
        if (!ReadFile(w[3], csv)) return kTool.Fail("cannot read " + w[3]);
        std::vector<RosterLearner> learners;
        if (!ReadRoster(csv, learners, error)) return kTool.Fail(w[3] + ": " + error);
        if (!cl.codes.empty() && std::filesystem::exists(cl.codes))
            return kTool.Fail(cl.codes + " exists already; name a new file");
        if (!ImportLearners(db, w[2], learners, cl.days, error)) return kTool.Fail(error);
        const std::string codes = CodesCsv(learners);
        if (cl.codes.empty()) {
            std::cout << codes;
        } else if (!WriteNewPrivateFile(cl.codes, codes, error)) {
            return kTool.Fail(error);
        }
        return 0;
    }
    if (is({"report"})) {
        if (w.size() != 2) return kTool.Usage("report takes one CLASS");
        std::vector<ReportRow> rows;
        if (!ClassReport(db, w[1], rows, error)) return kTool.Fail(error);
        if (cl.csv.empty()) {
            std::cout << ReportTable(rows);
        } else if (!WriteNewPrivateFile(cl.csv, ReportCsv(rows), error)) {
            return kTool.Fail(error);
        }
        return 0;
    }
    if (is({"learner", "delete"})) {
        if (w.size() != 3) return kTool.Usage("learner delete takes one LOGIN");
        bool existed = false;
        if (!DeleteLearner(db, w[2], existed, error)) return kTool.Fail(error);
        return existed ? 0 : kTool.Fail("there is no learner " + w[2]);
    }
    return kTool.Usage("unknown command " + w[0]);
}
