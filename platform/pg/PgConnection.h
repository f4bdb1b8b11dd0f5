#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct pg_conn;

// How long a connection may take to be made, in seconds, unless the conninfo, a named service or
// PGCONNECT_TIMEOUT says otherwise: libpq alone waits for a server whose packets are dropped as
// long as the system's TCP retries, minutes on end.
inline constexpr int kPgConnectTimeoutSeconds = 10;

// What a statement gave: its rows as text (NULL as no value), or why it failed, with the
// server's SQLSTATE where there is one.
struct PgResult {
    bool ok = false;
    std::string error;
    std::string sqlState;
    std::vector<std::vector<std::optional<std::string>>> rows;
};

// One connection to the class server through libpq. Connections are described as libpq does
// everywhere (a conninfo string or URI, the PG* variables, a service file, a password file),
// and every statement that carries data takes it as bound parameters: no value is ever put into
// the text of a statement. It does not reconnect by itself and is used from one thread.
class PgConnection {
public:
    using Params = std::vector<std::optional<std::string>>;

    // libpq's connection keywords and their values, for example {"user", "anna"}.
    using Settings = std::vector<std::pair<std::string, std::string>>;

    // Connects with `conninfo` (empty: libpq's defaults); each of `overrides` replaces what the
    // conninfo says of it. Gives up after kPgConnectTimeoutSeconds unless the conninfo or
    // PGCONNECT_TIMEOUT sets a connect_timeout of its own, or a service is named (its file
    // decides). Check Ok() and Error().
    explicit PgConnection(const std::string& conninfo, const Settings& overrides = {});
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    bool Ok() const;
    // libpq's last message for this connection, without its trailing newline.
    std::string Error() const;

    PgResult Exec(const std::string& sql, const Params& params = {});
    // A script of several statements without parameters: only for files installed with the
    // program (the schema's migrations), never for anything that came from outside.
    PgResult ExecScript(const std::string& sql);

    // The SCRAM-SHA-256 verifier of `password`, made here, so that the password itself never
    // reaches the server. Empty when libpq cannot make one.
    std::string Verifier(const std::string& password) const;

    // Where this connection went, for a password file line.
    std::string Host() const;
    std::string Port() const;
    std::string Database() const;
    std::string User() const;

private:
    pg_conn* m_conn = nullptr;
};
