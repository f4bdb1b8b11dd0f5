#include "tests/support/TempHive.h"

TempHive::TempHive()
    : m_path(m_dir.File("registry.sqlite3")), m_hive(std::make_unique<SqliteHive>(m_path)) {
    m_previous = SetCurrentUserHive(m_hive.get());
}

TempHive::~TempHive() {
    SetCurrentUserHive(m_previous);
}

void TempHive::Reopen() {
    SetCurrentUserHive(nullptr);
    m_hive.reset();
    m_hive = std::make_unique<SqliteHive>(m_path);
    SetCurrentUserHive(m_hive.get());
}
