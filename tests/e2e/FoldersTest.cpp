// Where the program lives: a folder is named by bytes, which need not be text.
#include <filesystem>

#include "tests/e2e/E2e.h"

namespace fs = std::filesystem;

namespace {

using Folders = E2e;

TEST_F(Folders, AProgramFolderWhoseNameIsNotUtf8FindsEveryDataFile) {
    Trainer::Options options;
    options.binFolder = "jos\xe9/bin";  // Latin-1, as an older system may have named it
    Trainer trainer(session, options);
    ASSERT_TRUE(fs::exists(trainer.Bin() / "1" / "lesson1.txt"));
    ASSERT_TRUE(trainer.Start()) << "the frame is shown";
    // The first lesson runs (an idle view would show the product name alone): its keys and
    // lines were read from the folder.
    EXPECT_EQ(AwaitTitle(trainer, "Orvanta Tavrin : Lesson 1 - home row"),
              "Orvanta Tavrin : Lesson 1 - home row");
    EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
}

}  // namespace
