// A second copy of the program as far as one store is concerned: opens the store as the trainer
// does at its start, writes, and ends, closing its connection.
//   store-child history PATH SESSION COUNT   appends COUNT lines of session SESSION
//   store-child hive PATH VALUE              stores VALUE under Learner\Level
// Exits 0 when everything was written.
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/Text.h"
#include "platform/sqlite/HistoryRecorder.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/support/HistoryGen.h"

int main(int argc, char** argv) {
    if (argc != 5 && argc != 4) return 2;
    const std::string kind = argv[1], path = argv[2];
    if (kind == "history" && argc == 5) {
        const std::int64_t session = std::atoll(argv[3]);
        HistoryRecorder recorder(path, session, std::time(nullptr));
        if (!recorder.WaitOpened().open) return 1;
        for (const FinishedLine& line :
             GenerateLines(std::uint32_t(session), std::atoi(argv[4]), 1797000000000, 1000))
            recorder.LineFinished(line);
        recorder.Flush();
        return recorder.Dropped() == 0 ? 0 : 1;
    }
    if (kind == "hive" && argc == 4) {
        OpenedHive opened = SqliteHive::OpenOrSetAside(path, std::time(nullptr));
        if (!opened || !opened.keptAs.empty()) return 1;
        if (opened.hive->CreateKey(u"Learner") != reg::ERROR_SUCCESS) return 1;
        return opened.hive->SetValue(u"Learner", {u"Level", reg::REG_SZ, argv[3]}) ==
                       reg::ERROR_SUCCESS
                   ? 0
                   : 1;
    }
    return 2;
}
