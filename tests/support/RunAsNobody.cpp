/*
 * Runs a function in a forked child without root's rights and carries its text back through a
 * pipe. What the body changes in memory stays in the child; only the returned string reaches the
 * caller.
 */
#include "tests/support/RunAsNobody.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

std::string RunAsNobody(const std::function<std::string()>& body, std::string& skip) {
    int out[2];
    if (::pipe(out) != 0) return skip = "no pipe", "";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        std::string text;
        // The user id goes last, because without root the groups could no longer be changed.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            text = "skip: cannot become nobody";
        } else {
            text = body();
        }
        [[maybe_unused]] const auto n = ::write(out[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string text;
    char buffer[256];
    // Reading to the end comes before waitpid: a child with more text than the pipe holds would
    // otherwise block in write while the parent waits for it.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return skip = "", "child ended by a signal";
    // A body can ask for a skip itself by returning text that begins with "skip: ".
    if (text.rfind("skip: ", 0) == 0) skip = text.substr(6);
    return text;
}
