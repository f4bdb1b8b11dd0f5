#pragma once

#include <string>

// Joining a class with a one-time code, as the trainer's dialog and `orvanta-class join` do:
// the trainer connects as the server's joining role, chooses a new random password for the
// learner, sends only its SCRAM verifier with the code, and on success keeps the password in the
// user's libpq password file (readable by the user alone), from where every later connection
// takes it. The password is never shown, logged or put anywhere else.
struct JoinOutcome {
    enum class Status { Joined, WrongCode, UsedCode, ExpiredCode, Refused, NoServer, Failed };
    Status status = Status::Failed;
    std::string login;      // the learner's login, once joined
    std::string className;  // the class the code was for, once joined
    std::string conninfo;   // how to reach the server as that learner, without any password
    std::string detail;     // libpq's or the server's words, for NoServer and Failed
};

JoinOutcome JoinClass(const std::string& conninfo, const std::string& code,
                      const std::string& passwordFile);

// The password file libpq reads: $PGPASSFILE, else ~/.pgpass. Empty without a home.
std::string DefaultPasswordFile();

// Puts "host:port:database:login:password" into the password file, replacing a line for the
// same four, and leaves the file readable by its owner alone (libpq ignores it otherwise).
// Written whole to a new file beside it that then replaces it, so a crash leaves either file.
bool StorePassword(const std::string& file, const std::string& host, const std::string& port,
                   const std::string& database, const std::string& login,
                   const std::string& password, std::string& error);

// Takes every line for `login` out of the password file, as StorePassword writes it: the
// learner's password is forgotten when the trainer leaves the class. True when none is left.
bool ForgetLogin(const std::string& file, const std::string& login, std::string& error);
