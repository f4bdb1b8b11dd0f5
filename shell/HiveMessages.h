#pragma once

#include <string>

#include "platform/sqlite/SqliteHive.h"

// What the learner is told about the current user's hive; empty when there is nothing to say.
// Before the frame: the hive could not be opened, or an unreadable one was set aside.
std::u16string HiveStartMessage(const OpenedHive& start);
// After the frame has closed and tried to save: the hive could only be read.
std::u16string HiveExitMessage(const SqliteHive* hive);
