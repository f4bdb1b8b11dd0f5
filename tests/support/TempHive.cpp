/*
 * Opens a hive on a temporary file and installs it as the current user's, keeping the earlier one
 * to put back at the end.
 */
#include "tests/support/TempHive.h"

#include <stdexcept>

std::unique_ptr<SqliteHive> OpenHiveOrThrow(const std::string& path) {
    OpenedHive opened = SqliteHive::Open(path);
    if (!opened) throw std::runtime_error(opened.message);
    return std::move(opened.hive);
}

TempHive::TempHive() : m_path(m_dir.File("registry.sqlite3")), m_hive(OpenHiveOrThrow(m_path)) {
    m_previous = SetCurrentUserHive(m_hive.get());
}

TempHive::~TempHive() {
    SetCurrentUserHive(m_previous);
}

void TempHive::Reopen() {
    // The hive is uninstalled before it is destroyed, so the current user's hive never points at a
    // freed object, and the file is closed before it is opened again.
    SetCurrentUserHive(nullptr);
    m_hive.reset();
    m_hive = OpenHiveOrThrow(m_path);
    SetCurrentUserHive(m_hive.get());
}
