/*
 * Runs SQL through SQLite's prepared statements and turns results into C++ values. A
 * SqliteStatement owns the prepared statement, while a Use borrows its pointer for one run, so the
 * connection must outlive the statement and the statement its Use. A run goes from Ok to the
 * binds, then to Step, with the column readers called while Step returns SQLITE_ROW. Parameters
 * count from 1 and columns from 0.
 */
#include "platform/sqlite/SqliteStatement.h"

#include <sqlite3.h>

bool QueryOneValue(sqlite3* db, const char* sql, std::string& value, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(stmt);
    value.clear();
    if (rc == SQLITE_ROW) {
        // The text belongs to the statement, so it is copied before the finalize below; a NULL
        // column leaves `value` empty.
        if (const auto* p = sqlite3_column_text(stmt, 0)) value = reinterpret_cast<const char*>(p);
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql, Lifetime lifetime) {
    if (sqlite3_prepare_v3(db, sql, -1, lifetime == Kept ? SQLITE_PREPARE_PERSISTENT : 0, &m_stmt,
                           nullptr) != SQLITE_OK)
        m_stmt = nullptr;
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_stmt);
}

SqliteStatement::Use::~Use() {
    sqlite3_reset(m_stmt);
    // A reset keeps the bound values; without this, a parameter the next Use leaves unbound would
    // still hold this run's value.
    sqlite3_clear_bindings(m_stmt);
}

void SqliteStatement::Use::Bind(int i, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so `text` may be a temporary.
    sqlite3_bind_text(m_stmt, i, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::Use::BindBlob(int i, const std::string& bytes) {
    sqlite3_bind_blob(m_stmt, i, bytes.data(), int(bytes.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::Use::Bind(int i, std::int64_t n) {
    sqlite3_bind_int64(m_stmt, i, n);
}

int SqliteStatement::Use::Step() {
    return sqlite3_step(m_stmt);
}

std::string SqliteStatement::Use::Text(int column) {
    // The length is asked for after the text, since a conversion to UTF-8 can change it.
    const auto* p = sqlite3_column_text(m_stmt, column);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           std::size_t(sqlite3_column_bytes(m_stmt, column)))
             : std::string();
}

std::string_view SqliteStatement::Use::TextView(int column) {
    const auto* p = sqlite3_column_text(m_stmt, column);
    return p ? std::string_view(reinterpret_cast<const char*>(p),
                                std::size_t(sqlite3_column_bytes(m_stmt, column)))
             : std::string_view();
}

std::string SqliteStatement::Use::Blob(int column) {
    const void* p = sqlite3_column_blob(m_stmt, column);
    return p ? std::string(static_cast<const char*>(p),
                           std::size_t(sqlite3_column_bytes(m_stmt, column)))
             : std::string();
}

std::span<const unsigned char> SqliteStatement::Use::BlobView(int column) {
    // SQLite gives a null pointer for a zero-length blob as well as for NULL; IsNull tells them
    // apart.
    const void* p = sqlite3_column_blob(m_stmt, column);
    return p ? std::span(static_cast<const unsigned char*>(p),
                         std::size_t(sqlite3_column_bytes(m_stmt, column)))
             : std::span<const unsigned char>();
}

bool SqliteStatement::Use::IsNull(int column) {
    // Ask this before reading the column as another type: after a conversion SQLite leaves the
    // reported type undefined.
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::Use::Int(int column) {
    return sqlite3_column_int64(m_stmt, column);
}

// The failures that mean the file or its folder cannot be written, so that reading may still work.
bool WriteRefused(int rc) {
    // The low byte is the primary code: SQLITE_READONLY_DIRECTORY, 1544, becomes 8,
    // SQLITE_READONLY.
    return (rc & 0xFF) == SQLITE_READONLY || (rc & 0xFF) == SQLITE_CANTOPEN ||
           (rc & 0xFF) == SQLITE_PERM;
}

// A URI that opens `path` as a file nobody changes: the way SQLite reads a WAL database whose
// folder is not writable, where it could not make the shared-memory file readers need.
std::string ImmutableUri(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '_' || c == '.' ||
                           c == '~';
        if (plain) {
            uri += char(c);
        } else {
            // Bytes such as '?' and '#' would end the path early in a URI, so "/a b?" becomes
            // "file:/a%20b%3F?immutable=1".
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri + "?immutable=1";
}
