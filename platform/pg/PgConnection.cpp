#include "platform/pg/PgConnection.h"

#include <libpq-fe.h>

namespace {

std::string Trimmed(const char* message) {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

PgResult Collect(PGresult* result, pg_conn* conn) {
    PgResult out;
    const ExecStatusType status = result != nullptr ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    out.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!out.ok) {
        out.error = Trimmed(result != nullptr ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)
                                              : nullptr);
        if (out.error.empty()) out.error = Trimmed(PQerrorMessage(conn));
        if (result != nullptr) {
            if (const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE))
                out.sqlState = state;
        }
    } else if (status == PGRES_TUPLES_OK) {
        const int rows = PQntuples(result), columns = PQnfields(result);
        out.rows.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            auto& row = out.rows.emplace_back();
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result, r, c)) {
                    row.emplace_back();
                } else {
                    row.emplace_back(
                        std::string(PQgetvalue(result, r, c),
                                    static_cast<std::size_t>(PQgetlength(result, r, c))));
                }
            }
        }
    }
    PQclear(result);
    return out;
}

}  // namespace

PgConnection::PgConnection(const std::string& conninfo, const Settings& overrides) {
    // The conninfo is expanded as libpq expands a dbname that is a connection string; what comes
    // after it wins.
    std::vector<const char*> keywords, values;
    if (!conninfo.empty()) {
        keywords.push_back("dbname");
        values.push_back(conninfo.c_str());
    }
    for (const auto& [keyword, value] : overrides) {
        keywords.push_back(keyword.c_str());
        values.push_back(value.c_str());
    }
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    m_conn = PQconnectdbParams(keywords.data(), values.data(), 1);
    // The server's notices ("already exists, skipping") are not for the user's terminal.
    if (m_conn != nullptr)
        PQsetNoticeProcessor(
            m_conn, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() {
    PQfinish(m_conn);
}

bool PgConnection::Ok() const {
    return m_conn != nullptr && PQstatus(m_conn) == CONNECTION_OK;
}

std::string PgConnection::Error() const {
    return m_conn != nullptr ? Trimmed(PQerrorMessage(m_conn)) : "out of memory";
}

PgResult PgConnection::Exec(const std::string& sql, const Params& params) {
    std::vector<const char*> values;
    values.reserve(params.size());
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    return Collect(PQexecParams(m_conn, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                values.data(), nullptr, nullptr, 0),
                   m_conn);
}

PgResult PgConnection::ExecScript(const std::string& sql) {
    return Collect(PQexec(m_conn, sql.c_str()), m_conn);
}

std::string PgConnection::Verifier(const std::string& password) const {
    // The login takes no part in a SCRAM verifier; libpq asks for one all the same.
    char* made = PQencryptPasswordConn(m_conn, password.c_str(), "", "scram-sha-256");
    if (made == nullptr) return {};
    std::string verifier = made;
    PQfreemem(made);
    return verifier;
}

std::string PgConnection::Host() const {
    return Trimmed(PQhost(m_conn));
}
std::string PgConnection::Port() const {
    return Trimmed(PQport(m_conn));
}
std::string PgConnection::Database() const {
    return Trimmed(PQdb(m_conn));
}
std::string PgConnection::User() const {
    return Trimmed(PQuser(m_conn));
}
