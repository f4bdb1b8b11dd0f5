// Any bytes as a .reg file given to `orvanta-reg import`, into a fresh hive. A refused file must
// leave the hive untouched; an accepted one must export, and that export must import into another
// fresh hive and export again to the very same text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Hive.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tools/orvanta-reg/RegText.h"

namespace {

std::unique_ptr<SqliteHive> FreshHive(const char* name) {
    const std::string path = ScratchPath(name);
    for (const char* suffix : {"", "-wal", "-shm"}) RemoveFile(path + suffix);
    std::unique_ptr<SqliteHive> hive = SqliteHive::Open(path).hive;
    Check(hive != nullptr, "a fresh hive did not open");
    return hive;
}

std::string ExportAll(Hive& hive, const char* what) {
    std::string text;
    RegTextError error;
    if (!ExportRegText(hive, u"", text, error))
        Fail(std::string(what) + " cannot be exported: " + error.message);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<SqliteHive> hive = FreshHive("first.sqlite3");
    RegTextError error;
    if (!ImportRegText(*hive, bytes, error)) {
        Check(!error.message.empty(), "a refused file has no reason");
        std::vector<std::u16string> keys;
        Check(hive->ListKeys(keys) == reg::ERROR_SUCCESS, "the hive cannot list its keys");
        Check(keys.empty(), "a refused file left keys in the hive");
        return 0;
    }
    const std::string exported = ExportAll(*hive, "an imported file");
    hive.reset();

    std::unique_ptr<SqliteHive> again = FreshHive("second.sqlite3");
    if (!ImportRegText(*again, exported, error))
        Fail("the export of an imported file is refused, line " + std::to_string(error.line) +
             ": " + error.message + "\n" + exported);
    if (ExportAll(*again, "a re-imported export") != exported)
        Fail("export, import, export does not give the same text:\n" + exported);
    return 0;
}
