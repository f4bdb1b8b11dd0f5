// The saver that writes the progress while the trainer runs: through a connection of its own,
// opened on its own thread, and never hanging its caller when no such connection can be had.
#include <gtest/gtest.h>

#include "platform/Hive.h"
#include "shell/FrameSettings.h"
#include "shell/ProgressSaver.h"
#include "shell/WindowRect.h"
#include "tests/support/TempHive.h"

namespace {

const std::string kProgram = "/opt/ot/";

// A hive that gives no second connection, as one that cannot be opened again.
class SingleConnection final : public Hive {
public:
    explicit SingleConnection(Hive& hive) : m_hive(hive) {}
    LSTATUS KeyExists(const std::u16string& path) override { return m_hive.KeyExists(path); }
    LSTATUS CreateKey(const std::u16string& path) override { return m_hive.CreateKey(path); }
    LSTATUS QueryValue(const std::u16string& key, const std::u16string& name, Value& out) override {
        return m_hive.QueryValue(key, name, out);
    }
    LSTATUS SetValue(const std::u16string& key, const Value& value) override {
        return m_hive.SetValue(key, value);
    }
    LSTATUS ListKeys(std::vector<std::u16string>& paths) override { return m_hive.ListKeys(paths); }
    LSTATUS ListValues(const std::u16string& key, std::vector<Value>& values) override {
        return m_hive.ListValues(key, values);
    }
    LSTATUS Transaction(const std::function<LSTATUS()>& apply) override {
        return m_hive.Transaction(apply);
    }

private:
    Hive& m_hive;
};

ProgressSaver::Values SomeValues() {
    ProgressSaver::Values values;
    values.settings.imageIndex = 7;
    values.settings.imagesFolder = "/home/u/Bilder";
    values.outerRect = LtrbRect{5, 6, 705, 506};
    return values;
}

TEST(ProgressSaver, SavesThroughAConnectionOfItsOwn) {
    TempHive hive;
    {
        ProgressSaver saver(&hive.Hive());
        saver.Save(SomeValues());
        saver.Wait();
    }
    hive.Reopen();
    FrameSettings loaded;
    LoadFrameSettings(loaded, kProgram);
    EXPECT_EQ(loaded.imageIndex, 7u);
    EXPECT_EQ(loaded.imagesFolder, "/home/u/Bilder");
    const auto rect = ReadStoredWindowRect();
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->data, WindowRectBytes({5, 6, 705, 506}));
}

// Without a second connection nothing is saved, and neither a save nor the wait for it hangs,
// whether the saver has found that out yet or not.
TEST(ProgressSaver, WithoutAConnectionSavesNothingAndNeverWaits) {
    for (const bool waitFirst : {false, true}) {
        SCOPED_TRACE(waitFirst ? "wait, then save" : "save at once");
        TempHive hive;
        SingleConnection single(hive.Hive());
        {
            ProgressSaver saver(&single);
            if (waitFirst) saver.Wait();
            saver.Save(SomeValues());
            saver.Wait();
            saver.Save(SomeValues());
        }
        hive.Reopen();
        FrameSettings loaded;
        LoadFrameSettings(loaded, kProgram);
        EXPECT_EQ(loaded.imageIndex, 0u);
        EXPECT_FALSE(ReadStoredWindowRect());
    }
}

TEST(ProgressSaver, WithoutAHiveSavesNothing) {
    TempHive hive;
    {
        ProgressSaver saver(nullptr);
        saver.Save(SomeValues());
        saver.Wait();
    }
    hive.Reopen();
    EXPECT_FALSE(ReadStoredWindowRect());
}

}  // namespace
