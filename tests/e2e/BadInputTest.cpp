// Bad and damaged input around the real program: a hive of wrong types, a missing layout folder,
// a lesson file of noise, pictures that are none, a working folder where the log cannot be
// written. None of them may crash it, hang it or lose what is stored.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

#include "platform/Bytes.h"
#include "tests/e2e/E2e.h"
#include "tests/support/HiveFile.h"

namespace fs = std::filesystem;

namespace {

using BadInput = E2e;

TEST_F(BadInput, AHiveOfWrongTypesAndMissingKeysShowsEachMessageAndRunsOnTheFallbacks) {
    Trainer trainer(session);
    {
        // The block ends this object's life before the launch, so the test and the program do not
        // both hold the hive.
        HiveFile hive(trainer.HivePath());
        ASSERT_TRUE(hive.Ok());
        hive.SetDword(AccountKey(), u"Name", 5);        // not a string
        hive.SetString(AccountKey(), u"Active", u"1");  // not a number
        // No LayoutPath and no LevelId; entries 7 and 30 have no key.
        for (int entry = 0; entry < 40; ++entry) {
            // A skipped entry leaves its whole key out, which is a different case from entry 3,
            // whose key is there with a string where a number belongs. Each of the two missing
            // keys costs one message.
            if (entry == 7 || entry == 30) continue;
            if (entry == 3)
                hive.SetString(EntryKey(entry), u"LineIndex", u"12");  // ignored, no message
            else
                hive.SetDword(EntryKey(entry), u"LineIndex", std::uint32_t(entry == 5 ? 9 : 4));
        }
    }
    trainer.Launch();
    // Name, layout path, active flag, level id, and the two entry keys.
    EXPECT_EQ(trainer.DismissMessagesUntilFrame(), 6);
    ASSERT_TRUE(trainer.WaitForFrame());
    EXPECT_EQ(AwaitTitle(trainer, "Orvanta Tavrin : Lesson 1 - home row"),
              "Orvanta Tavrin : Lesson 1 - home row");
    const auto band = LineBand(session.SettledScreenshot());
    ASSERT_TRUE(band);
    // The fallback layout is Dvorak: lesson 1 from folder 0, from its stored line 4 on.
    const auto dvorak = trainer.LessonLines("0", "lesson1");
    EXPECT_TRUE(TypesAsExpected(trainer, *band, dvorak[5]));
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));

    HiveFile hive(trainer.HivePath());
    // The values used in place of the bad ones are saved on exit, so the hive now holds them with
    // their proper types.
    EXPECT_EQ(hive.String(AccountKey(), u"Name"), u"ErrorName");
    EXPECT_EQ(hive.String(AccountKey(), u"LayoutPath"), u"0");
    EXPECT_EQ(hive.Dword(AccountKey(), u"Active"), 0u);
    EXPECT_EQ(hive.Dword(AccountKey(), u"LevelId"), 0u);
    EXPECT_EQ(hive.Dword(EntryKey(0), u"LineIndex"), 7u);
    // Entry 5 was never opened and keeps its own 9, while the missing entry 7 now has a key with
    // 0. Entry 39 still has its 4, so the gaps at 7 and 30 did not shift the entries after them.
    EXPECT_EQ(hive.Dword(EntryKey(5), u"LineIndex"), 9u);
    EXPECT_EQ(hive.Dword(EntryKey(7), u"LineIndex"), 0u);
    EXPECT_EQ(hive.Dword(EntryKey(39), u"LineIndex"), 4u);
    EXPECT_EQ(trainer.LogLines().size(), 4u) << "nothing failed inside the program";
}

TEST_F(BadInput, AMissingLayoutFolderShowsTwoMessagesLeavesTheViewIdleAndLosesNothing) {
    Trainer trainer(session);
    fs::remove_all(trainer.Bin() / "1");
    {
        HiveFile hive(trainer.HivePath());
        hive.SetString(AccountKey(), u"Name", u"new");
        hive.SetString(AccountKey(), u"LayoutPath", u"1");
        hive.SetDword(AccountKey(), u"Active", 1);
        hive.SetDword(AccountKey(), u"LevelId", 3);
        // Each entry gets a value of its own, 1 to 40, so that an entry reset, swapped or shifted
        // by the run shows up in the comparison of the dumps.
        for (int entry = 0; entry < 40; ++entry)
            hive.SetDword(EntryKey(entry), u"LineIndex", std::uint32_t(entry + 1));
    }
    std::vector<std::string> before = HiveFile(trainer.HivePath()).Dump();

    trainer.Launch();
    EXPECT_EQ(trainer.DismissMessagesUntilFrame(), 2) << "Keys.txt and the lesson file";
    ASSERT_TRUE(trainer.WaitForFrame());
    const QImage idle = session.SettledScreenshot();
    EXPECT_FALSE(LineBand(idle)) << "no exercise line";
    // With no line to type, these keys must neither end the program nor open a window.
    trainer.Type(u"asdf");
    EXPECT_TRUE(trainer.Program().Running());
    EXPECT_EQ(trainer.OtherWindows(), "") << "a key in the idle view shows nothing more";
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));

    // Only the frame's own values may differ.
    std::vector<std::string> after = HiveFile(trainer.HivePath()).Dump();
    // Takes the rows by value, because it erases from them and the caller's dump should stay
    // whole.
    const auto accounts = [](std::vector<std::string> rows) {
        std::erase_if(rows, [](const std::string& row) {
            // The backslash at the end keeps the rows of the keys below this one. A value of the
            // key itself has a '|' after the key's name in the dump and is dropped.
            return row.rfind("Software\\Orvanta\\Orvanta Tavrin\\", 0) != 0;
        });
        return rows;
    };
    EXPECT_EQ(accounts(after), accounts(before));
    EXPECT_EQ(trainer.LogLines().size(), 4u) << "nothing failed inside the program";
}

TEST_F(BadInput, ALessonFileOfRandomBytesNeitherCrashesNorHangsTheProgram) {
    Trainer trainer(session);
    // The fixed seed gives the same 4096 bytes in every run, so a failure can be repeated.
    std::mt19937 random(20261218);
    std::string noise(4096, '\0');
    for (char& byte : noise) byte = char(random() & 0xFF);
    std::ofstream(trainer.Bin() / "1" / "lesson1.txt", std::ios::binary) << noise;

    trainer.Launch();
    // The number of messages is not checked here; the test asks only that the frame comes up after
    // them.
    trainer.DismissMessagesUntilFrame();
    ASSERT_TRUE(trainer.WaitForFrame());
    // The picture is not looked at; the call is there for its wait, so that the keys come after
    // the screen has settled.
    session.SettledScreenshot();
    trainer.Type(u"a;sldkfj");
    trainer.Key("Return Tab BackSpace Escape");
    EXPECT_TRUE(trainer.Program().Running());
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    HiveFile hive(trainer.HivePath());
    // Only the presence of the value is checked, not which level it names.
    EXPECT_TRUE(hive.Dword(AccountKey(), u"LevelId")) << "the account was saved";
    const auto log = trainer.LogLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "</Font> </P> </Body> </Html>") << "the run ended normally";
}

TEST_F(BadInput, PicturesThatAreNoneShowNothingAndTheSlideshowMovesOn) {
    Trainer trainer(session);
    const fs::path images = trainer.Bin() / "Images";
    // A folder with a picture's name gets into the listing by its extension, while c.png, written
    // below, does not.
    fs::create_directories(images / "x.jpg");
    std::ofstream(images / "a.jpg") << "not a picture\n";
    std::ofstream(images / "c.png") << "another pattern\n";
    QImage blue(64, 48, QImage::Format_RGB32);
    blue.fill(qRgb(20, 40, 200));
    ASSERT_TRUE(blue.save(QString::fromStdString((images / "b.jpg").string()), "JPG"));

    // The listing is a.jpg, b.jpg, x.jpg; the first start moves on to index 1, b.jpg.
    ASSERT_TRUE(trainer.Start());
    // The loops below leave out the right and bottom edges, so this covers 170 x 160 pixels.
    const Region corner = {1100, 40, 1270, 200};
    // Counts the pixels with a blue part above 150. The picture is filled with 200, which leaves
    // room for what JPEG changes. White or light grey would count too, so a result of 0 also means
    // that nothing light is drawn in the corner.
    const auto blueIn = [&](const QImage& screen) {
        int n = 0;
        for (int y = corner.top; y < corner.bottom; ++y)
            for (int x = corner.left; x < corner.right; ++x) n += qBlue(screen.pixel(x, y)) > 150;
        return n;
    };
    EXPECT_GT(blueIn(session.SettledScreenshot()), 1000) << "b.jpg";
    // F4 steps through the three files and wraps round: from index 1 to 2, then 0, then 1 again.
    // The index stored at the exit is therefore 1.
    trainer.Key("F4");
    EXPECT_EQ(blueIn(session.SettledScreenshot()), 0) << "x.jpg, a folder, shows nothing";
    trainer.Key("F4");
    EXPECT_EQ(blueIn(session.SettledScreenshot()), 0) << "a.jpg, not a picture, shows nothing";
    trainer.Key("F4");
    EXPECT_GT(blueIn(session.SettledScreenshot()), 1000) << "b.jpg again";
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    HiveFile hive(trainer.HivePath());
    EXPECT_EQ(hive.Dword(AppKey(), u"Image"), 1u);
    EXPECT_EQ(trainer.LogLines().size(), 4u) << "nothing failed inside the program";
}

// The frame's "WindowRect" as left, top, right, bottom; empty when it is not stored as 16 bytes.
std::vector<int> StoredWindowRect(HiveFile& hive) {
    // A row of the dump is key, value name, type and data, parted by '|'. The 3 is the type the
    // test below passes to SetRaw.
    const std::string prefix = Utf8(AppKey()) + "|WindowRect|3|";
    for (const std::string& row : hive.Dump()) {
        // Sixteen bytes are 32 hex digits, so a value of another length is passed over like a row
        // of another name.
        if (row.rfind(prefix, 0) != 0 || row.size() != prefix.size() + 32) continue;
        std::string bytes;
        // Two digits make one byte: "1A" becomes 26.
        for (std::size_t at = prefix.size(); at < row.size(); at += 2)
            bytes += char(std::stoul(row.substr(at, 2), nullptr, 16));
        std::vector<int> edges;
        // Going through a signed 32-bit number keeps negative edges: the bytes FF FF FF FF give
        // -1.
        for (std::size_t edge = 0; edge < 4; ++edge)
            edges.push_back(int(std::int32_t(ReadLe32(bytes, 4 * edge))));
        return edges;
    }
    // An empty result equals none of the expected rectangles, so a value that was not saved fails
    // the comparison.
    return {};
}

// A rectangle wholly off the screen keeps its size and is moved until it fits: "far off" is 1000 x
// 600, so its left edge becomes 1280 - 1000 = 280 and its top 1024 - 600 = 424. One larger than
// the screen is cut to it. One that is still partly visible stays as stored.
TEST_F(BadInput, AStoredWindowRectangleTooLargeOrOffTheScreenOpensOnIt) {
    // With these two as edges the width is 4294967295, more than an int can hold.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        std::vector<int> stored, shown;
    };
    // The screen is 1280 x 1024, without panels.
    const Case cases[] = {
        {"larger than the screen", {0, 0, 30000, 30000}, {0, 0, 1280, 1024}},
        {"the whole int range", {kMin, kMin, kMax, kMax}, {0, 0, 1280, 1024}},
        {"far off", {100000, 100000, 101000, 100600}, {280, 424, 1280, 1024}},
        {"on a second monitor no longer there", {1400, 100, 2400, 700}, {280, 100, 1280, 700}},
        {"partly off the screen, used as it is", {900, 700, 1900, 1300}, {900, 700, 1900, 1300}},
    };
    // One trainer serves all the cases, so each run starts from the hive the run before left, with
    // only the rectangle written anew.
    Trainer trainer(session);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            HiveFile hive(trainer.HivePath());
            std::string bytes;
            // The cast wraps a negative edge modulo 2^32, and StoredWindowRect turns it back.
            for (int edge : c.stored) bytes += Le32Bytes(std::uint32_t(edge));
            ASSERT_TRUE(hive.SetRaw(AppKey(), u"WindowRect", 3, bytes.data(), 16));
        }
        ASSERT_TRUE(trainer.Start());
        // If the tool's output cannot be read, these stay at -1 and the comparison fails instead
        // of using unset values.
        int x = -1, y = -1, width = -1, height = -1;
        const std::string geometry =
            trainer.ToolOutput({"xdotool", "getwindowgeometry", "--shell", trainer.Window()});
        // The blanks in the format also match the line ends between the tool's NAME=value lines;
        // %*d reads the window's number without storing it.
        std::sscanf(geometry.c_str(), "WINDOW=%*d X=%d Y=%d WIDTH=%d HEIGHT=%d", &x, &y, &width,
                    &height);
        EXPECT_EQ((std::vector<int>{x, y, x + width, y + height}), c.shown);
        EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
        HiveFile hive(trainer.HivePath());
        EXPECT_EQ(StoredWindowRect(hive), c.shown) << "the next save keeps where it was shown";
    }
}

TEST_F(BadInput, AWorkingFolderWhereTheLogCannotBeWrittenChangesNothingElse) {
    Trainer trainer(session);
    // As root no permission stops a write, but a folder in the log's place does.
    fs::create_directories(trainer.Work() / "Log.html");
    const auto lines = trainer.LessonLines("1", "lesson1");
    ASSERT_TRUE(trainer.Start());
    const auto band = LineBand(session.SettledScreenshot());
    ASSERT_TRUE(band);
    EXPECT_TRUE(TypesAsExpected(trainer, *band, lines[1]));
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    EXPECT_TRUE(fs::is_directory(trainer.Work() / "Log.html"));
    HiveFile hive(trainer.HivePath());
    EXPECT_EQ(hive.Dword(EntryKey(0), u"LineIndex"), 3u);
}

}  // namespace
