/*
 * Redeems a one-time class code for a learner's login and keeps that login's password in a libpq
 * password file. JoinClass drives it: it connects as the joining role, makes a password, sends its
 * verifier with the code, stores the password, then connects again as the learner to prove the
 * file works and to read the class name. StorePassword and ForgetLogin read the file, build its
 * new text in memory and hand that to ReplaceWhole.
 */
#include "platform/pg/ClassJoin.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/pg/PgConnection.h"

namespace {

constexpr const char* kJoinRole = "orvanta_join";

// 32 random bytes each choose one of 64 characters. 256 is a multiple of 64, so the remainder
// favours none of them: byte 200 gives index 8, 'I'. The alphabet has to stay at 64 characters,
// and as it has no ':' or '\', the password needs no escaping in the file.
std::string RandomPassword() {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    unsigned char bytes[32];
    std::size_t got = 0;
    // getrandom may give fewer bytes than asked for, or -1 when a signal interrupts it. Only what
    // arrived moves the position on, so no password is built from unfilled bytes.
    while (got < sizeof bytes) {
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n > 0) got += static_cast<std::size_t>(n);
    }
    std::string password;
    for (unsigned char b : bytes) password += kAlphabet[b % 64];
    return password;
}

// A field of a password file line: ':' and '\' are escaped with '\'.
std::string Escaped(const std::string& field) {
    std::string out;
    for (char c : field) {
        if (c == ':' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

std::string DefaultPasswordFile() {
    // A variable that is set but empty counts as not set, here and for HOME below.
    if (const char* file = std::getenv("PGPASSFILE"); file != nullptr && *file != '\0') return file;
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? std::string(home) + "/.pgpass" : std::string();
}

namespace {

// Writes `content` whole to a new file beside `file` that then replaces it, readable by its
// owner alone, so that a crash leaves either file.
bool ReplaceWhole(const std::string& file, const std::string& content, std::string& error) {
    // Beside the target, so that rename stays within one file system and swaps the files in one
    // step. A leftover of the same name is removed first, as O_EXCL would refuse it.
    const std::string temporary = file + ".new-" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    // A short write counts as a failure, and fsync comes before the rename so that the file's name
    // does not point at data not yet on disk.
    bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size()) &&
              ::fsync(fd) == 0;
    // close stands first in the condition, so that the descriptor is released even when the write
    // failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), file.c_str()) != 0) {
        // The message is built before the unlink, which may change errno.
        error = "cannot write " + file + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// The fields of a password file line, unescaped; fewer than five for a comment or a bad line.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        // A backslash takes the next character as it is, so "a\:b:5432" gives "a:b" and "5432".
        // One at the very end of the line stands for itself.
        if (line[i] == '\\' && i + 1 < line.size()) {
            fields.back() += line[++i];
        } else if (line[i] == ':') {
            fields.emplace_back();
        } else {
            fields.back() += line[i];
        }
    }
    return fields;
}

}  // namespace

bool StorePassword(const std::string& file, const std::string& host, const std::string& port,
                   const std::string& database, const std::string& login,
                   const std::string& password, std::string& error) {
    // Compared in its escaped form and ending with ':', so that the login "ann" does not also
    // match a line for "anna".
    const std::string key =
        Escaped(host) + ':' + Escaped(port) + ':' + Escaped(database) + ':' + Escaped(login) + ':';
    std::string kept;
    {
        std::ifstream in(file, std::ios::binary);
        for (std::string line; std::getline(in, line);)
            if (line.rfind(key, 0) != 0) kept += line + '\n';
    }
    kept += key + Escaped(password) + '\n';
    return ReplaceWhole(file, kept, error);
}

bool ForgetLogin(const std::string& file, const std::string& login, std::string& error) {
    std::string kept;
    bool found = false;
    {
        std::ifstream in(file, std::ios::binary);
        // Without a file there is no login to forget.
        if (!in) return true;
        for (std::string line; std::getline(in, line);) {
            const std::vector<std::string> fields = Fields(line);
            // The login is the fourth field, compared unescaped, whatever the host, port and
            // database. More than five fields are accepted, since an unescaped ':' in a password
            // splits it further.
            if (line.rfind('#', 0) != 0 && fields.size() >= 5 && fields[3] == login) {
                found = true;
                continue;
            }
            kept += line + '\n';
        }
    }
    // Without a match the file is left untouched, and that counts as success.
    return !found || ReplaceWhole(file, kept, error);
}

// The status keeps its default, Failed, on the returns that set only a detail. The code is
// redeemed before the password is stored, so a failure after that returns Failed with the login
// already filled in.
JoinOutcome JoinClass(const std::string& conninfo, const std::string& code,
                      const std::string& passwordFile) {
    JoinOutcome outcome;
    PgConnection join(conninfo, {{"user", kJoinRole}});
    if (!join.Ok()) {
        outcome.status = JoinOutcome::Status::NoServer;
        outcome.detail = join.Error();
        return outcome;
    }
    const std::string password = RandomPassword();
    const std::string verifier = join.Verifier(password);
    const PgResult r =
        join.Exec("SELECT status, login FROM orvanta.redeem_join_code($1, $2)", {code, verifier});
    if (!r.ok || r.rows.empty() || !r.rows[0][0]) {
        outcome.detail = r.ok ? "the server gave no answer" : r.error;
        return outcome;
    }
    const std::string& status = *r.rows[0][0];
    using S = JoinOutcome::Status;
    if (status != "joined") {
        // A status word not listed here counts as a wrong code.
        outcome.status = status == "used"      ? S::UsedCode
                         : status == "expired" ? S::ExpiredCode
                         : status == "refused" ? S::Refused
                                               : S::WrongCode;
        return outcome;
    }
    outcome.login = r.rows[0][1].value_or("");
    std::string error;
    // Host, port and database are asked of the open connection, since conninfo may leave them to
    // libpq's defaults while the file's line has to name them.
    if (!StorePassword(passwordFile, join.Host(), join.Port(), join.Database(), outcome.login,
                       password, error)) {
        outcome.detail = error;
        return outcome;
    }
    // The learner's own first connection proves the password file works before we say so.
    PgConnection learner(conninfo, {{"user", outcome.login}, {"passfile", passwordFile}});
    if (!learner.Ok()) {
        outcome.detail = learner.Error();
        return outcome;
    }
    // Asked over the learner's own connection, so that current_user is the new login and picks its
    // class.
    const PgResult cls = learner.Exec(
        "SELECT c.name FROM orvanta.classes c JOIN orvanta.learners l ON l.class_id = c.id"
        " WHERE l.login = current_user");
    if (!cls.ok || cls.rows.empty() || !cls.rows[0][0]) {
        outcome.detail =
            cls.ok ? "the server does not say which class the code was for" : cls.error;
        return outcome;
    }
    outcome.className = *cls.rows[0][0];
    outcome.status = S::Joined;
    outcome.conninfo = conninfo;
    return outcome;
}
