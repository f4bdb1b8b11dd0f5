// The keyboard an X server uses, read from a real Xvfb after setxkbmap has set it, as a desktop
// sets it at sign-in or when the learner switches groups.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xkb/XkbDesktop.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/XSession.h"

// Last: Xlib defines names (Status, Bool) that the headers above use.
#include <X11/XKBlib.h>

namespace {

class X11Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        if (!session.Ok()) GTEST_SKIP() << "Xvfb could not be started";
    }
    void SetKeyboard(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{"setxkbmap", "-display", session.Display()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        ChildProcess setxkbmap(argv, {"PATH=" + EnvironmentValue("PATH")});
        ASSERT_EQ(setxkbmap.Wait(), 0) << "setxkbmap did not set the keyboard";
    }
    std::string Read() {
        std::string error;
        const auto name = ::X11Keyboard(session.Display(), error);
        return name ? name->Id() : "(none: " + error + ")";
    }
    XSession session;
};

TEST_F(X11Keyboard, IsTheLayoutAndVariantSet) {
    SetKeyboard({"us", "colemak"});
    EXPECT_EQ(Read(), "us(colemak)");
    SetKeyboard({"de", "neo"});
    EXPECT_EQ(Read(), "de(neo)");
}

TEST_F(X11Keyboard, IsTheActiveGroupOfSeveral) {
    SetKeyboard({"-layout", "fr,ru", "-variant", "bepo,"});
    EXPECT_EQ(Read(), "fr(bepo)");
    // The group a desktop's switcher locks.
    Display* display = XOpenDisplay(session.Display().c_str());
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(XkbLockGroup(display, XkbUseCoreKbd, 1));
    XSync(display, False);
    XCloseDisplay(display);
    EXPECT_EQ(Read(), "ru");
}

TEST(X11KeyboardNoServer, SaysSo) {
    std::string error;
    EXPECT_FALSE(::X11Keyboard(":9999", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
