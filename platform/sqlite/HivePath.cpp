/*
 * Builds the full path of a per-user file from an XDG variable or the home folder, without
 * creating or checking anything on disk.
 */
#include "platform/sqlite/HivePath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::string HomeFolder() {
    // A HOME that is set and not empty wins; the password database is asked only without one.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

std::string UserFile(const char* variable, const char* belowHome, const char* name) {
    std::string folder;
    if (const char* xdg = std::getenv(variable); xdg && xdg[0] == '/') {
        folder = xdg;
    } else {
        const std::string home = HomeFolder();
        if (home.empty()) return {};
        folder = home + "/" + belowHome;
    }
    return folder + "/orvanta-tavrin/" + name;
}

std::string DefaultHivePath() {
    return UserFile("XDG_CONFIG_HOME", ".config", "registry.sqlite3");
}
