// Interface texts: the lookup that the shell installs, and the parts filled in after it.
#include <gtest/gtest.h>

#include <string>

#include "platform/Text.h"
#include "platform/Translation.h"

namespace {

// Text that was put in is not scanned for numbers again. Replacing %1 and then %2 over the whole
// text would fail here: the part "%2" would turn into b, giving "b and b" instead of "%2 and b".
TEST(FillIn, PutsEachPartWhereItsNumberStands) {
    struct Case {
        const char* name;
        std::u16string pattern;
        std::u16string first, second;
        const char* filled;
    };
    const Case cases[] = {
        {"in order", u"kept as %1 and %2", u"a", u"b", "kept as a and b"},
        {"the other order", u"%2, then %1", u"a", u"b", "b, then a"},
        {"twice", u"%1 = %1", u"x", u"y", "x = x"},
        {"a part is not read again", u"%1 and %2", u"%2", u"b", "%2 and b"},
        {"a number without a part", u"%1 of %3", u"a", u"b", "a of %3"},
        {"a lone percent", u"100% and %", u"a", u"b", "100% and %"},
        {"a part at the end", u"file: %1", u"/x/y", u"", "file: /x/y"},
        {"no parts", u"no parts here", u"a", u"b", "no parts here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUtf8(FillIn(c.pattern, {c.first, c.second})), c.filled) << c.name;
}

TEST(Translated, IsTheEnglishTextUntilALookupIsInstalledAndAfterItIsGone) {
    EXPECT_EQ(Translated("Menu", OT_TR("Menu", "&File")), u"&File");
    TranslateFunction before = SetTranslateFunction(
        [](const char* context, std::u16string_view english) -> std::u16string {
            // The lookup goes by context and English text together, and it answers with the
            // English where it has no translation.
            if (std::string(context) == "Menu" && english == u"&File") return u"&Datei";
            return std::u16string(english);
        });
    EXPECT_EQ(Translated("Menu", u"&File"), u"&Datei");
    EXPECT_EQ(Translated("Status", u"&File"), u"&File") << "another context";
    // The lookup is shared by the whole process, so the previous one is put back; otherwise later
    // tests would see the German text.
    SetTranslateFunction(std::move(before));
    EXPECT_EQ(Translated("Menu", u"&File"), u"&File");
}

}  // namespace
