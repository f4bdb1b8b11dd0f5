/*
 * Runs SQL on a PostgreSQL server through libpq, whose functions are looked up at run time and
 * called through one process-wide table of pointers. The constructor loads that table, merges the
 * timeout, conninfo and overrides into one keyword list and connects; when loading fails, the
 * connection stays null and the other members test for that before touching libpq. Statements hand
 * their raw result to Collect, which copies it into a PgResult and frees it, so callers hold no
 * libpq memory.
 */
#include "platform/pg/PgConnection.h"

#include <dlfcn.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <string_view>
#include <type_traits>

namespace {

// libpq is opened when the first connection is made, not when the program starts: a trainer
// that never joins a class maps none of it, nor the TLS and Kerberos libraries it brings
// (bench-startup, bench-memory).
struct LibPq {
    // Null means libpq is unusable, and then `error` says why. The pointers below may be called
    // only while this is set; their types come from libpq's own header, so calls through them are
    // checked like direct ones.
    void* library = nullptr;
    std::string error;
    decltype(&::PQclear) PQclear = nullptr;
    decltype(&::PQconnectdbParams) PQconnectdbParams = nullptr;
    decltype(&::PQconninfoFree) PQconninfoFree = nullptr;
    decltype(&::PQconninfoParse) PQconninfoParse = nullptr;
    decltype(&::PQdb) PQdb = nullptr;
    decltype(&::PQencryptPasswordConn) PQencryptPasswordConn = nullptr;
    decltype(&::PQerrorMessage) PQerrorMessage = nullptr;
    decltype(&::PQexec) PQexec = nullptr;
    decltype(&::PQexecParams) PQexecParams = nullptr;
    decltype(&::PQfinish) PQfinish = nullptr;
    decltype(&::PQfreemem) PQfreemem = nullptr;
    decltype(&::PQgetisnull) PQgetisnull = nullptr;
    decltype(&::PQgetlength) PQgetlength = nullptr;
    decltype(&::PQgetvalue) PQgetvalue = nullptr;
    decltype(&::PQhost) PQhost = nullptr;
    decltype(&::PQnfields) PQnfields = nullptr;
    decltype(&::PQntuples) PQntuples = nullptr;
    decltype(&::PQport) PQport = nullptr;
    decltype(&::PQresultErrorField) PQresultErrorField = nullptr;
    decltype(&::PQresultStatus) PQresultStatus = nullptr;
    decltype(&::PQsetNoticeProcessor) PQsetNoticeProcessor = nullptr;
    decltype(&::PQstatus) PQstatus = nullptr;
    decltype(&::PQuser) PQuser = nullptr;
};

// The static is initialised once, even when several threads arrive together, and a failed load is
// remembered too: later calls get the same error without another attempt.
const LibPq& Pq() {
    static const LibPq loaded = [] {
        LibPq lib;
        // RTLD_NOW makes unresolved symbols fail here rather than in the middle of a later call;
        // RTLD_LOCAL keeps libpq's symbols from satisfying lookups by other libraries loaded
        // later.
        lib.library = ::dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
        if (lib.library == nullptr) {
            const char* why = ::dlerror();
            lib.error = std::string("libpq cannot be loaded: ") + (why != nullptr ? why : "");
            return lib;
        }
        // Casts the untyped address from dlsym to the type of the field passed in, so a field and
        // its name string must agree: the compiler cannot notice a mismatched pair.
        const auto find = [&lib](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                ::dlsym(lib.library, name));
            return function != nullptr;
        };
        if (!(find(lib.PQclear, "PQclear") && find(lib.PQconnectdbParams, "PQconnectdbParams") &&
              find(lib.PQconninfoFree, "PQconninfoFree") &&
              find(lib.PQconninfoParse, "PQconninfoParse") && find(lib.PQdb, "PQdb") &&
              find(lib.PQencryptPasswordConn, "PQencryptPasswordConn") &&
              find(lib.PQerrorMessage, "PQerrorMessage") && find(lib.PQexec, "PQexec") &&
              find(lib.PQexecParams, "PQexecParams") && find(lib.PQfinish, "PQfinish") &&
              find(lib.PQfreemem, "PQfreemem") && find(lib.PQgetisnull, "PQgetisnull") &&
              find(lib.PQgetlength, "PQgetlength") && find(lib.PQgetvalue, "PQgetvalue") &&
              find(lib.PQhost, "PQhost") && find(lib.PQnfields, "PQnfields") &&
              find(lib.PQntuples, "PQntuples") && find(lib.PQport, "PQport") &&
              find(lib.PQresultErrorField, "PQresultErrorField") &&
              find(lib.PQresultStatus, "PQresultStatus") &&
              find(lib.PQsetNoticeProcessor, "PQsetNoticeProcessor") &&
              find(lib.PQstatus, "PQstatus") && find(lib.PQuser, "PQuser"))) {
            // Clearing the handle turns a partly filled table into a failed load, since Loaded()
            // looks at nothing else.
            lib.error = "libpq lacks a function this program needs";
            lib.library = nullptr;
        }
        return lib;
    }();
    return loaded;
}

bool Loaded() {
    return Pq().library != nullptr;
}

// Whether the connection's settings come partly from a service file: PGSERVICE, or the
// conninfo's service. A conninfo libpq cannot parse names none; connecting says what is wrong.
bool NamesService(const std::string& conninfo) {
    // An empty PGSERVICE counts as unset. This test comes first because the variable applies even
    // when the conninfo is empty.
    if (const char* service = std::getenv("PGSERVICE"); service != nullptr && *service != '\0')
        return true;
    if (conninfo.empty()) return false;
    char* error = nullptr;
    // On a parse failure the array is null and the loop below is skipped. The array and the error
    // text are both libpq's allocations, each released with its own function. The array ends at an
    // entry whose keyword is null.
    PQconninfoOption* options = Pq().PQconninfoParse(conninfo.c_str(), &error);
    if (error != nullptr) Pq().PQfreemem(error);
    bool named = false;
    for (PQconninfoOption* o = options; o != nullptr && o->keyword != nullptr; ++o)
        if (std::string_view(o->keyword) == "service" && o->val != nullptr && *o->val != '\0')
            named = true;
    if (options != nullptr) Pq().PQconninfoFree(options);
    return named;
}

// Accepts null, which libpq returns for an absent field, and gives an empty string for it.
std::string Trimmed(const char* message) {
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// Takes ownership of `result`, which may be null when libpq could not send the statement or ran
// out of memory; that is treated as a fatal error.
PgResult Collect(PGresult* result, pg_conn* conn) {
    PgResult out;
    const ExecStatusType status =
        result != nullptr ? Pq().PQresultStatus(result) : PGRES_FATAL_ERROR;
    out.ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!out.ok) {
        // The primary message is the server's sentence without severity or detail. Failures that
        // arise in the client, such as a lost connection, may lack that field, so the connection's
        // own message stands in.
        out.error = Trimmed(
            result != nullptr ? Pq().PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr);
        if (out.error.empty()) out.error = Trimmed(Pq().PQerrorMessage(conn));
        if (result != nullptr) {
            if (const char* state = Pq().PQresultErrorField(result, PG_DIAG_SQLSTATE))
                out.sqlState = state;
        }
    } else if (status == PGRES_TUPLES_OK) {
        const int rows = Pq().PQntuples(result), columns = Pq().PQnfields(result);
        out.rows.reserve(rows);
        for (int r = 0; r < rows; ++r) {
            auto& row = out.rows.emplace_back();
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                // PQgetvalue gives an empty string for NULL as well, so only this test keeps NULL
                // (no value) apart from an empty text.
                if (Pq().PQgetisnull(result, r, c)) {
                    row.emplace_back();
                } else {
                    row.emplace_back(
                        std::string(Pq().PQgetvalue(result, r, c),
                                    static_cast<std::size_t>(Pq().PQgetlength(result, r, c))));
                }
            }
        }
    }
    // The pointers read above belong to the result, so everything must be copied before this;
    // PQclear accepts null.
    Pq().PQclear(result);
    return out;
}

}  // namespace

PgConnection::PgConnection(const std::string& conninfo, const Settings& overrides) {
    // The conninfo is expanded as libpq expands a dbname that is a connection string; what comes
    // after it wins.
    std::vector<const char*> keywords, values;
    // Must precede NamesService, which calls through the table.
    if (!Loaded()) return;
    // Before the conninfo, so that a connect_timeout of its own wins; libpq reads the variable
    // only for a keyword given nowhere. A keyword given here would also beat the service file's,
    // so a named service keeps its own say.
    const std::string timeout = std::to_string(kPgConnectTimeoutSeconds);
    // For a repeated keyword libpq takes the last value. With "host=db connect_timeout=3" the list
    // is connect_timeout=10, then dbname=the conninfo, whose expansion sets 3, so 3 holds; with
    // "host=db" alone the 10 remains.
    if (const char* set = std::getenv("PGCONNECT_TIMEOUT");
        (set == nullptr || *set == '\0') && !NamesService(conninfo)) {
        keywords.push_back("connect_timeout");
        values.push_back(timeout.c_str());
    }
    if (!conninfo.empty()) {
        keywords.push_back("dbname");
        values.push_back(conninfo.c_str());
    }
    for (const auto& [keyword, value] : overrides) {
        keywords.push_back(keyword.c_str());
        values.push_back(value.c_str());
    }
    // libpq finds the end of the arrays by the null keyword, so both lists need one and must stay
    // the same length.
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    // The final 1 asks for dbname to be expanded as a connection string. A failed connection still
    // yields an object, which carries the error text and must be finished; null means only that
    // memory ran out.
    m_conn = Pq().PQconnectdbParams(keywords.data(), values.data(), 1);
    // The server's notices ("already exists, skipping") are not for the user's terminal.
    if (m_conn != nullptr)
        Pq().PQsetNoticeProcessor(
            m_conn, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() {
    if (m_conn != nullptr) Pq().PQfinish(m_conn);
}

bool PgConnection::Ok() const {
    return m_conn != nullptr && Pq().PQstatus(m_conn) == CONNECTION_OK;
}

std::string PgConnection::Error() const {
    if (!Loaded()) return Pq().error;
    return m_conn != nullptr ? Trimmed(Pq().PQerrorMessage(m_conn)) : "out of memory";
}

PgResult PgConnection::Exec(const std::string& sql, const Params& params) {
    if (m_conn == nullptr) return PgResult{false, Error(), {}, {}};
    std::vector<const char*> values;
    values.reserve(params.size());
    // A missing value becomes a null pointer, which libpq sends as SQL NULL, while an empty string
    // stays an empty string. The pointers borrow from `params`, which outlives the call.
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    // With no types given the server infers them; with no lengths or formats the values are text
    // ended by a zero byte. The last 0 asks for text results, which Collect relies on.
    return Collect(Pq().PQexecParams(m_conn, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                     values.data(), nullptr, nullptr, 0),
                   m_conn);
}

PgResult PgConnection::ExecScript(const std::string& sql) {
    if (m_conn == nullptr) return PgResult{false, Error(), {}, {}};
    // PQexec allows several statements, unlike PQexecParams. It stops at the first failure and
    // returns only the last result, so the rows are those of the last statement run. Without
    // transaction commands in the script, the statements share one transaction.
    return Collect(Pq().PQexec(m_conn, sql.c_str()), m_conn);
}

std::string PgConnection::Verifier(const std::string& password) const {
    if (m_conn == nullptr) return {};
    // The login takes no part in a SCRAM verifier; libpq asks for one all the same.
    char* made = Pq().PQencryptPasswordConn(m_conn, password.c_str(), "", "scram-sha-256");
    // Callers must treat an empty verifier as failure; the reason is then in Error().
    if (made == nullptr) return {};
    std::string verifier = made;
    Pq().PQfreemem(made);
    return verifier;
}

std::string PgConnection::Host() const {
    return m_conn != nullptr ? Trimmed(Pq().PQhost(m_conn)) : std::string();
}
std::string PgConnection::Port() const {
    return m_conn != nullptr ? Trimmed(Pq().PQport(m_conn)) : std::string();
}
std::string PgConnection::Database() const {
    return m_conn != nullptr ? Trimmed(Pq().PQdb(m_conn)) : std::string();
}
std::string PgConnection::User() const {
    return m_conn != nullptr ? Trimmed(Pq().PQuser(m_conn)) : std::string();
}
