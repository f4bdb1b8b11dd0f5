#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// Runs a pragma or statement that yields one value (empty when it yields none); false when it
// fails, with the SQLite code in `rc`.
bool QueryOneValue(sqlite3* db, const char* sql, std::string& value, int& rc);

// The failures that mean the file or its folder cannot be written, so that reading may still work.
bool WriteRefused(int rc);
// A URI that opens `path` as a file nobody changes: the way SQLite reads a WAL database whose
// folder is not writable, where it could not make the shared-memory file readers need.
std::string ImmutableUri(const std::string& path);

// The one statement wrapper of the stores: a prepared statement, kept for the life of its
// connection or made for one use; a Use binds it, steps it, reads the row and resets it when it
// ends.
class SqliteStatement {
public:
    enum Lifetime {
        Kept,  // prepared once and used again and again
        Once,  // for one reading or one write
    };
    SqliteStatement(sqlite3* db, const char* sql, Lifetime lifetime = Kept);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    bool Ok() const { return m_stmt != nullptr; }

    class Use {
    public:
        explicit Use(SqliteStatement& s) : m_stmt(s.m_stmt) {}
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

        void Bind(int i, const std::string& text);
        void BindBlob(int i, const std::string& bytes);
        void Bind(int i, std::int64_t n);
        int Step();
        std::string Text(int column);
        // The same without a copy, valid until the next step.
        std::string_view TextView(int column);
        std::string Blob(int column);
        // The same without a copy, valid until the next step.
        std::span<const unsigned char> BlobView(int column);
        std::int64_t Int(int column);
        bool IsNull(int column);
        // For a reading loop that takes its columns itself.
        sqlite3_stmt* Handle() const { return m_stmt; }

    private:
        sqlite3_stmt* m_stmt;
    };

private:
    sqlite3_stmt* m_stmt = nullptr;
};
