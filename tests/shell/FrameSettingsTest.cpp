/*
 * Checks how the frame's settings pass to and from the application key, down to the bytes stored.
 * A test either writes raw values with Put and loads them, or stores a FrameSettings, reopens the
 * hive and loads into a fresh one. Neither Put nor the load and store calls take a hive, so a
 * TempHive has to be alive before them. Values that are missing or unusable must give defaults,
 * and a window rectangle or statistics size that is absent must not be written.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "course/Account.h"
#include "platform/RegKey.h"
#include "shell/FrameSettings.h"
#include "shell/WindowRect.h"
#include "tests/support/TempHive.h"

namespace {

// The closing slash matters: the default images folder is expected as this path with "Images"
// directly after it.
const std::string kProgram = "/opt/ot/";

// Writes a value of any type into the application key, creating it.
void Put(const char16_t* name, std::uint32_t type, const std::string& bytes) {
    CRegKey key;
    // A failed ASSERT leaves only Put, not the test that called it, so the test runs on and its
    // later checks may fail as well.
    ASSERT_EQ(key.Create(reg::HKEY_CURRENT_USER, kApplicationKey), reg::ERROR_SUCCESS);
    ASSERT_EQ(key.SetValue(name, type, bytes.data(), std::uint32_t(bytes.size())),
              reg::ERROR_SUCCESS);
}

// Lowest byte first whatever the machine's own order: 7 becomes 07 00 00 00.
std::string Dword(std::uint32_t v) {
    std::string b;
    for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
    return b;
}

// UTF-16, low byte first, with the terminator counted in the bytes: "0" becomes 30 00 00 00 and
// empty text 00 00.
std::string Sz(const std::u16string& text) {
    std::string b;
    for (char16_t c : text + u'\0') {
        b.push_back(char(c & 0xFF));
        b.push_back(char(c >> 8));
    }
    return b;
}

std::string Loaded(const FrameSettings& s) {
    return "image " + std::to_string(s.imageIndex) + " keyboard " + std::to_string(s.showKeyboard) +
           " folder " + s.imagesFolder;
}

// The key is looked for after the load, so a load that created it just to read from it would fail
// here.
TEST(FrameSettings, FirstStartUsesDefaultsAndCreatesNothing) {
    TempHive hive;
    FrameSettings s;
    LoadFrameSettings(s, kProgram);
    EXPECT_EQ(Loaded(s), "image 0 keyboard 1 folder /opt/ot/Images");
    EXPECT_EQ(hive.Hive().KeyExists(kApplicationKey), reg::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(ReadStoredWindowRect(), std::nullopt);
}

TEST(FrameSettings, StoredValuesAndTheirFallbacks) {
    struct Value {
        const char16_t* name;
        std::uint32_t type;
        std::string bytes;
    };
    struct Case {
        const char* name;
        std::vector<Value> values;
        std::string expected;
    };
    const std::u16string longest(259, u'x');
    // The folder's limit includes the terminator: 259 characters make 260 with it and fit, while
    // one more gives the default folder, not a shortened path. An empty folder also means the
    // default. Variables such as $HOME stay unexpanded, and the image number is not limited on
    // loading, even at 4294967295.
    const Case cases[] = {
        {"all three",
         {{u"Image", reg::REG_DWORD, Dword(7)},
          {u"Keyboard", reg::REG_DWORD, Dword(0)},
          {u"ImagesFolder", reg::REG_SZ, Sz(u"/pics")}},
         "image 7 keyboard 0 folder /pics"},
        {"key without Keyboard shows it",
         {{u"Image", reg::REG_DWORD, Dword(4294967295u)}},
         "image 4294967295 keyboard 1 folder /opt/ot/Images"},
        {"unexpanded folder",
         {{u"ImagesFolder", reg::REG_EXPAND_SZ, Sz(u"$HOME/p")}},
         "image 0 keyboard 1 folder $HOME/p"},
        {"259 characters fit",
         {{u"ImagesFolder", reg::REG_SZ, Sz(longest)}},
         "image 0 keyboard 1 folder " + std::string(259, 'x')},
        {"260 characters do not",
         {{u"ImagesFolder", reg::REG_SZ, Sz(longest + u"x")}},
         "image 0 keyboard 1 folder /opt/ot/Images"},
        {"empty folder",
         {{u"ImagesFolder", reg::REG_SZ, Sz(u"")}},
         "image 0 keyboard 1 folder /opt/ot/Images"},
        {"Keyboard of the wrong type",
         {{u"Keyboard", reg::REG_SZ, Sz(u"0")}},
         "image 0 keyboard 1 folder /opt/ot/Images"},
    };
    // Each case gets a new hive, or values put by an earlier row would stand in for ones this row
    // leaves out.
    for (const Case& c : cases) {
        TempHive hive;
        for (const Value& v : c.values) Put(v.name, v.type, v.bytes);
        FrameSettings s;
        LoadFrameSettings(s, kProgram);
        EXPECT_EQ(Loaded(s), c.expected) << c.name;
    }
}

TEST(FrameSettings, SoundAndWrongKeyMarksRoundTripAndDefault) {
    struct Case {
        const char* name;
        std::optional<std::uint32_t> sound, marks;  // stored before the load, if any
        int expectedSound, expectedMarks;
    };
    // A stored flag is not reduced to 0 or 1: 7 comes back as 7, both from the load and after a
    // store.
    const Case cases[] = {
        {"first start: beep, no marks", std::nullopt, std::nullopt, 1, 0},
        {"silent and marked", 0u, 1u, 0, 1},
        {"only one stored", std::nullopt, 1u, 1, 1},
        {"odd flags kept as they are", 7u, 2u, 7, 2},
    };
    for (const Case& c : cases) {
        TempHive hive;
        if (c.sound) Put(u"Sound", reg::REG_DWORD, Dword(*c.sound));
        if (c.marks) Put(u"MarkWrongKeys", reg::REG_DWORD, Dword(*c.marks));
        FrameSettings s;
        LoadFrameSettings(s, kProgram);
        EXPECT_EQ(s.sound, c.expectedSound) << c.name;
        EXPECT_EQ(s.markWrongKeys, c.expectedMarks) << c.name;

        StoreFrameSettings(s, std::nullopt);
        hive.Reopen();
        FrameSettings again;
        // No case expects -1, so a field the second load failed to set would show.
        again.sound = -1;
        again.markWrongKeys = -1;
        LoadFrameSettings(again, kProgram);
        EXPECT_EQ(again.sound, c.expectedSound) << c.name;
        EXPECT_EQ(again.markWrongKeys, c.expectedMarks) << c.name;
    }
    // A value of the wrong type is ignored like a missing one.
    TempHive hive;
    Put(u"Sound", reg::REG_SZ, Sz(u"0"));
    FrameSettings s;
    LoadFrameSettings(s, kProgram);
    EXPECT_EQ(s.sound, 1);
}

TEST(FrameSettings, StoreThenLoadAndTheMinimisedRectangle) {
    TempHive hive;
    FrameSettings stored;
    stored.imageIndex = 12;
    stored.showKeyboard = 0;
    stored.imagesFolder = "/home/u/Bilder";
    StoreFrameSettings(stored, LtrbRect{5, 6, 705, 506});

    // This returns the value raw, with its type and bytes; judging whether it is usable is left to
    // ChooseWindowRect.
    const auto rect = ReadStoredWindowRect();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->type, reg::REG_BINARY);
    EXPECT_EQ(rect->data, WindowRectBytes({5, 6, 705, 506}));

    // Closed while minimised: the rectangle of the earlier close stays.
    stored.imageIndex = 13;
    StoreFrameSettings(stored, std::nullopt);
    hive.Reopen();
    // The new image number is read back below, which shows that the second store did write and
    // left out only the rectangle.
    EXPECT_EQ(ReadStoredWindowRect()->data, WindowRectBytes({5, 6, 705, 506}));

    FrameSettings loaded;
    LoadFrameSettings(loaded, kProgram);
    EXPECT_EQ(Loaded(loaded), "image 13 keyboard 0 folder /home/u/Bilder");
}

}  // namespace

namespace {

TEST(FrameSettings, TheFolderComesBackAsTheBytesItWas) {
    TempHive hive;
    struct Case {
        const char* name;
        std::string folder;
        std::u16string stored;
    };
    // The bytes C3 AB are valid UTF-8 and become the one character U+00EB. A lone E9 is not, so it
    // is stored as DC00 + E9 = DCE9, a code that valid text never yields, and loading can turn it
    // back into the same byte.
    const Case cases[] = {
        {"a UTF-8 folder is stored as its text", "/home/zo\xC3\xABl/Bilder",
         u"/home/zo\u00EBl/Bilder"},
        {"a folder whose name is no UTF-8", "/home/jos\xE9/Images", u"/home/jos\xDCE9/Images"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameSettings stored;
        stored.imagesFolder = c.folder;
        StoreFrameSettings(stored, std::nullopt);
        CRegKey key;
        // The stored text is read directly as well, since a round trip alone would also pass with
        // two conversions that are wrong in matching ways.
        ASSERT_EQ(key.Open(reg::HKEY_CURRENT_USER, kApplicationKey, reg::KEY_READ),
                  reg::ERROR_SUCCESS);
        char16_t text[260] = {};
        std::uint32_t chars = 260;
        ASSERT_EQ(key.QueryStringValue(u"ImagesFolder", text, &chars), reg::ERROR_SUCCESS);
        EXPECT_EQ(std::u16string(text), c.stored);
        FrameSettings loaded;
        LoadFrameSettings(loaded, kProgram);
        EXPECT_EQ(loaded.imagesFolder, c.folder);
    }
}

TEST(FrameSettings, TheStatisticsSizeIsKeptOnlyOnceThereIsOne) {
    struct Case {
        const char* name;
        std::optional<std::uint32_t> width, height;  // stored before the load, if any
        std::optional<Size> expected;
    };
    // Width and height stand or fall together: one that is missing, zero or as large as 70000
    // discards the other too.
    const Case cases[] = {
        {"never opened", std::nullopt, std::nullopt, std::nullopt},
        {"both stored", 900u, 640u, Size{900, 640}},
        {"only the width", 900u, std::nullopt, std::nullopt},
        {"a zero side", 0u, 640u, std::nullopt},
        {"a side no screen has", 900u, 70000u, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempHive hive;
        if (c.width) Put(u"StatisticsWidth", reg::REG_DWORD, Dword(*c.width));
        if (c.height) Put(u"StatisticsHeight", reg::REG_DWORD, Dword(*c.height));
        FrameSettings s;
        LoadFrameSettings(s, kProgram);
        EXPECT_EQ(s.statisticsSize, c.expected);
    }

    // A store without a size writes neither value; one with a size writes both, read back.
    TempHive hive;
    FrameSettings s;
    StoreFrameSettings(s, std::nullopt);
    CRegKey key;
    // The key must open for the next checks to mean anything: without it both queries would fail
    // and seem to prove that no size was written.
    ASSERT_EQ(key.Open(reg::HKEY_CURRENT_USER, kApplicationKey, reg::KEY_READ), reg::ERROR_SUCCESS);
    std::uint32_t value = 0;
    EXPECT_NE(key.QueryDWORDValue(u"StatisticsWidth", value), reg::ERROR_SUCCESS);
    EXPECT_NE(key.QueryDWORDValue(u"StatisticsHeight", value), reg::ERROR_SUCCESS);
    s.statisticsSize = Size{1024, 700};
    StoreFrameSettings(s, std::nullopt);
    hive.Reopen();
    FrameSettings loaded;
    LoadFrameSettings(loaded, kProgram);
    EXPECT_EQ(loaded.statisticsSize, (Size{1024, 700}));
}

}  // namespace
