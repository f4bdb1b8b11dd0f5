/*
 * Gives tests a fixed local time and an opened typing history.
 */
#include "tests/support/StoreFiles.h"

#include <gtest/gtest.h>

std::time_t Moment() {
    std::tm t = {};
    // Years count from 1900 and months from 0, so 126 and 2 mean March 2026.
    t.tm_year = 126;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 5;
    t.tm_min = 6;
    t.tm_sec = 7;
    // A negative value lets mktime work out whether daylight saving applies.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

std::unique_ptr<HistoryStore> OpenStore(const std::string& path, bool forReading) {
    HistoryStore::Status status;
    std::string message;
    auto store = HistoryStore::Open(path, status, message, forReading);
    EXPECT_NE(store, nullptr) << message;
    return store;
}
