// Any bytes as Keys.txt: the key rows built from its lines, then the keyboard laid out and drawn
// on the recording surface in a normal, a tiny and an empty client area.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/KeyCap.h"
#include "display/Keyboard.h"
#include "display/TextFile.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/RecordingSurface.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RedirectLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::u16string> lines = DecodeLines(bytes);
    const KeyRows rows = BuildKeyRows(lines);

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

    const Font font{u"Times New Roman", 24, 0};
    for (const Size client : {Size{800, 600}, Size{3, 2}, Size{0, 0}}) {
        RecordingSurface surface;
        DrawKeyboardRows(surface, rows, font, client);
        for (const std::string& call : surface.calls) {
            // The numbers follow a text call's quoted label.
            const std::size_t quote = call.rfind('"');
            const std::string numbers = quote == std::string::npos ? call : call.substr(quote);
            if (numbers.find("nan") != std::string::npos ||
                numbers.find("inf") != std::string::npos)
                Fail("a drawing call has no finite geometry: " + call);
        }
    }
    return 0;
}
