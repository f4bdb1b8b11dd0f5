#pragma once

#include <string>

#include "platform/sqlite/SqliteHive.h"

// Starts the program: the application, the current user's hive, the message boxes, the frame at
// its stored rectangle; runs the event loop and shuts down in order. Returns the exit code: 1
// after a normal close, 0 when the frame could not be made.
int Run(int argc, char** argv);

// What the learner is told about the current user's hive; empty when there is nothing to say.
// Before the frame: the hive could not be opened, or an unreadable one was set aside.
std::u16string HiveStartMessage(const SqliteHive::Start& start);
// After the frame has closed and tried to save: the hive could only be read.
std::u16string HiveExitMessage(const SqliteHive* hive);
