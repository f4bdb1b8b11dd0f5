/*
 * Gives a test a migrated database on the PostgreSQL cluster behind OT_PG_SOCKET and removes it
 * again. The constructor derives one tag that the database and role names share, creates the
 * database as the superuser and migrates it. The first step to fail leaves its reason in
 * m_problem, so callers check Problem() before anything else. The destructor drops the database,
 * then the roles.
 */
#include "tests/platform/pg/ClassServer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/pg/PgConnection.h"
#include "tools/orvanta-class/ClassAdmin.h"

namespace {

std::string Socket() {
    const char* socket = std::getenv("OT_PG_SOCKET");
    return socket != nullptr ? socket : "";
}

// The tests of one fixture run at once in processes of their own: each needs a name of its own.
std::string TestTag(const std::string& tag) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string full =
        test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : tag;
    // FNV-1a over the full name, as eight hex digits: short, valid in an unquoted identifier, and
    // the same on every rerun.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : full) hash = (hash ^ c) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    return tag + "_" + hex;
}

}  // namespace

ClassServer::ClassServer(const std::string& tag)
    : m_tag(TestTag(tag)), m_socket(Socket()), m_database("ot_" + m_tag) {
    if (m_socket.empty()) {
        m_problem = "OT_PG_SOCKET is not set: the test runs only under ctest's pg fixture";
        return;
    }
    PgConnection server("host=" + m_socket + " dbname=postgres user=postgres");
    if (!server.Ok()) {
        m_problem = server.Error();
        return;
    }
    // An interrupted run may have left this database behind, and CREATE DATABASE would fail on it.
    server.Exec("DROP DATABASE IF EXISTS " + m_database + " WITH (FORCE)");
    if (const PgResult made = server.Exec("CREATE DATABASE " + m_database); !made.ok) {
        m_problem = made.error;
        return;
    }
    PgConnection db(Admin());
    int applied = 0;
    if (!Migrate(db, OT_MIGRATIONS, applied, m_problem) && m_problem.empty())
        m_problem = "the migration failed";
}

ClassServer::~ClassServer() {
    if (m_socket.empty()) return;
    PgConnection server("host=" + m_socket + " dbname=postgres user=postgres");
    server.Exec("DROP DATABASE IF EXISTS " + m_database + " WITH (FORCE)");
    // Roles belong to the cluster, and one still holding grants in a database cannot be dropped,
    // so the database goes first.
    const PgResult roles =
        server.Exec("SELECT rolname FROM pg_roles WHERE starts_with(rolname, $1)", {m_tag + "_"});
    for (const auto& row : roles.rows)
        server.Exec("DROP ROLE IF EXISTS \"" + row[0].value_or("") + "\"");
}

std::string ClassServer::Conninfo(const std::string& user) const {
    std::string conninfo = "host=" + m_socket + " dbname=" + m_database;
    if (!user.empty()) conninfo += " user=" + user;
    return conninfo;
}

std::string ClassServer::Exec(const std::string& sql) const {
    PgConnection db(Admin());
    if (!db.Ok()) return db.Error();
    const PgResult r = db.ExecScript(sql);
    return r.ok ? "" : r.error;
}
