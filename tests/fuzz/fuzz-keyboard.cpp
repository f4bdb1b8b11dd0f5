// Any bytes as Keys.txt in a layout folder: the painter's CreateKeyboard builds the key rows, which
// are then laid out and drawn on the recording surface in a normal, a tiny and an empty client.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/ViewFiles.h"
#include "display/ViewPainter.h"
#include "platform/Text.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/FakeViewWindow.h"
#include "tests/support/RecordingSurface.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static FakeViewWindow window;
    static ViewPainter painter(window);
    WriteFileBytes(ScratchPath("layout/Keys.txt"), bytes);
    const std::uintmax_t logBefore = LogSize();
    painter.CreateKeyboard(FromUtf8(ScratchPath("layout/")));
    const KeyRows rows = painter.Keys();
    std::vector<std::u16string> lines;
    ReadTextLines(window, FromUtf8(ScratchPath("layout/Keys.txt")), lines);

    // Every "=" closes one row, and a key holds at most one character on each side.
    std::size_t closers = 0, keyLines = 0, keysInRows = 0;
    for (const std::u16string& line : lines) {
        if (line == u"=") {
            ++closers;
            keysInRows += keyLines;
            keyLines = 0;
        } else {
            ++keyLines;
        }
    }
    Check(rows.size() == closers, "the rows are not the \"=\" lines");
    std::size_t keys = 0;
    for (const auto& row : rows) {
        keys += row.size();
        for (const CKeyCap& key : row)
            Check(key.unshifted.size() <= 1 && key.shifted.size() <= 1, "a key holds a string");
    }
    Check(keys == keysInRows, "keys were lost or kept after the last \"=\"");

    for (const Size client : {Size{800, 600}, Size{3, 2}, Size{0, 0}}) {
        window.client = client;
        RecordingSurface surface;
        painter.DrawKeyboard(surface);
        for (const std::string& call : surface.calls) {
            // The numbers follow a text call's quoted label.
            const std::size_t quote = call.rfind('"');
            const std::string numbers = quote == std::string::npos ? call : call.substr(quote);
            if (numbers.find("nan") != std::string::npos ||
                numbers.find("inf") != std::string::npos)
                Fail("a drawing call has no finite geometry: " + call);
        }
    }
    Check(LogSize() == logBefore, "reading or drawing the keyboard caught a failure");
    Check(window.messages.empty(), "reading an existing Keys.txt showed a message");
    return 0;
}
