/*
 * Runs a command-line program to its end and collects its exit code and both outputs. The outputs
 * go to two files in the given folder, which are read once the program has ended; a second run in
 * the same folder overwrites them.
 */
#include "tests/support/ToolRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

ToolResult RunTool(const std::string& program, const TempDir& dir, std::vector<std::string> args) {
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, which must not change from here until the
    // spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = dir.File("tool.out"), err = dir.File("tool.err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ToolResult r;
    // posix_spawn does not search PATH, so `program` must be a path. When the spawn fails, the
    // code keeps its -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    r.out = ReadFileBytes(out);
    r.err = ReadFileBytes(err);
    return r;
}
