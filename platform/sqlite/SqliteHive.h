#pragma once

#include <chrono>
#include <ctime>
#include <memory>
#include <string>

#include "platform/Hive.h"
#include "platform/sqlite/HivePath.h"
#include "platform/sqlite/SqliteDatabase.h"

struct sqlite3;
class SqliteStatement;
struct OpenedHive;

// The hive's schema on the SQLite core, and its words for a status (texts of "Message").
const StoreSchema& HiveSchema();
const char* HiveOpenStatusText(StoreStatus status);

// The hive in one SQLite database file. Every write is one transaction, so a killed process or
// a full disk leaves the hive as it was before the write or after it, never in between; the WAL
// journal with synchronous=NORMAL keeps each committed write across a killed process without a
// flush per write. Two processes may use one file: a write, or a whole Transaction, waits up to
// five seconds in all for the other's lock. Inside a Transaction the first write that fails
// fails every later one, so that it lands whole or not at all. One object belongs to one thread.
class SqliteHive final : public Hive {
public:
    // Opens the hive at `path`, creating the file and its folder when missing. A file that cannot
    // be written, or whose folder cannot be, opens for reading (see ReadOnly).
    static OpenedHive Open(const std::string& path);
    // The same, but a file that is no database at all or a damaged one is moved aside, with its
    // journal files (see SetAside), and a new hive is started in its place. Another program's
    // database, or a newer version's, is left as it is.
    static OpenedHive OpenOrSetAside(const std::string& path, std::time_t now);

    ~SqliteHive() override;
    SqliteHive(const SqliteHive&) = delete;
    SqliteHive& operator=(const SqliteHive&) = delete;

    // The file could be opened for reading only: every write fails.
    bool ReadOnly() const { return m_readOnly; }
    const std::string& FilePath() const { return m_path; }
    // How the last write ended that was not part of a larger one (a Transaction counts as one
    // write): ERROR_SUCCESS when it landed; otherwise its status and what SQLite said at the
    // first failure in it.
    reg::LSTATUS LastWriteStatus() const { return m_lastWriteStatus; }
    const std::string& LastWriteError() const { return m_lastWriteError; }

    reg::LSTATUS KeyExists(const std::u16string& path) override;
    reg::LSTATUS CreateKey(const std::u16string& path) override;
    reg::LSTATUS QueryValue(const std::u16string& key, const std::u16string& name,
                            Value& out) override;
    reg::LSTATUS SetValue(const std::u16string& key, const Value& value) override;
    reg::LSTATUS ListKeys(std::vector<std::u16string>& paths) override;
    reg::LSTATUS ListValues(const std::u16string& key, std::vector<Value>& values) override;
    reg::LSTATUS Transaction(const std::function<reg::LSTATUS()>& apply) override;
    std::unique_ptr<Hive> Reopen() override;

private:
    SqliteHive(sqlite3* db, std::string path);
    // Opens the file and prepares the statements; `unreadable` is set when nothing in the file
    // can be read.
    static OpenedHive OpenHive(const std::string& path, bool& unreadable);
    bool Prepare();
    // Every stored name beside the folded form it is found by, as this program writes them.
    bool NamesMatchTheirFolds();
    reg::LSTATUS FindKey(const std::string& fold, std::string* path);
    static int OnBusy(void* self, int count);
    // A write may go ahead: not inside a Transaction that a failure has already spoilt.
    reg::LSTATUS WriteAllowed();
    // Notes a failure of the store itself (not of a caller's name) and returns `status`.
    reg::LSTATUS WriteFailed(reg::LSTATUS status);
    reg::LSTATUS WriteLanded();

    sqlite3* m_db;
    std::string m_path;
    bool m_readOnly;
    int m_depth = 0;                             // Transactions running, one inside the other
    reg::LSTATUS m_doomed = reg::ERROR_SUCCESS;  // the first failure in the running Transaction
    std::chrono::steady_clock::time_point m_waitUntil;
    reg::LSTATUS m_lastWriteStatus = reg::ERROR_SUCCESS;
    std::string m_lastWriteError;
    std::unique_ptr<SqliteStatement> m_findKey, m_insertKey, m_queryValue, m_setValue, m_listKeys,
        m_listValues;
};

// What opening a hive gave: the hive, or the status and the message why there is none.
struct OpenedHive {
    std::unique_ptr<SqliteHive> hive;
    StoreStatus status = StoreStatus::Ok;  // of the file as it was found
    std::string message;                   // in English, when the file as found did not open
    StoreProblem problem;                  // what the message says
    std::string keptAs;  // where an unreadable file was moved; empty when none was

    explicit operator bool() const { return hive != nullptr; }
};
