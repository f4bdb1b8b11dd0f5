// The settings hive alone: opening it, and one account's keys read and written through CRegKey
// the way the account code does it (a key object per key, every value its own write).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/RegKey.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/support/TempDir.h"

namespace {

std::u16string Number(int n) {
    std::u16string s;
    for (char c : std::to_string(n)) s += char16_t(c);
    return s;
}

std::u16string AccountKey(int account) {
    return u"Software\\Orvanta\\Orvanta Tavrin\\" + Number(account);
}

const std::u16string kAccount = AccountKey(0);

std::unique_ptr<SqliteHive> OpenHive(const std::string& path) {
    auto hive = SqliteHive::Open(path).hive;
    if (!hive) std::abort();
    return hive;
}

// An account as the program saves it (account 0 unless told): 41 keys, 44 values.
void WriteAccount(std::uint32_t seed, int number = 0) {
    const std::u16string key = AccountKey(number);
    CRegKey account;
    if (account.Open(reg::HKEY_CURRENT_USER, key, reg::KEY_WRITE) != reg::ERROR_SUCCESS) {
        account.Create(reg::HKEY_CURRENT_USER, key, reg::KEY_WRITE);
    }
    account.SetDWORDValue(u"Active", 1);
    account.SetDWORDValue(u"LevelId", seed % 40);
    account.SetStringValue(u"Name", u"new");
    account.SetStringValue(u"LayoutPath", u"1");
    for (int i = 0; i < 40; ++i) {
        CRegKey entry;
        const std::u16string path = key + u"\\" + Number(i);
        if (entry.Open(reg::HKEY_CURRENT_USER, path, reg::KEY_WRITE) != reg::ERROR_SUCCESS)
            entry.Create(reg::HKEY_CURRENT_USER, path, reg::KEY_WRITE);
        entry.SetDWORDValue(u"LineIndex", seed + std::uint32_t(i));
    }
}

std::uint32_t ReadAccount() {
    std::uint32_t sum = 0, value = 0;
    CRegKey account;
    if (account.Open(reg::HKEY_CURRENT_USER, kAccount, reg::KEY_READ) != reg::ERROR_SUCCESS)
        std::abort();
    char16_t text[64];
    for (const char16_t* name : {u"Name", u"LayoutPath"}) {
        std::uint32_t chars = 0;
        account.QueryStringValue(name, nullptr, &chars);
        chars = 64;
        account.QueryStringValue(name, text, &chars);
        sum += chars;
    }
    account.QueryDWORDValue(u"Active", value);
    sum += value;
    account.QueryDWORDValue(u"LevelId", value);
    sum += value;
    for (int i = 0; i < 40; ++i) {
        CRegKey entry;
        if (entry.Open(reg::HKEY_CURRENT_USER, kAccount + u"\\" + Number(i), reg::KEY_READ) ==
                reg::ERROR_SUCCESS &&
            entry.QueryDWORDValue(u"LineIndex", value) == reg::ERROR_SUCCESS)
            sum += value;
    }
    return sum;
}

struct Installed {
    explicit Installed(Hive* hive) : previous(SetCurrentUserHive(hive)) {}
    ~Installed() { SetCurrentUserHive(previous); }
    Hive* previous;
};

// A hive holding `accounts` accounts, closed.
void FillHive(const std::string& path, int accounts) {
    auto hive = OpenHive(path);
    Installed installed(hive.get());
    hive->Transaction([&] {
        for (int n = 0; n < accounts; ++n) WriteAccount(std::uint32_t(n), n);
        return reg::ERROR_SUCCESS;
    });
}

// Open, check and close a hive holding one account, as every start does; and one holding 2,000.
void BM_OpenHive(benchmark::State& state) {
    TempDir folder;
    FillHive(folder.File("registry.sqlite3"), int(state.range(0)));
    for (auto _ : state) {
        auto hive = OpenHive(folder.File("registry.sqlite3"));
        benchmark::DoNotOptimize(hive.get());
    }
}
BENCHMARK(BM_OpenHive)->Arg(1)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The check that opening runs, alone, beside the quick one it replaced (which does not compare
// the indexes with their tables): 0 is quick_check, 1 integrity_check.
void BM_CheckAtOpen(benchmark::State& state) {
    TempDir folder;
    const std::string path = folder.File("registry.sqlite3");
    FillHive(path, int(state.range(1)));
    sqlite3* db = nullptr;
    if (OpenSqliteFile(path, SQLITE_OPEN_READONLY, db) != SQLITE_OK) std::abort();
    const char* sql = state.range(0) ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check";
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (sqlite3_step(stmt) != SQLITE_ROW) std::abort();
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_CheckAtOpen)
    ->ArgsProduct({{0, 1}, {1, 2000}})
    ->ArgNames({"full", "accounts"})
    ->Unit(benchmark::kMicrosecond);

void BM_ReadAccount(benchmark::State& state) {
    TempDir folder;
    auto hive = OpenHive(folder.File("registry.sqlite3"));
    Installed installed(hive.get());
    WriteAccount(1);
    for (auto _ : state) benchmark::DoNotOptimize(ReadAccount());
}
BENCHMARK(BM_ReadAccount)->Unit(benchmark::kMicrosecond);

// Every exit but the first: the keys exist, 44 values are replaced.
void BM_WriteAccountOverExisting(benchmark::State& state) {
    TempDir folder;
    auto hive = OpenHive(folder.File("registry.sqlite3"));
    Installed installed(hive.get());
    WriteAccount(0);
    std::uint32_t seed = 0;
    for (auto _ : state) WriteAccount(++seed);
}
BENCHMARK(BM_WriteAccountOverExisting)->Unit(benchmark::kMicrosecond);

// The first exit: 41 keys and their ancestors are created as well.
void BM_WriteAccountIntoEmptyHive(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<TempDir>();
        auto hive = OpenHive(folder->File("registry.sqlite3"));
        Installed installed(hive.get());
        state.ResumeTiming();
        WriteAccount(1);
        state.PauseTiming();
        hive.reset();
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WriteAccountIntoEmptyHive)->Unit(benchmark::kMicrosecond);

// The same writes inside one transaction, for comparison with one commit per value.
void BM_WriteAccountInOneTransaction(benchmark::State& state) {
    TempDir folder;
    auto hive = OpenHive(folder.File("registry.sqlite3"));
    Installed installed(hive.get());
    WriteAccount(0);
    std::uint32_t seed = 0;
    for (auto _ : state) {
        hive->Transaction([&] {
            WriteAccount(++seed);
            return reg::ERROR_SUCCESS;
        });
    }
}
BENCHMARK(BM_WriteAccountInOneTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
