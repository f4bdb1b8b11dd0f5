// Any bytes as the hive file, as a damaged disk, a copy that stopped half-way or another program
// may leave it. The start-up opens it (setting an unreadable file aside for a new hive), the
// accounts load and are saved as at exit; then SQLite's own full check must pass on the file and
// no key name may be stored twice, nor a name apart from the form it is found by.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "course/Account.h"
#include "platform/Hive.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/sqlite/SqliteDatabase.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string Text(sqlite3_stmt* stmt, int column) {
    const auto* p = sqlite3_column_text(stmt, column);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           std::size_t(sqlite3_column_bytes(stmt, column)))
             : std::string();
}

// The file as SQLite sees it, past the hive's own code.
void CheckFile(const std::string& path) {
    sqlite3* db = nullptr;
    if (OpenSqliteFile(path, SQLITE_OPEN_READONLY, db) != SQLITE_OK)
        Fail("the saved hive does not open: " + std::string(sqlite3_errmsg(db)));
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) != SQLITE_OK ||
        sqlite3_step(stmt) != SQLITE_ROW || Text(stmt, 0) != "ok")
        Fail("the saved hive fails the integrity check: " +
             (stmt ? Text(stmt, 0) : std::string(sqlite3_errmsg(db))));
    sqlite3_finalize(stmt);

    std::set<std::u16string> names;
    if (sqlite3_prepare_v2(db, "SELECT fold, path FROM keys", -1, &stmt, nullptr) != SQLITE_OK)
        Fail("the saved hive has no keys table: " + std::string(sqlite3_errmsg(db)));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::u16string folded = FoldName(FromUtf8(Text(stmt, 1)));
        if (ToUtf8(folded) != Text(stmt, 0))
            Fail("a key is stored apart from the name it is found by: " + Text(stmt, 1));
        if (!names.insert(folded).second) Fail("a key name is stored twice: " + Text(stmt, 1));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = ScratchPath("config");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    const std::string path = folder + "/registry.sqlite3";
    WriteFileBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));

    OpenedHive opened = SqliteHive::OpenOrSetAside(path, 0);
    // Another program's database, or a newer version's, is left alone and nothing is saved.
    if (!opened) return 0;
    SetCurrentUserHive(opened.hive.get());
    SetMessageHandler([](const std::u16string&) {});
    const std::uintmax_t logBefore = LogSize();

    CAccountList accounts;
    if (!accounts.LoadAll()) accounts.AddAccount(CAccount(u"new"));
    if (accounts.Count() > 0) {
        // As the view stores its place before the exit save.
        CAccount& account = accounts.At(0);
        account.levelId = 3;
        account.layoutPath = u"1";
        account.SetLineIndex(3, 7);
    }
    accounts.SaveAll();
    Check(LogSize() == logBefore, "a failure was caught and logged");

    SetMessageHandler(nullptr);
    SetCurrentUserHive(nullptr);
    opened.hive.reset();
    CheckFile(path);
    return 0;
}
