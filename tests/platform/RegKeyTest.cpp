/*
 * Checks CRegKey against a table of small scenarios, each run as its own test on a freshly filled
 * hive. A row's function receives a closed key, opens it, performs a few calls and returns status
 * numbers and data as one string, which the test body compares with the expected text. The helpers
 * start their output variables at recognisable values, so the string also shows what a failing
 * call left alone. The hive is shared state reached through HKEY_CURRENT_USER instead of an
 * argument, which is why the last test can take it away and has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/RegKey.h"
#include "platform/Text.h"
#include "tests/support/TempHive.h"

namespace {

const std::u16string kKey = u"Software\\Test";

// Appends one char per number, so zero bytes inside the data are kept: {'a', 0, 'b', 0, 0, 0}
// gives six bytes, "ab" and its terminator in UTF-16LE.
std::string Bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += char(b);
    return s;
}

std::string Hex(const std::string& bytes) {
    std::string out;
    char buf[4];
    // Unsigned matters here: a negative char would be widened with its sign, and the byte e9 would
    // no longer print as two digits.
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        out += buf;
    }
    return out;
}

// Prints the number with its highest digit first, not the bytes in stored order: 10 becomes
// "0000000a".
std::string Dword(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", v);
    return buf;
}

// Each case runs on a fresh hive holding kKey with the values below and shows what it saw as
// "status detail", so that a failure prints both.
struct Case {
    const char* name;
    // Receives a key that has not been opened yet. Most rows open it through Opened, while the
    // rows about opening and closed keys call it directly.
    std::function<std::string(CRegKey&)> run;
    const char* expected;
};

class RegKeyTable : public ::testing::TestWithParam<Case> {
protected:
    // A failed ASSERT here keeps the test body from running, so a row is not judged on a
    // half-filled hive.
    void SetUp() override {
        ASSERT_EQ(m_temp.Hive().CreateKey(kKey), reg::ERROR_SUCCESS);
        // Stored through the hive itself because the typed setters write well-formed data. These
        // rows need malformed values too: dw2 holds two bytes and dw8 eight, odd ends in half a
        // character, nonul has no terminator and empty has no bytes at all.
        const Hive::Value values[] = {
            {u"dw", reg::REG_DWORD, Bytes({0x0a, 0, 0, 0})},
            {u"dw2", reg::REG_DWORD, Bytes({0x34, 0x12})},
            {u"dw8", reg::REG_DWORD, Bytes({1, 0, 0, 0, 0, 0, 0, 0})},
            {u"sz", reg::REG_SZ, Bytes({'a', 0, 'b', 0, 0, 0})},
            {u"sz4", reg::REG_SZ, Bytes({'a', 0, 0, 0})},
            {u"ex", reg::REG_EXPAND_SZ, Bytes({'%', 0, 'X', 0, '%', 0, 0, 0})},
            {u"odd", reg::REG_SZ, Bytes({'a', 0, 0})},
            {u"nonul", reg::REG_SZ, Bytes({'a', 0, 'b', 0})},
            {u"empty", reg::REG_SZ, ""},
            {u"bin16", reg::REG_BINARY, std::string(16, '\x7f')},
        };
        for (const auto& v : values) ASSERT_EQ(m_temp.Hive().SetValue(kKey, v), reg::ERROR_SUCCESS);
    }
    // Belongs to the fixture, which is built anew for each test, so what one row writes cannot be
    // seen by another. It also outlives the key declared in the test body.
    TempHive m_temp;
};

std::string S(reg::LSTATUS s) {
    return std::to_string(s);
}

// Braced lists run in order, unlike the operands of +.
std::string Join(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : " ") + p;
    return out;
}

// The starting value shows which bytes the call wrote. The two stored bytes 34 12 replace just the
// low half and give aabb1234, while a call that writes nothing leaves aabbccdd. Data of the wrong
// type but fitting size is still copied, hence 00000061 beside status 13.
std::string QueryDword(CRegKey& k, const char16_t* name) {
    std::uint32_t v = 0xAABBCCDD;
    const reg::LSTATUS s = k.QueryDWORDValue(name, v);
    return S(s) + " " + Dword(v);
}

// A null buffer asks for the length alone, in characters with the terminator: six bytes give 3,
// and three bytes round up to 2. The initial 99 would show through if a failing call did not reset
// the count.
std::string QueryLength(CRegKey& k, const char16_t* name) {
    std::uint32_t chars = 99;
    const reg::LSTATUS s = k.QueryStringValue(name, nullptr, &chars);
    return S(s) + " " + std::to_string(chars);
}

// `room` is the capacity the call is told and must not exceed the ten characters really there. The
// '#' filling makes a missing terminator visible, since the text would then run on into it.
std::string QueryString(CRegKey& k, const char16_t* name, std::uint32_t room = 10) {
    char16_t buffer[10];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    std::uint32_t chars = room;
    const reg::LSTATUS s = k.QueryStringValue(name, buffer, &chars);
    std::u16string shown(buffer, std::find(buffer, buffer + 10, u'\0'));
    if (shown.size() > 10) shown.resize(10);
    // The text is shown on success alone, so the expected string of a failed call ends in a space,
    // as in "13 0 ".
    return S(s) + " " + std::to_string(chars) + " " + ToUtf8(s == reg::ERROR_SUCCESS ? shown : u"");
}

// Type and bytes as the raw query sees them.
std::string Raw(CRegKey& k, const char16_t* name) {
    // `size` goes in as the capacity and comes back as the number of bytes stored, which then
    // bounds the hex output.
    std::uint32_t type = 0, size = 64;
    char data[64];
    const reg::LSTATUS s = k.QueryValue(name, &type, data, &size);
    if (s != reg::ERROR_SUCCESS) return S(s);
    return S(s) + " " + std::to_string(type) + ":" + Hex(std::string(data, size));
}

// Returns the same key, so that a row can open and use it in one expression. EXPECT is used
// because ASSERT cannot appear in a function that returns a value.
CRegKey& Opened(CRegKey& k, reg::REGSAM access = reg::KEY_READ | reg::KEY_WRITE) {
    EXPECT_EQ(k.Open(reg::HKEY_CURRENT_USER, kKey, access), reg::ERROR_SUCCESS);
    return k;
}

// The numbers are Windows status codes: 0 success, 2 not found, 5 access denied, 6 invalid handle,
// 13 invalid data, 161 bad path and 234 more data.
const Case kCases[] = {
    // QueryDWORDValue
    {"dword", [](CRegKey& k) { return QueryDword(Opened(k), u"dw"); }, "0 0000000a"},
    {"short dword fills low bytes", [](CRegKey& k) { return QueryDword(Opened(k), u"dw2"); },
     "0 aabb1234"},
    {"long dword fails untouched", [](CRegKey& k) { return QueryDword(Opened(k), u"dw8"); },
     "234 aabbccdd"},
    {"string of 4 bytes as dword", [](CRegKey& k) { return QueryDword(Opened(k), u"sz4"); },
     "13 00000061"},
    {"binary too long as dword", [](CRegKey& k) { return QueryDword(Opened(k), u"bin16"); },
     "234 aabbccdd"},
    {"missing dword", [](CRegKey& k) { return QueryDword(Opened(k), u"nope"); }, "2 aabbccdd"},
    {"value names ignore case", [](CRegKey& k) { return QueryDword(Opened(k), u"DW"); },
     "0 0000000a"},
    // QueryStringValue without a buffer
    {"length of sz", [](CRegKey& k) { return QueryLength(Opened(k), u"sz"); }, "0 3"},
    {"length of expand sz", [](CRegKey& k) { return QueryLength(Opened(k), u"ex"); }, "0 4"},
    {"length of odd data rounds up", [](CRegKey& k) { return QueryLength(Opened(k), u"odd"); },
     "0 2"},
    {"length of dword", [](CRegKey& k) { return QueryLength(Opened(k), u"dw"); }, "13 0"},
    {"length of missing", [](CRegKey& k) { return QueryLength(Opened(k), u"nope"); }, "2 0"},
    // QueryStringValue with a buffer
    {"string", [](CRegKey& k) { return QueryString(Opened(k), u"sz"); }, "0 3 ab"},
    {"expand sz not expanded", [](CRegKey& k) { return QueryString(Opened(k), u"ex"); }, "0 4 %X%"},
    {"odd byte count", [](CRegKey& k) { return QueryString(Opened(k), u"odd"); }, "13 0 "},
    {"no final NUL", [](CRegKey& k) { return QueryString(Opened(k), u"nonul"); }, "13 0 "},
    {"zero bytes", [](CRegKey& k) { return QueryString(Opened(k), u"empty"); }, "0 0 "},
    {"buffer too small", [](CRegKey& k) { return QueryString(Opened(k), u"sz", 2); }, "234 3 "},
    {"string from binary", [](CRegKey& k) { return QueryString(Opened(k), u"bin16"); }, "13 0 "},
    // Writing
    {"set dword is 4 bytes LE",
     [](CRegKey& k) {
         return Join({S(Opened(k).SetDWORDValue(u"new", 0x01020304)), Raw(k, u"new")});
     },
     "0 0 4:04030201"},
    {"set string with NUL",
     [](CRegKey& k) {
         // The terminator is stored as well: 6800 for h, e900 for é, then 0000.
         return Join({S(Opened(k).SetStringValue(u"new", u"hé")), Raw(k, u"new")});
     },
     "0 0 1:6800e9000000"},
    {"set empty string",
     [](CRegKey& k) {
         return Join({S(Opened(k).SetStringValue(u"new", u"")), Raw(k, u"new")});
     },
     "0 0 1:0000"},
    {"set null string writes nothing",
     [](CRegKey& k) {
         // Status 13 must come without side effects: sz keeps its old bytes, and reading the new
         // name gives 2 because it was not created.
         return Join({S(Opened(k).SetStringValue(u"sz", nullptr)), Raw(k, u"sz"),
                      S(k.SetStringValue(u"new", nullptr)), Raw(k, u"new")});
     },
     "13 0 1:610062000000 13 2"},
    {"replace changes the type",
     [](CRegKey& k) {
         return Join({S(Opened(k).SetDWORDValue(u"SZ", 7)), Raw(k, u"sz")});
     },
     "0 0 4:07000000"},
    {"raw binary of 16 bytes",
     [](CRegKey& k) {
         // Read back under another case, which shows that the lookup ignores case for raw values
         // too.
         const char rect[16] = {1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0};
         return Join({S(Opened(k).SetValue(u"WindowRect", reg::REG_BINARY, rect, 16)),
                      Raw(k, u"windowrect")});
     },
     "0 0 3:01000000020000000300000004000000"},
    // QueryValue's size handshake
    {"raw size only",
     [](CRegKey& k) {
         std::uint32_t type = 0, size = 0;
         const reg::LSTATUS s = Opened(k).QueryValue(u"bin16", &type, nullptr, &size);
         return Join({S(s), std::to_string(type), std::to_string(size)});
     },
     "0 3 16"},
    {"raw buffer too small",
     [](CRegKey& k) {
         // With 8 bytes offered for 16, the call fails but replaces the size with the one needed,
         // so a caller can allocate and ask again.
         std::uint32_t size = 8;
         char data[8];
         const reg::LSTATUS s = Opened(k).QueryValue(u"bin16", nullptr, data, &size);
         return Join({S(s), std::to_string(size)});
     },
     "234 16"},
    // Keys
    {"open never creates",
     [](CRegKey& k) {
         // Opened twice on purpose: had the first call created the key, the second would succeed.
         const reg::LSTATUS a = k.Open(reg::HKEY_CURRENT_USER, u"Software\\Missing");
         const reg::LSTATUS b = k.Open(reg::HKEY_CURRENT_USER, u"Software\\Missing");
         return Join({S(a), S(b), (k.IsOpen() ? "open" : "closed")});
     },
     "2 2 closed"},
    {"create makes the whole path",
     [](CRegKey& k) {
         const reg::LSTATUS a = k.Create(reg::HKEY_CURRENT_USER, u"A\\B\\C");
         CRegKey other;
         return Join({S(a), S(other.Open(reg::HKEY_CURRENT_USER, u"A")),
                      S(other.Open(reg::HKEY_CURRENT_USER, u"a\\b")),
                      S(other.Open(reg::HKEY_CURRENT_USER, u"A\\B\\C"))});
     },
     "0 0 0 0"},
    {"create under an open key",
     [](CRegKey& k) {
         CRegKey child;
         const reg::LSTATUS a = child.Create(Opened(k), u"7\\8");
         CRegKey other;
         return Join({S(a), S(other.Open(reg::HKEY_CURRENT_USER, u"software\\TEST\\7\\8"))});
     },
     "0 0"},
    {"create under itself",
     [](CRegKey& k) {
         // The key is both parent and target, so Create has to use the parent's path before
         // replacing what the key holds.
         const reg::LSTATUS a = Opened(k).Create(k, u"sub");
         return Join({S(a), ToUtf8(k.Path())});
     },
     "0 Software\\Test\\sub"},
    {"create under a read-only key",
     [](CRegKey& k) {
         // Creating below a read-only parent is denied, but an empty path names the existing
         // parent itself and succeeds. Directly under HKEY_CURRENT_USER, an empty path gives 161
         // instead.
         CRegKey child;
         return Join({S(child.Create(Opened(k, reg::KEY_READ), u"new")), S(child.Create(k, u""))});
     },
     "5 0"},
    {"empty names in a path",
     [](CRegKey& k) {
         return Join({S(k.Create(reg::HKEY_CURRENT_USER, u"A\\\\B")),
                      S(k.Create(reg::HKEY_CURRENT_USER, u"\\A")),
                      S(k.Open(reg::HKEY_CURRENT_USER, u""))});
     },
     "161 161 161"},
    {"a failed open closes the key held",
     [](CRegKey& k) {
         // A key is held first, so that the failed Open has something to close; the write
         // afterwards then gives 6.
         Opened(k);
         const reg::LSTATUS s = k.Open(reg::HKEY_CURRENT_USER, u"Nope");
         return Join({S(s), (k.IsOpen() ? "open" : "closed"), S(k.SetDWORDValue(u"x", 1))});
     },
     "2 closed 6"},
    {"closed key fails",
     [](CRegKey& k) {
         std::uint32_t v = 0, chars = 0;
         return Join({S(k.QueryDWORDValue(u"dw", v)), S(k.QueryStringValue(u"sz", nullptr, &chars)),
                      S(k.SetDWORDValue(u"dw", 1)), S(k.SetStringValue(u"sz", u"x"))});
     },
     "6 6 6 6"},
    {"closed after Close",
     [](CRegKey& k) {
         std::uint32_t v = 0;
         Opened(k).Close();
         return S(k.QueryDWORDValue(u"dw", v));
     },
     "6"},
    {"read-only key refuses writes",
     [](CRegKey& k) {
         Opened(k, reg::KEY_READ);
         // The closing query finds dw still at 10, so the refused writes changed nothing and
         // reading still works.
         return Join({S(k.SetDWORDValue(u"dw", 1)), S(k.SetStringValue(u"sz", u"x")),
                      S(k.SetValue(u"bin16", reg::REG_BINARY, "x", 1)), QueryDword(k, u"dw")});
     },
     "5 5 5 0 0000000a"},
    {"write-only key refuses reads",
     [](CRegKey& k) {
         Opened(k, reg::KEY_WRITE);
         return Join({QueryDword(k, u"dw"), S(k.SetDWORDValue(u"dw", 3))});
     },
     "5 aabbccdd 0"},
};

TEST_P(RegKeyTable, GivesTheStatusAndDataCallersRelyOn) {
    CRegKey key;
    EXPECT_EQ(GetParam().run(key), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(, RegKeyTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold just letters, digits and underscores, so other
                             // characters become underscores. Row names must therefore stay
                             // distinct after this mapping.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(RegKeyWithoutHive, EveryOperationFails) {
    // The old hive is kept and restored at the end for the tests that follow. The checks between
    // are EXPECT, since a failing ASSERT would return before the restore.
    Hive* previous = SetCurrentUserHive(nullptr);
    CRegKey key;
    std::uint32_t v = 0;
    EXPECT_NE(key.Create(reg::HKEY_CURRENT_USER, u"A"), reg::ERROR_SUCCESS);
    EXPECT_NE(key.Open(reg::HKEY_CURRENT_USER, u"A"), reg::ERROR_SUCCESS);
    EXPECT_NE(key.QueryDWORDValue(u"x", v), reg::ERROR_SUCCESS);
    SetCurrentUserHive(previous);
}

}  // namespace
