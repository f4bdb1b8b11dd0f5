#include "platform/Hive.h"

#include <utility>

namespace {

thread_local Hive* g_currentUser = nullptr;

// Registry names compare without regard to letter case. The letters of the scripts the program
// can meet are folded to lower case; other characters compare exactly.
char16_t FoldChar(char16_t c) {
    if (c < 0x80) return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 32);
    if (c >= 0x100 && c <= 0x137 && c != 0x130) return char16_t(c | 1);
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) ? char16_t(c + 1) : c;
    if (c >= 0x14A && c <= 0x177) return char16_t(c | 1);
    if (c == 0x178) return 0xFF;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return char16_t(c + 32);
    if (c >= 0x400 && c <= 0x40F) return char16_t(c + 80);
    if (c >= 0x410 && c <= 0x42F) return char16_t(c + 32);
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F))
        return char16_t(c | 1);
    return c;
}

}  // namespace

std::u16string FoldName(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = FoldChar(c);
    return out;
}

Hive* CurrentUserHive() {
    return g_currentUser;
}

Hive* SetCurrentUserHive(Hive* hive) {
    return std::exchange(g_currentUser, hive);
}
