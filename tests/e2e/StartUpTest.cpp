// What the real program finds around it before it can show anything: the working folder's
// Log.html replaced by something that is no plain file.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/E2e.h"

namespace fs = std::filesystem;

namespace {

using StartUp = E2e;

TEST_F(StartUp, ALogNamedPipeOrLinkIsLeftAloneAndTheFrameStillOpens) {
    struct Case {
        const char* name;
        bool pipe;
    };
    // A pipe with no reader would hold a plain open for ever, before main; a link would have the
    // file it names emptied and written over.
    for (const Case c : {Case{"a symbolic link", false}, Case{"a named pipe", true}}) {
        SCOPED_TRACE(c.name);
        Trainer trainer(session);
        const fs::path log = trainer.Work() / "Log.html";
        const fs::path target = trainer.Root() / "notes.txt";
        const std::string kept = "not the program's\n";
        if (c.pipe) {
            ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0);
        } else {
            std::ofstream(target, std::ios::binary) << kept;
            fs::create_symlink(target, log);
        }
        ASSERT_TRUE(trainer.Start()) << "the frame is shown";
        EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
        EXPECT_EQ(fs::symlink_status(log).type(),
                  c.pipe ? fs::file_type::fifo : fs::file_type::symlink);
        if (!c.pipe) {
            EXPECT_EQ(ReadFileBytes(target.string()), kept);
        }
    }
}

}  // namespace
