// The list the learner chooses a keyboard from: which keyboards cannot be taught yet, and the
// desktop's own keyboard first.

#include <gtest/gtest.h>

#include "platform/KeyboardList.h"

namespace {

KeyboardName Named(std::string layout, std::string variant, std::vector<std::string> languages) {
    return {std::move(layout), std::move(variant), "", "", std::move(languages)};
}

TEST(KeyboardList, RightToLeftAndInputMethodKeyboardsAreNotTaughtYet) {
    const std::pair<KeyboardName, NotTaught> cases[] = {
        {Named("us", "colemak", {"eng"}), NotTaught::no},
        {Named("ru", "", {"rus"}), NotTaught::no},
        {Named("gr", "", {"ell"}), NotTaught::no},
        {Named("il", "", {"heb"}), NotTaught::rightToLeft},
        {Named("ara", "", {"ara"}), NotTaught::rightToLeft},
        {Named("ir", "", {"fas"}), NotTaught::rightToLeft},
        {Named("jp", "kana", {"jpn"}), NotTaught::inputMethod},
        {Named("kr", "", {"kor"}), NotTaught::inputMethod},
        {Named("cn", "", {"zho"}), NotTaught::inputMethod},
        // A keyboard for several languages is held back by any one it cannot teach.
        {Named("us", "intl-ara", {"eng", "ara"}), NotTaught::rightToLeft},
        {Named("custom", "", {}), NotTaught::no},
    };
    for (const auto& [keyboard, reason] : cases)
        EXPECT_EQ(NotTaughtReason(keyboard), reason) << keyboard.Id();
}

TEST(KeyboardList, TheDesktopsKeyboardComesFirstAndTheRestKeepTheirOrder) {
    std::vector<KeyboardName> list{Named("us", "", {}), Named("us", "colemak", {}),
                                   Named("de", "", {}), Named("de", "neo", {})};
    EXPECT_TRUE(PutDesktopFirst(list, Named("de", "neo", {})));
    std::vector<std::string> ids;
    for (const auto& k : list) ids.push_back(k.Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"de(neo)", "us", "us(colemak)", "de"}));

    // Unknown or none: the list as it was.
    EXPECT_FALSE(PutDesktopFirst(list, Named("xx", "", {})));
    EXPECT_FALSE(PutDesktopFirst(list, std::nullopt));
    EXPECT_EQ(list.front().Id(), "de(neo)");
}

}  // namespace
