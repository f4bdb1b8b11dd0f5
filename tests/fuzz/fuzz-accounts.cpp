// The account loader on a hive whose values anyone may have written: any key, any type, any
// bytes. Loading must not fail, saving what was loaded must store it so that the next run loads
// the same accounts again without a message, and the view must start on them and store the
// entry and layout it started with.
//
// Input: one record a line, "key|name|type|hexdata", or "key" alone to make a key. The key is
// below the application key, or from the root when it starts with '\'; the name and key are
// UTF-8; the type is decimal; the data is hex digits (anything else is skipped).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "course/Account.h"
#include "engine/KeyvaneView.h"
#include "platform/Hive.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "platform/sqlite/SqliteHive.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeViewWindow.h"

namespace {

int Nibble(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string HexBytes(std::string_view text) {
    std::string bytes;
    int high = -1;
    for (char c : text) {
        const int n = Nibble(c);
        if (n < 0) continue;
        if (high < 0) {
            high = n;
        } else {
            bytes.push_back(char(high << 4 | n));
            high = -1;
        }
    }
    return bytes;
}

std::uint32_t Decimal(std::string_view text) {
    std::uint32_t n = 0;
    for (char c : text)
        if (c >= '0' && c <= '9') n = n * 10 + std::uint32_t(c - '0');
    return n;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (fields.size() < 3) {
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos) break;
        fields.push_back(line.substr(0, bar));
        line.remove_prefix(bar + 1);
    }
    fields.push_back(line);
    return fields;
}

void WriteRecords(Hive& hive, std::string_view input) {
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        const std::vector<std::string_view> fields = Fields(line);
        const std::u16string key =
            !fields[0].empty() && fields[0][0] == '\\'
                ? FromUtf8(fields[0].substr(1))
                : std::u16string(kApplicationKey) + u"\\" + FromUtf8(fields[0]);
        // Statuses do not matter here: a key or value the hive refuses is simply not there.
        hive.CreateKey(key);
        if (fields.size() < 4) continue;
        Hive::Value value;
        value.name = FromUtf8(fields[1]);
        value.type = Decimal(fields[2]);
        value.data = HexBytes(fields[3]);
        hive.SetValue(key, value);
    }
}

std::string AccountText(const CAccount& account) {
    std::string text = Escaped(account.name) + "|" + Escaped(account.layoutPath) + "|" +
                       std::to_string(account.active) + "|" + std::to_string(account.levelId) +
                       "|" + Escaped(account.registryKey) + "|";
    for (const CLevel& level : account.levels) {
        text += std::to_string(level.lineIndex) + ":" + std::to_string(level.kind) + ":" +
                Escaped(level.fileStem) + ":" + std::to_string(level.requiredSpeed) + " ";
    }
    return text;
}

std::string ListText(const CAccountList& list) {
    std::string text;
    for (const CAccount& account : list.accounts) text += AccountText(account) + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ScratchPath("registry.sqlite3");
    for (const char* suffix : {"", "-wal", "-shm"}) RemoveFile(path + suffix);
    std::unique_ptr<SqliteHive> hive = SqliteHive::Open(path).hive;
    Check(hive != nullptr, "a fresh hive did not open");
    SetCurrentUserHive(hive.get());
    WriteRecords(*hive, std::string_view(reinterpret_cast<const char*>(data), size));

    std::vector<std::u16string> messages;
    SetMessageHandler([&](const std::u16string& text) { messages.push_back(text); });
    const std::uintmax_t logBefore = LogSize();

    CAccountList first;
    const bool loaded = first.LoadAll();
    Check(loaded == !first.accounts.empty(), "LoadAll's result does not tell whether it loaded");
    for (const CAccount& account : first.accounts)
        Check(account.LevelCount() == 40, "a loaded account lost catalogue entries");
    first.SaveAll();

    messages.clear();
    CAccountList second;
    second.LoadAll();
    if (ListText(first) != ListText(second))
        Fail("saving changed the accounts:\n" + ListText(first) + "came back as\n" +
             ListText(second));
    if (!messages.empty()) Fail("the saved accounts load with a message: " + Escaped(messages[0]));

    // The view's start-up on these accounts, and its save when it goes: the entry and layout it
    // started with are what the next run finds.
    std::u16string layout;
    int entry = -1;
    {
        FakeViewWindow window;
        FakeClock clock;
        CKeyvaneView view(window, clock, ScratchPath("program/"));
        view.InitFont();
        Check(view.Progress().LessonIndex() >= 0 &&
                  view.Progress().LessonIndex() < view.Progress().CurrentAccount().LevelCount(),
              "start-up selected no catalogue entry");
        layout = view.Progress().LayoutPath();
        entry = view.Progress().LessonIndex();
    }
    CAccountList third;
    third.LoadAll();
    Check(third.Count() >= 1 && third.At(0).levelId == entry && third.At(0).layoutPath == layout,
          "the view's save did not store where it started");
    Check(LogSize() == logBefore, "a failure was caught and logged");

    SetMessageHandler(nullptr);
    SetCurrentUserHive(nullptr);
    return 0;
}
