/*
 * Exercises the HTML log on real files in temporary folders, and the Guarded wrapper that turns
 * exceptions into log entries. Most tests hold the log in an inner block, because its closing
 * lines are written when it is destroyed and the file is complete only then. Files are compared as
 * exact bytes, with time stamps first replaced by a fixed word. Other tests read the file while
 * the log is still open, or put a folder, a link or a pipe in its place.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/CatchAll.h"
#include "diagnostics/HtmlLog.h"
#include "tests/support/TempDir.h"

namespace {

// What the file holds as soon as the log is constructed. The escaped bytes are compared as they
// are, without any conversion of encoding.
const std::string kHead =
    "<Title>Log File</Title>\r\n"
    "<Html> <Body BgColor = Cornsilk>\r\n"
    "<B><Font Size = 3 Color = DarkBlue Face = Verdana>\xD4\xE0\xE9\xEB\x20\xEB\xEE\xE3\xE0 "
    "</B><BR>\r\n";
// Written when the log is destroyed, so it is missing from a file read while the log still lives.
const std::string kTail = "</Font> </P> </Body> </Html>\r\n";
// Closes the font in force and opens one in the entry's colour. It appears once for a run of
// entries in the same colour, not once per entry.
const std::string kRedTag = "</Font>\r\n<Font Size = 2 Color = FF0000 Face = Verdana>\r\n";

// True when `s` has the ctime layout without its newline: "Thu Dec 18 04:03:09 2025".
bool IsTimeStamp(const std::string& s) {
    // A pattern: A is a capital, a a small letter, 9 a digit, and _ a digit or the space that pads
    // a day below 10. Any other character must match itself.
    const std::string shape = "Aaa Aaa _9 99:99:99 9999";
    if (s.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // The character functions take an unsigned char value; a negative char passed to them
        // would be undefined behaviour.
        const unsigned char c = static_cast<unsigned char>(s[i]);
        bool ok = false;
        switch (shape[i]) {
            case 'A':
                ok = std::isupper(c) != 0;
                break;
            case 'a':
                ok = std::islower(c) != 0;
                break;
            case '9':
                ok = std::isdigit(c) != 0;
                break;
            case '_':
                ok = c == ' ' || std::isdigit(c) != 0;
                break;
            default:
                ok = c == static_cast<unsigned char>(shape[i]);
        }
        if (!ok) return false;
    }
    return true;
}

// Replaces the 24-character time stamps of entry lines so that whole files can be compared.
std::string WithoutTimes(std::string text) {
    for (std::size_t at = text.find("<BR>"); at != std::string::npos;
         at = text.find("<BR>", at + 4)) {
        // The head has a <BR> of its own, followed by a line end rather than a time, so it stays
        // as it is. The entries' own <br> is in small letters and is not found by the search.
        if (IsTimeStamp(text.substr(at + 4, 24))) text.replace(at + 4, 24, "TIME");
    }
    return text;
}

TEST(HtmlLog, WholeFileAfterZeroOneAndTwoEntries) {
    struct Case {
        int entries;
        std::string body;
    };
    const std::string entry1 =
        "<BR>TIME <br>file Account.cpp<br>line 54<br>function QQQ::QQQ<p>\r\n";
    const std::string entry2 =
        "<BR>TIME <br>file KeyvaneView.cpp<br>line 517<br>function CKeyvaneView::OnChar<p>\r\n";
    // Two entries of one colour share a single colour tag, which is why the third case repeats
    // only the entry text.
    const Case cases[] = {
        {0, ""},
        {1, kRedTag + entry1},
        {2, kRedTag + entry1 + entry2},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.File("Log.html");
        {
            CHtmlLog log(path);
            if (c.entries >= 1)
                log.Write("FF0000", "<br>file %s<br>line %d<br>function %s<p>", "Account.cpp", 54,
                          "QQQ::QQQ");
            if (c.entries >= 2)
                log.Write("FF0000", "<br>file %s<br>line %d<br>function %s<p>", "KeyvaneView.cpp",
                          517, "CKeyvaneView::OnChar");
        }
        // Read after the block above has ended, so that the closing lines are in the file.
        EXPECT_EQ(WithoutTimes(ReadFileBytes(path)), kHead + c.body + kTail) << c.entries;
    }
}

TEST(HtmlLog, EachLineReachesTheFileAtOnceAndARestartTruncates) {
    TempDir dir;
    const std::string path = dir.File("Log.html");
    {
        CHtmlLog log(path);
        log.Write("FF0000", "%s", "first run");
        // The log is still open here, so the entry must have left its buffers by the time Write
        // returned.
        EXPECT_NE(ReadFileBytes(path).find("first run"), std::string::npos);
    }
    CHtmlLog again(path);
    // Only the head is left: the first run's entry and closing lines are gone, and the new log has
    // not yet written its own closing lines.
    EXPECT_EQ(ReadFileBytes(path), kHead);
}

TEST(HtmlLog, TimeStampHasTheCtimeLayout) {
    TempDir dir;
    const std::string path = dir.File("Log.html");
    {
        CHtmlLog log(path);
        log.Write("FF0000", "x");
    }
    const std::string text = ReadFileBytes(path);
    // Begins behind the head, which contains a <BR> itself.
    const auto at = text.find("<BR>", kHead.size());
    ASSERT_NE(at, std::string::npos);
    EXPECT_TRUE(IsTimeStamp(text.substr(at + 4, 24))) << text.substr(at + 4, 24);
    // Four characters of tag and 24 of time stamp put the separating space at offset 28.
    EXPECT_EQ(text[at + 28], ' ');
}

TEST(HtmlLog, LongTextIsCutAtItsBufferAndNullFormatWritesNothing) {
    TempDir dir;
    const std::string path = dir.File("Log.html");
    {
        CHtmlLog log(path);
        log.Write("FF0000", nullptr);
        // A null format must not even leave a colour tag behind, so the file still equals the
        // head.
        EXPECT_EQ(ReadFileBytes(path), kHead);
        log.Write("FF0000", "%s", std::string(5000, 'x').c_str());
    }
    const std::string text = ReadFileBytes(path);
    std::string cut(1023, 'x');
    cut += "\r\n";
    // The line end directly after 1023 characters shows that the cut shortens the text but keeps
    // the end of the line. With the next check, which finds no run of 1024, the length is exactly
    // 1023.
    EXPECT_NE(text.find(cut), std::string::npos);
    EXPECT_EQ(text.find(std::string(1024, 'x')), std::string::npos);
}

TEST(HtmlLog, AFileThatCannotBeOpenedMakesTheLogQuiet) {
    // A folder in the file's place cannot be opened for writing, even by root.
    TempDir dir;
    const std::string path = dir.File("Log.html");
    std::filesystem::create_directory(path);
    {
        CHtmlLog log(path);
        // Must return normally although there is no file to write to. The folder is checked
        // afterwards to be still there and empty.
        log.Write("FF0000", "lost");
    }
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(std::filesystem::is_empty(path));
}

TEST(HtmlLog, ALinkOrAPipeInTheLogsPlaceIsNeitherFollowedNorWritten) {
    // What the current folder may hold under the log's name, before the start or put there
    // while the program runs; the log then stays quiet and the other file keeps its bytes.
    enum class Kind { Link, DanglingLink, Pipe };
    struct Case {
        const char* name;
        Kind kind;
        bool afterStart;
    };
    const Case cases[] = {
        {"a link to a file", Kind::Link, false},
        {"a link to a file, made after the start", Kind::Link, true},
        {"a link to nothing", Kind::DanglingLink, false},
        {"a named pipe with a reader", Kind::Pipe, false},
        {"a named pipe with a reader, made after the start", Kind::Pipe, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("Log.html");
        const std::string target = dir.File("kept.txt");
        const std::string kept = "someone else's file\n";
        if (c.kind == Kind::Link) dir.Write("kept.txt", kept);
        int reader = -1;
        // Puts the link or pipe under the log's name. Whatever is there is removed first, because
        // after the start the log's own file already holds the name and neither call would replace
        // it.
        const auto place = [&] {
            std::filesystem::remove(path);
            if (c.kind == Kind::Pipe) {
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                // Held open, so that a writer would not wait but send the page down the pipe.
                reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
                ASSERT_GE(reader, 0);
            } else {
                std::filesystem::create_symlink(target, path);
            }
        };
        {
            // Optional, so that the log can be constructed before or after the swap while both
            // orders share one block.
            std::optional<CHtmlLog> log;
            if (!c.afterStart) place();
            log.emplace(path);
            if (c.afterStart) place();
            log->Write("FF0000", "%s", "an entry");
        }
        EXPECT_TRUE(std::filesystem::is_symlink(path) || std::filesystem::is_fifo(path));
        if (c.kind == Kind::Link) {
            EXPECT_EQ(ReadFileBytes(target), kept);
        }
        // Opening a link to nothing with permission to create would make its target, so the target
        // must still be absent.
        if (c.kind == Kind::DanglingLink) {
            EXPECT_FALSE(std::filesystem::exists(target));
        }
        if (reader >= 0) {
            char byte = 0;
            // The read does not wait: it gives 0 when no writer is left, or -1 when there is
            // nothing to read. A result of 1 would mean that a byte of the page came through.
            EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing went down the pipe";
            ::close(reader);
        }
    }
}

TEST(HtmlLog, LinkingTheLibraryTouchesNoLogAndSetsNone) {
    // This very program, started again in a folder that holds a log of an earlier run: loading
    // the library must leave that file alone, and no log is in use until one is set.
    EXPECT_EQ(CurrentLog(), nullptr);
    TempDir dir;
    const std::string earlier = dir.Write("Log.html", "an earlier run\n");
    // A separate process is needed, because the library is already loaded in this one and its
    // start-up cannot be observed again.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The filter excludes every test, so the child loads, runs nothing and exits with 0 instead of
    // starting itself again. If the folder change or the start fails, it leaves with 127 through
    // _exit, which skips the exit handlers and buffered output inherited from the parent.
    if (child == 0) {
        if (::chdir(dir.Path().c_str()) == 0)
            ::execl("/proc/self/exe", "test-diagnostics", "--gtest_filter=-*", nullptr);
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadFileBytes(earlier), "an earlier run\n");
}

TEST(CatchAll, LogsOneEntryAndReturnsTheFailureValue) {
    TempDir dir;
    const std::string path = dir.File("Log.html");
    {
        CHtmlLog log(path);
        // The current log is a pointer to this local object, so the previous one is put back
        // before the block ends and the object is destroyed.
        CHtmlLog* previous = SetCurrentLog(&log);
        const int ok =
            Guarded(kViewSource, 910, "CKeyvaneView::GetNextLineFromFile", -1, [] { return 7; });
        // The exception does not leave Guarded: it becomes an entry, and the caller gets the -1
        // passed in as the failure value.
        const int failed = Guarded(kViewSource, 910, "CKeyvaneView::GetNextLineFromFile", -1,
                                   []() -> int { throw std::out_of_range("index"); });
        bool reached = false;
        // The form without a failure value. The flag shows that the body ran up to the throwing
        // call, at(3) on an empty vector.
        Guarded(kAccountSource, 366, "QQQ::QQQ", [&] {
            reached = true;
            std::vector<int>().at(3);
        });
        SetCurrentLog(previous);
        EXPECT_EQ(ok, 7);
        EXPECT_EQ(failed, -1);
        EXPECT_TRUE(reached);
    }
    // Exactly two entries for three calls: the one that returned 7 wrote nothing.
    EXPECT_EQ(WithoutTimes(ReadFileBytes(path)),
              kHead + kRedTag +
                  "<BR>TIME <br>file KeyvaneView.cpp<br>line 910<br>function "
                  "CKeyvaneView::GetNextLineFromFile<p>\r\n"
                  "<BR>TIME <br>file Account.cpp<br>line 366<br>function QQQ::QQQ<p>\r\n" +
                  kTail);
}

}  // namespace
