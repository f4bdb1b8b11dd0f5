// Which keyboard the desktop uses, read from what the X server, locale1 or the system's keyboard
// file say: the layout and variant of the active group, and nothing for a setting that names
// no keyboard this program could look up.

#include <gtest/gtest.h>

#include <string>

#include "platform/DesktopKeyboard.h"

namespace {

using namespace std::string_literals;

std::string Id(const std::optional<KeyboardName>& name) {
    return name ? name->Id() : "(none)";
}

struct RulesCase {
    std::string property;
    int group;
    std::string id;
};

TEST(DesktopKeyboard, RulesNamesGiveTheActiveGroupsLayout) {
    const RulesCase cases[] = {
        {"evdev\0pc105\0us\0\0\0"s, 0, "us"},
        {"evdev\0pc105\0us\0colemak\0\0"s, 0, "us(colemak)"},
        {"evdev\0pc105\0us,de\0,neo\0grp:alt_shift_toggle\0"s, 0, "us"},
        {"evdev\0pc105\0us,de\0,neo\0grp:alt_shift_toggle\0"s, 1, "de(neo)"},
        // A group past the list (a server that lost a layout) falls back to the first.
        {"evdev\0pc105\0us,de\0,neo\0\0"s, 4, "us"},
        {"evdev\0pc105\0fr,ru\0\0\0"s, 1, "ru"},
        // Cut short after the layouts: no variants.
        {"evdev\0pc105\0de"s, 0, "de"},
        {"evdev\0pc105\0 de , us \0 nodeadkeys ,\0"s, 0, "de(nodeadkeys)"},
        {""s, 0, "(none)"},
        {"evdev\0pc105\0"s, 0, "(none)"},
        {"evdev\0pc105\0\0\0\0"s, 0, "(none)"},
        {"evdev\0pc105\0../x\0\0\0"s, 0, "(none)"},
        {"evdev\0pc105\0us\0col$mak\0\0"s, 0, "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Id(KeyboardFromRulesNames(c.property, c.group)), c.id)
            << "group " << c.group << " of " << c.property.size() << " bytes";
}

TEST(DesktopKeyboard, DefaultFileGivesTheFirstLayout) {
    const std::pair<std::string, std::string> cases[] = {
        {"XKBMODEL=\"pc105\"\nXKBLAYOUT=\"de\"\nXKBVARIANT=\"neo\"\nXKBOPTIONS=\"\"\n"
         "BACKSPACE=\"guess\"\n",
         "de(neo)"},
        {"# KEYBOARD CONFIGURATION FILE\n\nXKBLAYOUT=fr,us # two\nXKBVARIANT=bepo,\n", "fr(bepo)"},
        {"XKBLAYOUT='us'\r\nXKBVARIANT='colemak'\r\n", "us(colemak)"},
        {"export XKBLAYOUT=\"gb\"\n", "gb"},
        // A later assignment wins, as in the shell.
        {"XKBLAYOUT=\"us\"\nXKBLAYOUT=\"pl\"\n", "pl"},
        {"#XKBLAYOUT=\"de\"\nXKBMODEL=\"pc105\"\n", "(none)"},
        {"XKBLAYOUT=\"\"\n", "(none)"},
        {"XKBLAYOUT=\"$(rm -rf ~)\"\n", "(none)"},
        {"", "(none)"},
    };
    for (const auto& [file, id] : cases) EXPECT_EQ(Id(KeyboardFromDefaultFile(file)), id) << file;
}

TEST(DesktopKeyboard, ListsTakeTheGroupsEntry) {
    EXPECT_EQ(Id(KeyboardFromLists("us,ru", ",phonetic", 1)), "ru(phonetic)");
    EXPECT_EQ(Id(KeyboardFromLists("us,ru", "", 1)), "ru");
    EXPECT_EQ(Id(KeyboardFromLists("us,ru", "", -1)), "us");
    EXPECT_EQ(Id(KeyboardFromLists("", "neo", 0)), "(none)");
}

}  // namespace
