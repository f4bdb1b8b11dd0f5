#pragma once

#include <ctime>
#include <memory>
#include <string>

#include "platform/Hive.h"

struct sqlite3;
struct sqlite3_stmt;

// Where the current user's hive lives: $XDG_CONFIG_HOME/orvanta-tavrin/registry.sqlite3, with
// ~/.config standing in for an unset or relative XDG_CONFIG_HOME. Empty when there is no home.
std::string DefaultHivePath();

enum class HiveOpenStatus {
    Ok,
    CannotOpen,  // the file or its folder cannot be created, read or written
    NotAHive,    // not a database, or a database of something else
    Damaged,     // our database, but its pages fail the integrity check
};
const char* HiveOpenStatusText(HiveOpenStatus status);

// The hive in one SQLite database file. Every write is one transaction, so a killed process or
// a full disk leaves the hive as it was before the write or after it, never in between; the WAL
// journal with synchronous=NORMAL keeps each committed write across a killed process without a
// flush per write. Two processes may use one file: a writer waits up to five seconds for the
// other. One object belongs to one thread.
class SqliteHive final : public Hive {
public:
    // Opens the hive at `path`, creating the file and its folder when missing. On failure returns
    // null, sets `status` and, when asked, a message for a person.
    static std::unique_ptr<SqliteHive> Open(const std::string& path, HiveOpenStatus& status,
                                            std::string* message = nullptr);
    // A file that cannot be written, or whose folder cannot be, opens for reading: ReadOnly()
    // then says so, and every write fails.
    bool ReadOnly() const { return m_readOnly; }

    struct Start {
        std::unique_ptr<SqliteHive> hive;            // null when not even a new hive could be made
        HiveOpenStatus status = HiveOpenStatus::Ok;  // of the file as it was found
        std::string message;  // for a person, when the file as found did not open
        std::string keptAs;   // where an unreadable file was moved; empty when none was
    };
    // Opens the hive like Open, but a file that is no database at all or a damaged one is moved
    // aside, with its journal files, to "<path>.damaged-YYYYMMDD-HHMMSS" (local time `now`; a
    // number is added rather than replace an earlier kept file) and a new hive is started in its
    // place. Another program's database, or a newer version's, is left as it is.
    static Start OpenOrSetAside(const std::string& path, std::time_t now);

    // The same for callers that treat a hive that does not open as a fault: throws
    // std::runtime_error with the message.
    explicit SqliteHive(const std::string& path);
    ~SqliteHive() override;
    SqliteHive(const SqliteHive&) = delete;
    SqliteHive& operator=(const SqliteHive&) = delete;

    LSTATUS KeyExists(const std::u16string& path) override;
    LSTATUS CreateKey(const std::u16string& path) override;
    LSTATUS QueryValue(const std::u16string& key, const std::u16string& name, Value& out) override;
    LSTATUS SetValue(const std::u16string& key, const Value& value) override;
    LSTATUS ListKeys(std::vector<std::u16string>& paths) override;
    LSTATUS ListValues(const std::u16string& key, std::vector<Value>& values) override;
    LSTATUS Transaction(const std::function<LSTATUS()>& apply) override;

    const std::string& FilePath() const { return m_path; }

private:
    class Statement;
    class WriteScope;

    SqliteHive(sqlite3* db, std::string path);
    // `unreadable`, when given, is set when the file is no database or a damaged one of ours.
    static sqlite3* OpenDatabase(const std::string& path, HiveOpenStatus& status,
                                 std::string& message, bool* unreadable = nullptr);
    static std::unique_ptr<SqliteHive> OpenHive(const std::string& path, HiveOpenStatus& status,
                                                std::string& message, bool* unreadable);
    static sqlite3* OpenOrThrow(const std::string& path);
    bool Prepare();
    LSTATUS FindKey(const std::string& fold, std::string* path);

    sqlite3* m_db;
    std::string m_path;
    bool m_readOnly;
    std::unique_ptr<Statement> m_findKey, m_insertKey, m_queryValue, m_setValue, m_listKeys,
        m_listValues;
};
