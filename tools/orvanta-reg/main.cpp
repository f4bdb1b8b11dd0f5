// orvanta-reg: the settings hive as a registry export file, for backups, moving to another
// machine, and reading what the trainer stored.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"
#include "platform/sqlite/SqliteHive.h"
#include "tools/ToolMessages.h"
#include "tools/orvanta-reg/RegText.h"

namespace {

constexpr const char* kUsage =
    "Usage: orvanta-reg export [FILE] [--key PATH] [--hive HIVE]\n"
    "   or: orvanta-reg import FILE [--hive HIVE]\n"
    "\n"
    "Exports the trainer's progress and settings as a registry export file, for a backup\n"
    "or another machine, and imports such a file back.\n"
    "\n"
    "Commands:\n"
    "  export              writes the settings as a registry export file (\"Windows\n"
    "                      Registry Editor Version 5.00\", keys under HKEY_CURRENT_USER)\n"
    "                      to FILE, or to standard output when FILE is missing or \"-\",\n"
    "                      as UTF-8 with LF line ends\n"
    "  import              reads such a file (UTF-8, or UTF-16 LE with a byte order\n"
    "                      mark, as regedit writes) from FILE or standard input (\"-\")\n"
    "                      and adds its keys and values to the settings, replacing\n"
    "                      values of the same name. The whole file is read first: on\n"
    "                      any error nothing is changed. Deleting keys or values is not\n"
    "                      supported. Close the trainer first: it writes its settings\n"
    "                      again when it exits.\n"
    "\n"
    "Options:\n"
    "  --key PATH          export only that key and its subkeys, for example\n"
    "                      --key 'Software\\Orvanta\\Orvanta Tavrin\\0'\n"
    "  --hive HIVE         the settings file to use instead of\n"
    "                      $XDG_CONFIG_HOME/orvanta-tavrin/registry.sqlite3\n"
    "                      (~/.config by default)\n"
    "  -h, --help          print this help and exit\n"
    "  --version           print the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 on an error, 2 on a wrong command line.\n"
    "\n"
    "Files:\n"
    "  $XDG_CONFIG_HOME/orvanta-tavrin/registry.sqlite3\n"
    "                      the trainer's progress and settings\n"
    "\n"
    "Examples:\n"
    "  $ orvanta-reg export backup.reg\n"
    "  $ orvanta-reg import backup.reg\n";

// Words the failures of this tool; main returns what Fail and Usage give back as the exit status.
constexpr ToolMessages kTool("orvanta-reg", kUsage);

// Splits the result in two: the hive, which the caller then owns, and the message to show when the
// pointer is null.
std::unique_ptr<SqliteHive> OpenHive(const std::string& path, std::string& message) {
    OpenedHive opened = SqliteHive::Open(path);
    message = std::move(opened.message);
    return std::move(opened.hive);
}

bool ReadInput(const std::string& file, std::string& bytes) {
    if (file == "-") {
        bytes.assign(std::istreambuf_iterator<char>(std::cin), {});
        return !std::cin.bad();
    }
    std::ifstream in(file, std::ios::binary);
    // On Linux a folder can be opened for reading and then yields no bytes, so without this test
    // it would pass for an empty file.
    if (!in || std::filesystem::is_directory(file)) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// A new file beside `file` under a name no one can guess, created exclusively and never through
// a link, so that nobody can have it write elsewhere; -1 when none can be made.
int CreateTemporaryBeside(const std::filesystem::path& file, std::string& temp) {
    constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The temporary file has to be in the target's folder, because rename cannot move a file
        // to another file system. For backup.reg the name is ".backup.reg." and 16 random
        // characters.
        std::string name = "." + file.filename().string() + ".";
        // sizeof counts the closing NUL, so one is taken off: the index runs from 0 to 61 over 62
        // characters.
        for (int i = 0; i < 16; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
        temp = (file.parent_path() / name).string();
        // O_EXCL makes open fail when the name exists, even as a link. The umask takes its bits
        // off mode 0666, as for an ordinary new file.
        const int fd =
            open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a taken name is worth another try; an error such as a missing folder would come
        // back each time, so its -1 is returned at once.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// write may take less than it is given, so the view shrinks by what was taken: of 5000 bytes with
// 4096 written, 904 are left for the next turn.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        // A signal came before any byte was written, so the same bytes are offered again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, or the loop could go on without progress.
        if (n <= 0) return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// Written beside the target and renamed over it, so that a failed export leaves no half file.
bool WriteOutput(const std::string& file, const std::string& text) {
    if (file == "-") {
        // Flushed before the state is read, so that a full disk or a closed pipe shows in the
        // result and not after main has returned.
        std::cout << text << std::flush;
        return bool(std::cout);
    }
    std::string temp;
    const int fd = CreateTemporaryBeside(file, temp);
    if (fd < 0) return false;
    // The data is forced to disk before the rename, so that a crash does not leave the final name
    // on a file whose contents were not stored.
    const bool written = WriteAll(fd, text) && fsync(fd) == 0;
    // Kept apart from the condition below, so that the descriptor is closed after a failed write
    // too. close can itself report a late write error.
    const bool closed = close(fd) == 0;
    // The target keeps its old contents until rename succeeds; on any failure before that the
    // temporary file is removed.
    if (!written || !closed || rename(temp.c_str(), file.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

// Takes a key with or without the root in front, in any letter case: "hkey_current_user\Software"
// gives "Software". The root alone gives an empty path, which means the whole hive to
// ExportRegText.
std::u16string KeyArgument(const std::string& arg) {
    std::string path = arg;
    const std::string root = "HKEY_CURRENT_USER";
    if (path.size() >= root.size() &&
        FoldName(FromUtf8(path.substr(0, root.size()))) == FoldName(FromUtf8(root)) &&
        (path.size() == root.size() || path[root.size()] == '\\')) {
        path = path.size() == root.size() ? "" : path.substr(root.size() + 1);
    }
    return FromUtf8(path);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return kTool.Usage("a command is needed");
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        std::cout << kUsage;
        return 0;
    }
    if (args[0] == "--version") {
        std::cout << "orvanta-reg " OT_VERSION "\n";
        return 0;
    }
    const std::string command = args[0];
    if (command != "export" && command != "import")
        return kTool.Usage("unknown command " + command);

    // May be empty when there is no home folder. That is tested after the options are read, so
    // that --hive can still supply a path.
    std::string hivePath = DefaultHivePath();
    std::string file, keyArg;
    bool haveFile = false, haveKey = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--hive" || a == "--key") {
            if (i + 1 >= args.size()) return kTool.Usage(a + " needs a value");
            (a == "--hive" ? hivePath : keyArg) = args[++i];
            // a still refers to the option and not to its value, although i has moved on by one.
            if (a == "--key") haveKey = true;
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            return kTool.Usage("unknown option " + a);
        } else if (!haveFile) {
            file = a;
            haveFile = true;
        } else {
            return kTool.Usage("only one FILE is taken");
        }
    }
    if (hivePath.empty()) return kTool.Fail("no home folder: give the settings file with --hive");

    std::string message;
    if (command == "export") {
        // Only export falls back to standard output; import asks for an explicit FILE or "-".
        if (!haveFile) file = "-";
        if (!std::filesystem::exists(hivePath)) return kTool.Fail("no settings file " + hivePath);
        const auto hive = OpenHive(hivePath, message);
        if (!hive) return kTool.Fail(message);
        std::string text;
        RegTextError error;
        // The text is complete in memory before WriteOutput runs, so a failing export does not
        // touch the target. The flag decides and not keyArg, which is empty without --key.
        if (!ExportRegText(*hive, haveKey ? KeyArgument(keyArg) : u"", text, error))
            return kTool.Fail(error.message);
        if (!WriteOutput(file, text)) return kTool.Fail("cannot write " + file);
        return 0;
    }

    if (!haveFile) return kTool.Usage("import needs a FILE");
    // The option loop takes --key for both commands, so import has to refuse it here.
    if (haveKey) return kTool.Usage("--key is for export only");
    std::string bytes;
    // Read before the hive is opened, so that an unreadable FILE ends the command without touching
    // the settings.
    if (!ReadInput(file, bytes)) return kTool.Fail("cannot read " + file);
    const auto hive = OpenHive(hivePath, message);
    if (!hive) return kTool.Fail(message);
    RegTextError error;
    if (!ImportRegText(*hive, bytes, error)) {
        std::ostringstream where;
        where << file;
        if (error.line > 0) where << ':' << error.line;
        return kTool.Fail(where.str() + ": " + error.message + "; nothing was imported");
    }
    return 0;
}
