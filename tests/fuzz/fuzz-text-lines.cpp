// Any bytes as a lesson file: written to a real file and read by the view's one reader of text
// files. Besides not crashing, the lines must keep the reading rules, be appended after what the
// list held, and a file that declares itself UTF-16 must give exactly the lines a plain
// unit-by-unit reading of the rules gives; and any file the lines of its whole text decoded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "display/TextFile.h"
#include "display/ViewFiles.h"
#include "platform/Text.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/FakeViewWindow.h"

namespace {

// The rules read literally, one unit at a time: the text ends at NUL, any run of CR and LF is
// one break, then each line is cut to 55, em dashes become hyphens and one final space goes.
std::vector<std::u16string> RuleLines(std::string_view bytes) {
    std::vector<std::u16string> lines;
    std::u16string current;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const char16_t c = char16_t(static_cast<unsigned char>(bytes[i]) |
                                    (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (c == 0) break;
        if (c == u'\r' || c == u'\n') {
            if (!current.empty()) lines.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) lines.push_back(current);
    for (std::u16string& line : lines) {
        if (line.size() > 55) line.resize(55);
        for (char16_t& c : line)
            if (c == u'\u2014') c = u'-';
        if (!line.empty() && line.back() == u' ') line.pop_back();
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static FakeViewWindow window;
    const std::string path = ScratchPath("lesson.txt");
    WriteFileBytes(path, bytes);
    window.messages.clear();
    const std::uintmax_t logBefore = LogSize();

    std::vector<std::u16string> lines{u"held before"};
    ReadTextLines(window, FromUtf8(path), lines);
    Check(LogSize() == logBefore, "reading caught a failure");
    if (!window.messages.empty())
        Fail("reading an existing file failed: " + Escaped(window.messages[0]));
    Check(!lines.empty() && lines.front() == u"held before", "the list was not appended to");
    lines.erase(lines.begin());
    for (const std::u16string& line : lines) {
        Check(line.size() <= 55, "a line is longer than 55 units");
        for (char16_t c : line) {
            if (c == u'\r' || c == u'\n' || c == 0 || c == u'\u2014')
                Fail("a line holds a break, a NUL or an em dash: " + Escaped(line));
        }
    }
    // The reader decodes line by line; the whole text decoded and split must agree with it.
    std::vector<std::u16string> whole = SplitLines(DecodeText(bytes));
    for (std::u16string& line : whole) line = CleanLine(std::move(line));
    Check(lines == whole, "the lines differ from splitting the whole decoded text");
    if (bytes.size() >= 2 && bytes.substr(0, 2) == std::string_view("\xFF\xFE", 2)) {
        const std::vector<std::u16string> expected = RuleLines(bytes);
        if (lines != expected) {
            std::string report = "UTF-16 lines differ from the rules; got";
            for (const auto& line : lines) report += " [" + Escaped(line) + "]";
            report += ", expected";
            for (const auto& line : expected) report += " [" + Escaped(line) + "]";
            Fail(report);
        }
    }
    return 0;
}
