// The saver that writes the progress while the trainer runs: through a connection of its own,
// opened on its own thread, and never hanging its caller when no such connection can be had.
#include <gtest/gtest.h>

#include "course/Account.h"
#include "platform/Hive.h"
#include "platform/SerialWorker.h"
#include "platform/Text.h"
#include "shell/FrameSettings.h"
#include "shell/ProgressSaver.h"
#include "shell/WindowRect.h"
#include "tests/support/ForwardingHive.h"
#include "tests/support/TempHive.h"

namespace {

// A hive that gives no second connection, as one that cannot be opened again.
using SingleConnection = ForwardingHive;

CAccountList SomeAccounts() {
    CAccountList list;
    list.AddAccount(CAccount(u"Ada"));
    list.At(0).levelId = 3;
    return list;
}

// The accounts and nothing else: the frame's values are the exit's to store.
TEST(ProgressSaver, SavesTheAccountsThroughAConnectionOfItsOwn) {
    TempHive hive;
    {
        ProgressSaver saver(&hive.Hive());
        saver.Save(SomeAccounts());
        saver.Wait();
    }
    hive.Reopen();
    CAccountList loaded;
    ASSERT_TRUE(loaded.LoadAll());
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.At(0).name, u"Ada");
    EXPECT_EQ(loaded.At(0).levelId, 3);
    EXPECT_FALSE(ReadStoredWindowRect());
    std::vector<Hive::Value> frameValues;
    hive.Hive().ListValues(kApplicationKey, frameValues);
    for (const Hive::Value& value : frameValues)
        ADD_FAILURE() << "a frame value written: " << ToUtf8(value.name);
}

// On a worker it shares, the saver's jobs take turns with the others' and leave the worker's
// current hive as they found it; its connection goes when it does, while the worker runs on.
TEST(ProgressSaver, SavesOnTheWorkerItIsGivenBetweenItsOtherJobs) {
    TempHive hive;
    SerialWorker worker("shared");
    std::string order;
    {
        ProgressSaver saver(&hive.Hive(), &worker);
        worker.Post([&] { order += "before "; });
        saver.Save(SomeAccounts());
        worker.Post(
            [&] { order += CurrentUserHive() == nullptr ? "after, no hive" : "after, a hive"; });
        saver.Wait();
    }
    worker.Call([] {});
    EXPECT_EQ(order, "before after, no hive");
    hive.Reopen();
    CAccountList loaded;
    ASSERT_TRUE(loaded.LoadAll());
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.At(0).name, u"Ada");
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
            saver.Save(SomeAccounts());
            saver.Wait();
            saver.Save(SomeAccounts());
        }
        hive.Reopen();
        CAccountList loaded;
        loaded.LoadAll();
        EXPECT_EQ(loaded.Count(), 0);
    }
}

TEST(ProgressSaver, WithoutAHiveSavesNothing) {
    TempHive hive;
    {
        ProgressSaver saver(nullptr);
        saver.Save(SomeAccounts());
        saver.Wait();
    }
    hive.Reopen();
    CAccountList loaded;
    loaded.LoadAll();
    EXPECT_EQ(loaded.Count(), 0);
}

}  // namespace
