#pragma once

#include <string>

#include "platform/sqlite/SqliteHive.h"

// What the learner is told about the current user's hive; empty when there is nothing to say.
// Before the frame: the hive could not be opened, an unreadable one was set aside, or it can only
// be read, so that nothing of this run will be kept.
std::u16string HiveStartMessage(const OpenedHive& start);
// After the frame has closed and saved: the hive could only be read, or the save failed (another
// program held the lock past the wait, a full disk); nothing of it was written then.
std::u16string HiveExitMessage(const SqliteHive* hive);
