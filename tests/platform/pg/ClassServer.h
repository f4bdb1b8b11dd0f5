#pragma once

#include <string>

#include "tests/support/TempDir.h"

// A database of its own on the tests' PostgreSQL cluster (the `pg` fixture of tests/CMakeLists),
// made for one test with the class schema migrated, and dropped after it with the roles the test
// made. The database and every role a test makes (named through Login()) carry a tag of the
// test's own, made from `tag` and the test's name, so tests running at once never meet.
class ClassServer {
public:
    explicit ClassServer(const std::string& tag);
    ~ClassServer();
    ClassServer(const ClassServer&) = delete;
    ClassServer& operator=(const ClassServer&) = delete;

    // "" when the database is ready, else why not.
    const std::string& Problem() const { return m_problem; }
    // How to reach the database; with a user, as that user.
    std::string Conninfo(const std::string& user = {}) const;
    std::string Admin() const { return Conninfo("postgres"); }
    std::string Login(const std::string& name) const { return m_tag + "_" + name; }
    // Runs `sql` as the administrator; "" or the error.
    std::string Exec(const std::string& sql) const;
    // A password file of this test's own (libpq takes the one named in the connection).
    std::string PasswordFile() const { return m_dir.File("pgpass"); }

private:
    std::string m_tag, m_socket, m_database, m_problem;
    TempDir m_dir;
};
