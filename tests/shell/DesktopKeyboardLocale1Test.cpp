// The desktop's keyboard as the system's locale service says it, over D-Bus: a private
// dbus-daemon stands for the system bus, and a stand-in process owns org.freedesktop.locale1 on
// it. The session is taken for Wayland, so the X server is not asked first.

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/DesktopKeyboard.h"
#include "shell/DesktopKeyboardNow.h"
#include "tests/support/BusDaemon.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

using namespace std::chrono_literals;

namespace {

const QString kLocale1 = QStringLiteral("org.freedesktop.locale1");

// What the last step, /etc/default/keyboard, gives on this machine.
std::optional<std::string> FromDefaultFile() {
    std::ifstream in("/etc/default/keyboard", std::ios::binary);
    if (!in) return std::nullopt;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const auto name = KeyboardFromDefaultFile(bytes);
    return name ? std::optional(name->Id()) : std::nullopt;
}

class DesktopKeyboardLocale1 : public ::testing::Test {
protected:
    // One bus for the program: Qt keeps its system bus connection once it has made one.
    static void SetUpTestSuite() {
        folder = new TempDir;
        daemon = new BusDaemon(folder->Path() / "system-bus", {"PATH=" + EnvironmentValue("PATH"),
                                                               "HOME=" + folder->Path().string()});
        address = daemon->Address();
        setenv("DBUS_SYSTEM_BUS_ADDRESS", address.c_str(), 1);
        setenv("XDG_SESSION_TYPE", "wayland", 1);
        unsetenv("DISPLAY");
    }
    static void TearDownTestSuite() {
        delete daemon;
        delete folder;
    }

    // Whether the service's name is owned on the bus, within ten seconds.
    static bool Owned(bool wanted) {
        QDBusConnection probe =
            QDBusConnection::connectToBus(QString::fromStdString(address), QStringLiteral("probe"));
        for (int i = 0; i < 1000; ++i) {
            if (probe.isConnected() && probe.interface()->isServiceRegistered(kLocale1) == wanted)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    static inline TempDir* folder = nullptr;
    static inline BusDaemon* daemon = nullptr;
    static inline std::string address;
};

TEST_F(DesktopKeyboardLocale1, TheServicesSettingOrTheNextStep) {
    ASSERT_TRUE(daemon->Ok()) << "dbus-daemon did not start";
    const std::optional<std::string> fallback = FromDefaultFile();
    struct Case {
        const char* name;
        std::vector<std::string> standIn;  // its arguments after the address; none: no service
        std::optional<std::string> keyboard;
    };
    const Case cases[] = {
        {"a layout and its variant", {"de", "neo"}, "de(neo)"},
        {"the first of several groups", {"fr,ru", ","}, "fr"},
        {"a layout alone", {"us", ""}, "us"},
        {"a name XKB never holds", {"../x", ""}, fallback},
        {"no layout set", {"", ""}, fallback},
        {"a service that never answers", {"--silent"}, fallback},
        {"no service", {}, fallback},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ChildProcess> standIn;
        if (!c.standIn.empty()) {
            std::vector<std::string> argv = {OT_LOCALE1_STANDIN, address};
            argv.insert(argv.end(), c.standIn.begin(), c.standIn.end());
            standIn = std::make_unique<ChildProcess>(argv, std::vector<std::string>{});
            ASSERT_TRUE(Owned(true)) << c.name << ": the stand-in did not take the name";
        }
        const std::optional<KeyboardName> now = DesktopKeyboardNow();
        EXPECT_EQ(now ? std::optional(now->Id()) : std::nullopt, c.keyboard) << c.name;
        if (standIn) {
            standIn.reset();
            ASSERT_TRUE(Owned(false)) << c.name << ": the stand-in kept the name";
        }
    }
}

}  // namespace
