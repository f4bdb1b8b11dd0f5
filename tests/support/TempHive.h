#pragma once

#include <memory>
#include <string>

#include "platform/sqlite/SqliteHive.h"
#include "tests/support/TempDir.h"

// The hive at `path`, for tests that treat a hive that does not open as a fault: throws
// std::runtime_error with the message.
std::unique_ptr<SqliteHive> OpenHiveOrThrow(const std::string& path);

// A real hive on a file of its own temporary folder, installed as the current user's hive for
// the object's lifetime; the hive installed before comes back on destruction.
class TempHive {
public:
    TempHive();
    ~TempHive();
    TempHive(const TempHive&) = delete;
    TempHive& operator=(const TempHive&) = delete;

    SqliteHive& Hive() { return *m_hive; }
    const std::string& Path() const { return m_path; }
    // Closes and opens the file again, as a new run of the program would.
    void Reopen();

private:
    TempDir m_dir;
    std::string m_path;
    std::unique_ptr<SqliteHive> m_hive;
    ::Hive* m_previous = nullptr;
};
