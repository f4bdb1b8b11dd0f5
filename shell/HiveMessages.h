#pragma once

#include <string>

#include "platform/sqlite/HistoryRecorder.h"
#include "platform/sqlite/SqliteHive.h"

// What the learner is told about the current user's hive; empty when there is nothing to say.
// Before the frame: the hive could not be opened (then, as when it can only be read, nothing of
// this run will be saved), or an unreadable one was set aside.
std::u16string HiveStartMessage(const OpenedHive& start);
// After the frame has closed and saved into `hive`, the hive that `start` gave: there was none,
// it could only be read, or the save failed (another program held the lock past the wait, a full
// disk); nothing of the run was written then.
std::u16string HiveExitMessage(const OpenedHive& start, const SqliteHive* hive);
// What is said of the typing history once the window is up: a file that was set aside, or why
// there is none.
std::u16string HistoryStartMessage(const HistoryRecorder::Opening& opening);
// A store's file that did not open: its name, what is wrong with it and why, when known.
std::u16string StoreProblemMessage(const StoreProblem& problem);
// The same for the history, as every store's problem is said.
std::u16string HistoryProblemMessage(const HistoryStore::Problem& problem);
// Why typed lines are held instead of kept in the history, for the status bar; empty once none
// is held.
std::u16string HistoryTroubleMessage(const HistoryRecorder::Trouble& trouble);
