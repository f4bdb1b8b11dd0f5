#include "platform/Hive.h"

#include <utility>

namespace {
Hive* g_currentUser = nullptr;
}

Hive* CurrentUserHive() { return g_currentUser; }

Hive* SetCurrentUserHive(Hive* hive) { return std::exchange(g_currentUser, hive); }
