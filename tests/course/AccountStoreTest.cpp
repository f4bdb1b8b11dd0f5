/*
 * Pins down how accounts are read from and written to the registry, down to the bytes, and how
 * CAccountList fills its slots. The helpers put raw values into a temporary hive, a list loads or
 * saves, and the outcome is compared as short strings: Describe for an account in memory, Raw for
 * a stored value. The fixture swaps the current log and message handler for its own, so Messages
 * and LoggedLines tell what was shown and what was logged. The failure tests put another Hive in
 * place of the current one and restore it before that object goes out of scope.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "course/Account.h"
#include "diagnostics/HtmlLog.h"
#include "platform/Hive.h"
#include "platform/Messages.h"
#include "platform/RegKey.h"
#include "platform/Text.h"
#include "tests/support/ForwardingHive.h"
#include "tests/support/TempDir.h"
#include "tests/support/TempHive.h"

namespace {

// Spelled out rather than taken from kApplicationKey, so the expected paths do not move along with
// that constant.
const std::u16string kApp = u"Software\\Orvanta\\Orvanta Tavrin";

std::u16string Num(int n) {
    return FromUtf8(std::to_string(n));
}
std::u16string AccountKey(int n) {
    return kApp + u"\\" + Num(n);
}
std::u16string EntryKey(int n, int i) {
    return AccountKey(n) + u"\\" + Num(i);
}

// Lowest byte first, as a DWORD is stored: 0x01020304 gives 04 03 02 01.
std::string Dword(std::uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}
// UTF-16 LE bytes of `text` with its final NUL.
std::string Sz(const std::u16string& text) {
    // The NUL is added by hand because a std::u16string passes on only its own units: u"1" becomes
    // 31 00 00 00.
    return Utf16Le(text + u'\0', false);
}

// Create must accept a key that exists and keep its values, since StoreValues comes here once for
// each value of the same key. A failed ASSERT leaves only this function; the calling test runs on.
void Put(const std::u16string& key, const char16_t* name, std::uint32_t type,
         const std::string& bytes) {
    CRegKey k;
    ASSERT_EQ(k.Create(reg::HKEY_CURRENT_USER, key), reg::ERROR_SUCCESS);
    ASSERT_EQ(k.SetValue(name, type, bytes.data(), std::uint32_t(bytes.size())),
              reg::ERROR_SUCCESS);
}

// Makes a key with no values, which loading treats differently from a missing key.
void MakeKey(const std::u16string& key) {
    CRegKey k;
    ASSERT_EQ(k.Create(reg::HKEY_CURRENT_USER, key), reg::ERROR_SUCCESS);
}

// A raw value as "type:hex bytes", or "missing".
std::string Raw(const std::u16string& key, const char16_t* name) {
    CRegKey k;
    // A missing key and a missing value are told apart, so a test can prove that a whole entry was
    // not written.
    if (k.Open(reg::HKEY_CURRENT_USER, key, reg::KEY_READ) != reg::ERROR_SUCCESS) return "no key";
    std::uint32_t type = 0, size = 0;
    // With no buffer the first query yields only the type and size; the second then fills a string
    // of exactly that size, any final NUL included.
    if (k.QueryValue(name, &type, nullptr, &size) != reg::ERROR_SUCCESS) return "missing";
    std::string data(size, '\0');
    if (k.QueryValue(name, &type, data.data(), &size) != reg::ERROR_SUCCESS) return "unreadable";
    std::string text = std::to_string(type) + ":";
    static const char* hex = "0123456789abcdef";
    // The bytes are taken as unsigned char because a negative char, such as 0xE9 where char is
    // signed, would index `hex` before its start.
    for (unsigned char c : data) text += {hex[c >> 4], hex[c & 15]};
    return text;
}

using Value = std::pair<std::uint32_t, std::string>;

// The four values of an account key as the program writes them.
std::vector<std::pair<std::u16string, Value>> AccountValues(const std::u16string& name,
                                                            std::uint32_t levelId = 3) {
    // With these defaults Describe begins "name|1|1|3", so a test that changes one value sees just
    // that field differ.
    return {{u"Name", {reg::REG_SZ, Sz(name)}},
            {u"LayoutPath", {reg::REG_SZ, Sz(u"1")}},
            {u"Active", {reg::REG_DWORD, Dword(1)}},
            {u"LevelId", {reg::REG_DWORD, Dword(levelId)}}};
}

// Makes the key first, so the account exists even if `values` holds nothing.
void StoreValues(int n, const std::vector<std::pair<std::u16string, Value>>& values) {
    MakeKey(AccountKey(n));
    for (const auto& [name, value] : values)
        Put(AccountKey(n), name.c_str(), value.first, value.second);
}

// Entry i of account n at position first + i.
void StorePositions(int n, int first) {
    // With `first` 100, the entries 0, 17 and 39 that Describe shows hold 100, 117 and 139.
    for (int i = 0; i < 40; ++i)
        Put(EntryKey(n, i), u"LineIndex", reg::REG_DWORD, Dword(std::uint32_t(first + i)));
}

// "name|layout|active|levelId" and the positions of a few entries.
std::string Describe(const CAccount& a) {
    // Entries 0 and 39 are the ends of the forty, so a loop that starts late or stops early shows
    // up here.
    std::string text = ToUtf8(a.name) + "|" + ToUtf8(a.layoutPath) + "|" +
                       std::to_string(a.active) + "|" + std::to_string(a.levelId);
    for (int i : {0, 17, 39}) text += "|" + std::to_string(a.GetLevel(i).lineIndex);
    return text;
}

// Routes messages and log entries to members for the length of one test. Both accumulate until the
// test ends unless it clears m_messages itself, so later expectations include earlier output.
class AccountStore : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousLog = SetCurrentLog(&m_log);
        m_previousHandler = SetMessageHandler(
            [this](const std::u16string& text) { m_messages.push_back(ToUtf8(text)); });
    }
    void TearDown() override {
        // The handler's lambda holds `this` and the log is a member, so both must be put back
        // before the fixture is destroyed.
        SetMessageHandler(m_previousHandler);
        SetCurrentLog(m_previousLog);
    }

    // Joined by commas in the order shown, so one comparison checks the texts, their number and
    // their order.
    std::string Messages() const {
        std::string text;
        for (const std::string& m : m_messages) text += (text.empty() ? "" : ",") + m;
        return text;
    }
    // The line numbers of the log's entries, in order; every entry must name this source.
    std::string LoggedLines() const {
        const std::string log = ReadFileBytes(m_dir.File("Log.html"));
        const std::string prefix = "<br>file Account.cpp<br>line ";
        const std::string suffix = "<br>function QQQ::QQQ<p>";
        std::string lines;
        // Searches for the bare file marker rather than the full prefix, so that an entry from
        // another source is found and reported instead of skipped.
        for (std::size_t at = log.find("<br>file "); at != std::string::npos;
             at = log.find("<br>file ", at + 1)) {
            const std::size_t end = log.find(suffix, at);
            if (log.compare(at, prefix.size(), prefix) != 0 || end == std::string::npos)
                return "unexpected entry: " + log.substr(at, 80);
            lines += (lines.empty() ? "" : ",") +
                     log.substr(at + prefix.size(), end - at - prefix.size());
        }
        return lines;
    }

    // Must stay declared before m_log, whose initializer uses it; destruction in reverse order
    // also ends the log before its directory.
    TempDir m_dir;
    CHtmlLog m_log{m_dir.File("Log.html")};
    std::vector<std::string> m_messages;

private:
    CHtmlLog* m_previousLog = nullptr;
    MessageHandler m_previousHandler;
};

TEST_F(AccountStore, NoAccountKeyIsAFirstStartWithoutMessages) {
    TempHive hive;
    for (bool withFrameValues : {false, true}) {
        // The second pass makes the application's key exist without account 0 beneath it: the
        // missing account key alone marks a first start.
        if (withFrameValues) Put(kApp, u"Keyboard", reg::REG_DWORD, Dword(1));
        CAccountList list;
        EXPECT_FALSE(list.LoadAll()) << withFrameValues;
        EXPECT_EQ(list.Count(), 0);
        EXPECT_EQ(Messages(), "");
    }
    EXPECT_EQ(LoggedLines(), "");
}

// Each case spoils one value of an otherwise good account. The bad value gets its own fallback
// ("ErrorName", layout "0", flag 0 or level 0) while the rest load as stored, and LoadAll still
// succeeds.
TEST_F(AccountStore, EachBadValueHasItsMessageAndFallback) {
    struct Case {
        const char* name;
        const char16_t* value;        // the value replaced or removed
        std::optional<Value> stored;  // none: removed
        const char* messages;
        const char* loaded;
    };
    // A wrong type or size counts as missing, but odd text is accepted: a Name of seven bytes,
    // "Bob" plus one, drops the half unit. Active 2 is a readable DWORD, so it gives no message,
    // yet it loads as 0 because only 1 means active.
    const Case cases[] = {
        {"all present", u"", {}, "", "Ann|1|1|3|100|117|139"},
        {"no Name", u"Name", {}, "error loading account's name", "ErrorName|1|1|3|100|117|139"},
        {"Name a DWORD", u"Name", Value{reg::REG_DWORD, Dword(7)}, "error loading account's name",
         "ErrorName|1|1|3|100|117|139"},
        {"Name of no bytes", u"Name", Value{reg::REG_SZ, ""}, "error loading account's name",
         "ErrorName|1|1|3|100|117|139"},
        {"Name only a NUL", u"Name", Value{reg::REG_SZ, Sz(u"")}, "", "|1|1|3|100|117|139"},
        {"Name expandable", u"Name", Value{reg::REG_EXPAND_SZ, Sz(u"%HOME%")}, "",
         "%HOME%|1|1|3|100|117|139"},
        {"Name without final NUL", u"Name", Value{reg::REG_SZ, Utf16Le(u"Bob", false)}, "",
         "Bob|1|1|3|100|117|139"},
        {"Name of odd size", u"Name", Value{reg::REG_SZ, Utf16Le(u"Bob", false) + "x"}, "",
         "Bob|1|1|3|100|117|139"},
        {"Name cut at a NUL", u"Name", Value{reg::REG_SZ, Sz(std::u16string(u"Al\0ex", 5))}, "",
         "Al|1|1|3|100|117|139"},
        {"no LayoutPath", u"LayoutPath", {}, "error loading Layout Path", "Ann|0|1|3|100|117|139"},
        {"no Active",
         u"Active",
         {},
         "error loading account's active flag",
         "Ann|1|0|3|100|117|139"},
        {"Active 2", u"Active", Value{reg::REG_DWORD, Dword(2)}, "", "Ann|1|0|3|100|117|139"},
        {"Active a string", u"Active", Value{reg::REG_SZ, Sz(u"1")},
         "error loading account's active flag", "Ann|1|0|3|100|117|139"},
        {"no LevelId", u"LevelId", {}, "error loading account's level id", "Ann|1|1|0|100|117|139"},
        {"LevelId of 8 bytes", u"LevelId", Value{reg::REG_BINARY, Dword(5) + Dword(0)},
         "error loading account's level id", "Ann|1|1|0|100|117|139"},
        // Kept as stored: the view, not the store, decides where such an account starts.
        {"LevelId outside the catalogue", u"LevelId", Value{reg::REG_DWORD, Dword(45)}, "",
         "Ann|1|1|45|100|117|139"},
    };
    for (const Case& c : cases) {
        // A new hive for each case, since a value left by the one before would hide a removed one.
        // The messages are cleared for the same reason: the fixture lives through the whole loop.
        TempHive hive;
        m_messages.clear();
        std::vector<std::pair<std::u16string, Value>> values;
        // Copies the good values, swapping in the case's own for the one it names, or leaving that
        // one out when nothing is stored.
        for (const auto& value : AccountValues(u"Ann")) {
            if (value.first != c.value)
                values.push_back(value);
            else if (c.stored)
                values.emplace_back(value.first, *c.stored);
        }
        StoreValues(0, values);
        StorePositions(0, 100);

        CAccountList list;
        EXPECT_TRUE(list.LoadAll()) << c.name;
        ASSERT_EQ(list.Count(), 1) << c.name;
        EXPECT_EQ(Describe(list.At(0)), c.loaded) << c.name;
        EXPECT_EQ(Messages(), c.messages) << c.name;
    }
    EXPECT_EQ(LoggedLines(), "");
}

// Keys 0, 1 and 3 exist, so loading must stop at the gap and return two accounts. Numbers
// therefore have to be stored without holes, or the accounts after a hole are lost to the list.
TEST_F(AccountStore, TheListEndsAtTheFirstMissingAccountKey) {
    TempHive hive;
    for (int n : {0, 1}) {
        StoreValues(n, AccountValues(u"user" + Num(n)));
        StorePositions(n, 10 * n);
    }
    // Account 3 has no values: reading it would show messages.
    MakeKey(AccountKey(3));

    CAccountList list;
    EXPECT_TRUE(list.LoadAll());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(Describe(list.At(0)), "user0|1|1|3|0|17|39");
    EXPECT_EQ(Describe(list.At(1)), "user1|1|1|3|10|27|49");
    EXPECT_EQ(Messages(), "");
}

// Two kinds of gap act differently. An entry without a key loads as 0 with a message; an entry
// whose key exists but holds no usable LineIndex silently takes the same entry's position from the
// account loaded before.
TEST_F(AccountStore, PositionsMissingFallBackOrCarryOverFromThePreviousAccount) {
    TempHive hive;
    StoreValues(0, AccountValues(u"zero"));
    StoreValues(1, AccountValues(u"one"));
    StoreValues(2, AccountValues(u"two"));
    for (int i = 0; i < 40; ++i) {
        if (i != 16) Put(EntryKey(0, i), u"LineIndex", reg::REG_DWORD, Dword(500 + i));
        if (i != 17 && i != 18 && i != 19)
            Put(EntryKey(1, i), u"LineIndex", reg::REG_DWORD, Dword(600));
    }
    // Account 0 lacks entry 16's key. Account 1: entry 17's key without LineIndex, 18 holding a
    // string, 19 holding four bytes of another type, which reach a DWORD variable yet must not
    // count as a position.
    MakeKey(EntryKey(1, 17));
    Put(EntryKey(1, 18), u"LineIndex", reg::REG_SZ, Sz(u"7"));
    Put(EntryKey(1, 19), u"LineIndex", reg::REG_BINARY, Dword(999));
    // Account 2 has no entry keys at all.

    CAccountList list;
    EXPECT_TRUE(list.LoadAll());
    ASSERT_EQ(list.Count(), 3);
    // Entries 0 and 20 are stored properly in accounts 0 and 1 and serve as controls around the
    // damaged ones.
    auto positions = [&](int n) {
        std::string text;
        for (int i : {0, 16, 17, 18, 19, 20})
            text += std::to_string(list.At(n).GetLevel(i).lineIndex) + ",";
        return text;
    };
    EXPECT_EQ(positions(0), "500,0,517,518,519,520,");
    // 517, 518 and 519 are account 0's positions for those entries; the stored 7 and 999 must not
    // appear.
    EXPECT_EQ(positions(1), "600,600,517,518,519,600,");
    EXPECT_EQ(positions(2), "0,0,0,0,0,0,");
    // Account 1 had positions for these entries, so zeros here show that a missing key does not
    // carry them over.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(list.At(2).GetLevel(i).lineIndex, 0) << i;

    // 41 messages: one for entry 16 of account 0 and forty for account 2. The three entries
    // carried over in account 1 add none.
    std::string expected = "error loading line index";
    for (int i = 0; i < 40; ++i) expected += ",error loading line index";
    EXPECT_EQ(Messages(), expected);
}

TEST_F(AccountStore, SaveWritesTheExactKeysTypesAndBytes) {
    TempHive hive;
    // The frame's values may already be there: only the account's keys are missing.
    Put(kApp, u"Keyboard", reg::REG_DWORD, Dword(1));
    CAccount account(u"Z\u00e9");
    account.layoutPath = u"2";
    account.levelId = 21;
    // Four different bytes reveal the byte order, and the -1 below shows that a negative position
    // is stored unchanged as ffffffff.
    account.SetLineIndex(0, 0x01020304);
    account.SetLineIndex(5, -1);
    account.Save(0);

    EXPECT_EQ(Raw(AccountKey(0), u"Name"), "1:5a00e9000000");
    EXPECT_EQ(Raw(AccountKey(0), u"LayoutPath"), "1:32000000");
    EXPECT_EQ(Raw(AccountKey(0), u"Active"), "4:01000000");
    EXPECT_EQ(Raw(AccountKey(0), u"LevelId"), "4:15000000");
    EXPECT_EQ(Raw(EntryKey(0, 0), u"LineIndex"), "4:04030201");
    EXPECT_EQ(Raw(EntryKey(0, 5), u"LineIndex"), "4:ffffffff");
    // 0xd2 is 210, the position entry 39 has in a new account: untouched entries are written too.
    EXPECT_EQ(Raw(EntryKey(0, 39), u"LineIndex"), "4:d2000000");
    // Entry 39 is the last one written, and positions belong to the entry keys, not to the account
    // key itself.
    EXPECT_EQ(Raw(EntryKey(0, 40), u"LineIndex"), "no key");
    EXPECT_EQ(Raw(AccountKey(0), u"LineIndex"), "missing");
    EXPECT_EQ(Raw(kApp, u"Keyboard"), "4:01000000");

    // Any nonzero flag is written as 1; an existing key is overwritten value by value.
    struct Flag {
        int active;
        const char* stored;
    };
    for (const Flag f : {Flag{0, "4:00000000"}, Flag{1, "4:01000000"}, Flag{2, "4:01000000"},
                         Flag{-1, "4:01000000"}}) {
        account.active = f.active;
        account.name = u"";
        account.Save(0);
        EXPECT_EQ(Raw(AccountKey(0), u"Active"), f.stored) << f.active;
        EXPECT_EQ(Raw(AccountKey(0), u"Name"), "1:0000") << f.active;
    }
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(LoggedLines(), "");
}

// Compares every position, not just the three Describe shows, after a save and a load into a
// separate list.
TEST_F(AccountStore, SaveAllThenLoadAllGivesTheAccountsBack) {
    TempHive hive;
    CAccountList saved;
    ASSERT_TRUE(saved.AddAccount(CAccount(u"new")));
    ASSERT_TRUE(saved.AddAccount(CAccount(u"second")));
    saved.At(0).levelId = 26;
    saved.At(0).layoutPath = u"0";
    saved.At(0).SetLineIndex(26, 83);
    saved.At(0).SetLineIndex(3, -4);  // left for the view to treat as 0
    // An inactive account still gets its key; leaving it out would end the list early for any
    // account behind it.
    saved.At(1).active = 0;
    saved.At(1).SetLineIndex(39, 7);
    saved.SaveAll();
    hive.Reopen();

    CAccountList loaded;
    EXPECT_TRUE(loaded.LoadAll());
    ASSERT_EQ(loaded.Count(), 2);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(Describe(loaded.At(n)), Describe(saved.At(n))) << n;
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(loaded.At(n).GetLevel(i).lineIndex, saved.At(n).GetLevel(i).lineIndex)
                << n << " " << i;
            EXPECT_EQ(loaded.At(n).GetLevel(i).title, saved.At(n).GetLevel(i).title);
        }
    }
    // The literal catches a mistake that changes both lists alike, which comparing them with each
    // other would miss.
    EXPECT_EQ(Describe(loaded.At(0)), "new|0|1|26|0|0|210");
    EXPECT_EQ(loaded.At(0).GetLevel(3).lineIndex, -4);
    EXPECT_EQ(Messages(), "");
}

TEST(AccountList, AddAccountRefusesTakenNamesAndReusesAFreeSlot) {
    CAccountList list;
    EXPECT_TRUE(list.AddAccount(CAccount(u"Ann")));
    EXPECT_FALSE(list.AddAccount(CAccount(u"Ann")));
    EXPECT_EQ(list.Count(), 1);
    // Names are compared with case, so "ann" is not taken by "Ann".
    EXPECT_TRUE(list.AddAccount(CAccount(u"ann")));
    ASSERT_EQ(list.Count(), 2);

    // A free slot keeps its entry, layout and positions; it takes the name and the flag.
    list.At(1).active = 0;
    list.At(1).levelId = 9;
    list.At(1).layoutPath = u"0";
    list.At(1).SetLineIndex(9, 44);
    CAccount incoming(u"Cy");
    // Level 1 and position 1 differ from the slot's 9 and 44, so copying more than the name and
    // flag would show.
    incoming.levelId = 1;
    incoming.SetLineIndex(9, 1);
    EXPECT_TRUE(list.AddAccount(incoming));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(ToUtf8(list.At(1).name), "Cy");
    EXPECT_EQ(list.At(1).active, 1);
    EXPECT_EQ(list.At(1).levelId, 9);
    EXPECT_EQ(list.At(1).layoutPath, u"0");
    EXPECT_EQ(list.At(1).GetLevel(9).lineIndex, 44);
    // A refused name changes nothing, even with a free slot present.
    list.At(1).active = 0;
    // The name has to be checked before the slot is reused, or the free slot would turn into a
    // second "Ann".
    EXPECT_FALSE(list.AddAccount(CAccount(u"Ann")));
    EXPECT_EQ(ToUtf8(list.At(1).name), "Cy");
    EXPECT_EQ(list.At(1).active, 0);
    // With no free slot left, a new name is appended.
    list.At(1).active = 1;
    EXPECT_TRUE(list.AddAccount(CAccount(u"Dee")));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(ToUtf8(list.At(2).name), "Dee");
}

// A hive whose reads and writes throw, as an exhausted memory would: each operation's own
// catch-all logs its line and the operation ends with its failure value.
class ThrowingHive : public Hive {
public:
    // Keys seem to exist and can be created, so loading and saving get past their key checks to
    // the value calls that throw.
    reg::LSTATUS KeyExists(const std::u16string&) override { return reg::ERROR_SUCCESS; }
    reg::LSTATUS CreateKey(const std::u16string&) override { return reg::ERROR_SUCCESS; }
    reg::LSTATUS QueryValue(const std::u16string&, const std::u16string&, Value&) override {
        throw std::bad_alloc();
    }
    reg::LSTATUS SetValue(const std::u16string&, const Value&) override { throw std::bad_alloc(); }
    reg::LSTATUS ListKeys(std::vector<std::u16string>&) override { return reg::ERROR_SUCCESS; }
    reg::LSTATUS ListValues(const std::u16string&, std::vector<Value>&) override {
        return reg::ERROR_SUCCESS;
    }
    // Runs `apply` directly, so an exception from SetValue passes through to whoever asked for the
    // transaction.
    reg::LSTATUS Transaction(const std::function<reg::LSTATUS()>& apply) override {
        return apply();
    }
};

// The expected numbers are the line numbers logged for Account.cpp, so they must be updated here
// whenever those change.
TEST_F(AccountStore, FailuresInsideTheStoreAreLoggedWithTheirLines) {
    ThrowingHive throwing;
    Hive* previous = SetCurrentUserHive(&throwing);

    CAccountList list;
    EXPECT_FALSE(list.LoadAll());
    EXPECT_EQ(list.Count(), 0);
    // Name and LayoutPath fail with a message each, then the load ends before any message about
    // the active flag, and no half-read account joins the list.
    EXPECT_EQ(Messages(), "error loading account's name,error loading Layout Path");
    EXPECT_EQ(LoggedLines(), "522,522,447");

    CLevel level;
    level.lineIndex = 8;
    // A failed read leaves the position as it was, here 8.
    level.LoadLineIndex(0, 4);
    EXPECT_EQ(level.lineIndex, 8);
    level.SaveLineIndex(0, 4);
    CAccountList fresh;
    ASSERT_TRUE(fresh.AddAccount(CAccount(u"a")));
    ASSERT_TRUE(fresh.AddAccount(CAccount(u"b")));
    // Both accounts log 491, so a failure in the first does not keep the second from being tried.
    // The log is not cleared in between, hence the first three numbers again.
    fresh.SaveAll();
    EXPECT_EQ(LoggedLines(), "522,522,447,54,103,491,491");

    // `throwing` is a local, so the current hive must stop pointing to it before the test returns.
    SetCurrentUserHive(previous);
}

// A store that for a while cannot answer for account 0's key, as a hive locked by another
// writer past its timeout would at start-up: the account is not taken for missing, and the
// defaults never replace it at exit, when the store answers again.
class BusyHive : public ForwardingHive {
public:
    using ForwardingHive::ForwardingHive;
    bool busy = true;
    reg::LSTATUS KeyExists(const std::u16string& path) override {
        // Only account 0's key is refused, and with ERROR_BUSY rather than a not-found code; other
        // paths go on to the wrapped hive.
        if (busy && path == std::u16string(kApplicationKey) + u"\\0") return reg::ERROR_BUSY;
        return ForwardingHive::KeyExists(path);
    }
};

TEST_F(AccountStore, AnAccountKeyThatCannotBeReadIsNeverSavedOver) {
    TempHive hive;
    CAccount stored(u"learner");
    stored.levelId = 7;
    stored.SetLineIndex(7, 12);
    stored.Save(0);

    {
        // Wraps the hive that is current now, so it has to be built before it takes that hive's
        // place.
        BusyHive busy(*CurrentUserHive());
        Hive* real = SetCurrentUserHive(&busy);
        CAccountList list;
        EXPECT_FALSE(list.LoadAll());
        ASSERT_TRUE(list.AddAccount(CAccount(u"new")));
        // The store answers again before SaveAll, so asking it then would reveal nothing: the
        // failed read during LoadAll must itself keep account 0 from being written.
        busy.busy = false;
        list.SaveAll();
        SetCurrentUserHive(real);
    }

    CAccountList reread;
    ASSERT_TRUE(reread.LoadAll());
    // Everything is still the learner's; 0, 0 and 210 are the untouched default positions, and
    // entry 7 keeps its 12.
    EXPECT_EQ(Describe(reread.At(0)), "learner|1|1|7|0|0|210");
    EXPECT_EQ(reread.At(0).GetLevel(7).lineIndex, 12);
}

// With no hive at all, accounts can still be added in memory; loading returns false, and saving
// shows and logs nothing.
TEST_F(AccountStore, WithoutAHiveNothingLoadsAndSavingIsSilent) {
    Hive* previous = SetCurrentUserHive(nullptr);
    CAccountList list;
    EXPECT_FALSE(list.LoadAll());
    ASSERT_TRUE(list.AddAccount(CAccount(u"new")));
    list.SaveAll();
    EXPECT_EQ(Messages(), "");
    EXPECT_EQ(LoggedLines(), "");
    SetCurrentUserHive(previous);
}

}  // namespace
