// Characters made with dead keys, with the keyboard layout set on the X server as a learner's
// desktop has it: each must reach the exercise as the one composed character. A dead key typed
// as a character of its own, or a letter left uncomposed, is a wrong key, and the line stays.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "platform/Bytes.h"
#include "tests/e2e/E2e.h"

using namespace std::chrono_literals;

namespace {

using DeadKeys = E2e;

// The lesson file as the shipped ones are written: UTF-16 LE with its mark, CRLF lines.
void WriteLesson(const std::filesystem::path& file, const std::u16string& line, int copies) {
    std::u16string text = u"\uFEFF";
    for (int i = 0; i < copies; ++i) text += line + u"\r\n";
    std::ofstream(file, std::ios::binary) << Utf16ToLe(text);
}

TEST_F(DeadKeys, ComposedCharactersAreTypedAsOneCharacter) {
    const struct {
        const char* layout;
        std::u16string line;
        // xdotool key names for every character but the last, then for the last.
        std::string keys, last;
    } cases[] = {
        {"fr", u"âme fête tôt où",
         "dead_circumflex a m e space f dead_circumflex e t e space t dead_circumflex o t space o",
         "ugrave"},
        {"de", u"Café ^ ´ Crêpe für",
         "C a f dead_acute e space dead_circumflex space space dead_acute dead_acute space C r "
         "dead_circumflex e p e space f udiaeresis",
         "r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        Trainer trainer(session);
        ASSERT_EQ(trainer.Tool({"setxkbmap", c.layout}), 0) << "the layout was not set";
        // Every line the same, so whichever line the start shows is this one.
        WriteLesson(trainer.Bin() / "1" / "lesson1.txt", c.line, 5);
        ASSERT_TRUE(trainer.Start());
        const auto band = LineBand(session.SettledScreenshot());
        ASSERT_TRUE(band);
        const int before = BrightInBand(session.SettledScreenshot(), *band);
        trainer.Key(c.keys);
        // Typed as expected, the line is all typed but its last character and the mark.
        int left = before;
        for (int i = 0; i < 60 && left * 3 >= before; ++i) {
            if (i > 0) std::this_thread::sleep_for(50ms);
            left = BrightInBand(session.Screenshot(), *band);
        }
        EXPECT_LT(left * 3, before) << left << " of " << before << " bright pixels left";
        trainer.Key(c.last);
        EXPECT_EQ(trainer.Exit(), std::optional<int>(1));
    }
}

}  // namespace
