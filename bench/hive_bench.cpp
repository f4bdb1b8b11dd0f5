// The settings hive alone: opening it, and one account's keys read and written through CRegKey
// the way the account code does it (a key object per key, every value its own write).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/RegKey.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/support/TempDir.h"

namespace {

const std::u16string kAccount = u"Software\\Orvanta\\Orvanta Tavrin\\0";

std::u16string Number(int n) {
    std::u16string s;
    for (char c : std::to_string(n)) s += char16_t(c);
    return s;
}

std::unique_ptr<SqliteHive> OpenHive(const std::string& path) {
    auto hive = SqliteHive::Open(path).hive;
    if (!hive) std::abort();
    return hive;
}

// Account 0 as the program saves it: 41 keys, 44 values.
void WriteAccount(std::uint32_t seed) {
    CRegKey account;
    if (account.Open(HKEY_CURRENT_USER, kAccount, KEY_WRITE) != ERROR_SUCCESS) {
        account.Create(HKEY_CURRENT_USER, kAccount, KEY_WRITE);
    }
    account.SetDWORDValue(u"Active", 1);
    account.SetDWORDValue(u"LevelId", seed % 40);
    account.SetStringValue(u"Name", u"new");
    account.SetStringValue(u"LayoutPath", u"1");
    for (int i = 0; i < 40; ++i) {
        CRegKey entry;
        const std::u16string path = kAccount + u"\\" + Number(i);
        if (entry.Open(HKEY_CURRENT_USER, path, KEY_WRITE) != ERROR_SUCCESS)
            entry.Create(HKEY_CURRENT_USER, path, KEY_WRITE);
        entry.SetDWORDValue(u"LineIndex", seed + std::uint32_t(i));
    }
}

std::uint32_t ReadAccount() {
    std::uint32_t sum = 0, value = 0;
    CRegKey account;
    if (account.Open(HKEY_CURRENT_USER, kAccount, KEY_READ) != ERROR_SUCCESS) std::abort();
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
        if (entry.Open(HKEY_CURRENT_USER, kAccount + u"\\" + Number(i), KEY_READ) ==
                ERROR_SUCCESS &&
            entry.QueryDWORDValue(u"LineIndex", value) == ERROR_SUCCESS)
            sum += value;
    }
    return sum;
}

struct Installed {
    explicit Installed(Hive* hive) : previous(SetCurrentUserHive(hive)) {}
    ~Installed() { SetCurrentUserHive(previous); }
    Hive* previous;
};

// Open, check and close a hive holding one account, as every start does.
void BM_OpenHive(benchmark::State& state) {
    TempDir folder;
    {
        auto hive = OpenHive(folder.File("registry.sqlite3"));
        Installed installed(hive.get());
        WriteAccount(1);
    }
    for (auto _ : state) {
        auto hive = OpenHive(folder.File("registry.sqlite3"));
        benchmark::DoNotOptimize(hive.get());
    }
}
BENCHMARK(BM_OpenHive)->Unit(benchmark::kMicrosecond);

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
            return ERROR_SUCCESS;
        });
    }
}
BENCHMARK(BM_WriteAccountInOneTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
