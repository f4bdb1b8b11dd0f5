/*
 * Plans practice lines for a learner's weak spots and words the result of each line typed.
 * PlanWeakSpotDrill reads the recorded lines, ranks the spots in them and builds lines from the
 * words its caller supplies. DrillWords gathers such words from texts in a given language or from
 * the layout's own lessons, and LayoutLanguage finds the language of a layout. DrillLineResult
 * later compares a finished line with the spots of the plan.
 */
#include "shell/WeakSpotDrill.h"

#include <map>
#include <optional>
#include <unordered_set>

#include "courseware/LanguageText.h"
#include "display/TextFile.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/Translation.h"
#include "platform/sqlite/HistoryStore.h"
#include "platform/xkb/XkbKeyboards.h"
#include "shell/KeyboardCourse.h"

namespace {

// The engine's longest line.
constexpr std::size_t kLineLength = 55;

// A file that cannot be read is skipped, so a folder with fewer than twenty lessons, or none,
// gives just the lines it has.
std::vector<std::u16string> LessonLines(const std::filesystem::path& folder) {
    std::vector<std::u16string> lines;
    const auto read = [&](const std::string& name) {
        const FileReadResult file = ReadWholeFile(folder / name);
        if (file.error != FileReadError::None) return;
        for (std::u16string& line : DecodeLines(file.bytes)) lines.push_back(std::move(line));
    };
    for (int n = 1; n <= 20; ++n) read("lesson" + std::to_string(n) + ".txt");
    read("test.txt");
    return lines;
}

// Each character of UTF-16 text, a surrogate pair as one.
template <typename Each>
void ForEachCharacter(const std::u16string& text, Each each) {
    // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, and ++i steps over its second
    // half. A surrogate without its partner is passed on as it is.
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        each(c);
    }
}

void AppendUtf16(std::u16string& text, char32_t c) {
    if (c < 0x10000) {
        text.push_back(char16_t(c));
        return;
    }
    text.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
    text.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
}

}  // namespace

// A word is kept only when each of its characters occurs in the lessons or `canType` accepts it.
// When no word is left, or no language is given, the words of the lessons are used.
std::vector<std::u16string> DrillWords(const DrillWordSources& sources) {
    const std::vector<std::u16string> lessons = LessonLines(sources.layoutFolder);
    std::unordered_set<char32_t> inLessons;
    for (const std::u16string& line : lessons)
        ForEachCharacter(line, [&](char32_t c) { inLessons.insert(c); });
    std::vector<std::u16string> words;
    if (!sources.language.empty()) {
        for (const courseware::Text& word :
             courseware::GatherLanguageText(sources.language, sources.texts).words) {
            std::u16string typeable;
            for (const char32_t c : word) {
                if (!inLessons.contains(c) && !(sources.canType && sources.canType(c))) {
                    // One character out of reach drops the whole word; the empty string marks that
                    // for the test after the loop.
                    typeable.clear();
                    break;
                }
                AppendUtf16(typeable, c);
            }
            if (!typeable.empty()) words.push_back(std::move(typeable));
        }
    }
    return words.empty() ? WordsOf(lessons) : words;
}

// The empty string means that no language was found.
std::string LayoutLanguage(const std::u16string& layoutPath) {
    // What the shipped folders were generated from.
    static const std::map<std::u16string, std::string> kShipped = {
        {u"0", "en"}, {u"1", "en"}, {u"2", "ru"}, {u"3", "de"}, {u"4", "fr"}};
    if (const auto shipped = kShipped.find(layoutPath); shipped != kShipped.end())
        return shipped->second;
    const std::optional<std::string> name = KeyboardOfLayoutPath(layoutPath);
    if (!name) return {};
    std::string error;
    XkbKeyboards keyboards;
    for (const KeyboardName& k : keyboards.List(error))
        if (k.Id() == *name) return courseware::LanguageOf(k);
    return {};
}

// A history that cannot be opened or read, or one without weak spots, gives an empty plan and no
// error. `words` is called only once there are spots, so the gathering is not done for nothing.
WeakSpotDrill PlanWeakSpotDrill(const std::string& historyPath, const std::u16string& layout,
                                std::int64_t sinceUtcMs, std::int64_t session,
                                const std::function<std::vector<std::u16string>()>& words) {
    WeakSpotDrill drill;
    HistoryStore::Status status;
    std::string message;
    const auto store = HistoryStore::Open(historyPath, status, message, true);
    if (!store) return drill;
    std::vector<RecordedLine> lines;
    if (!store->Read({layout, sinceUtcMs, session, true}, lines)) return drill;
    drill.spots = RankWeakSpots(lines);
    if (drill.spots.Empty()) return drill;
    drill.lines = WeakSpotLines(drill.spots, words(), kLineLength);
    return drill;
}

// Takes the spot from the line itself, as the text before its first space: \"the then\" gives
// \"the\". A spot not in the plan, or one without timed typing in this line, gives an empty
// result.
std::u16string DrillLineResult(const FinishedLine& line, const WeakSpots& spots) {
    const std::u16string spot = line.text.substr(0, line.text.find(u' '));
    for (const std::vector<WeakSpot>* list : {&spots.combinations, &spots.keys}) {
        for (const WeakSpot& s : *list) {
            if (s.keys != spot) continue;
            const SpotFigures now = SpotIn(line.keys, spot);
            if (now.timed == 0) return {};
            return FillIn(
                Translated("Status", OT_TR("Status", "%1: %2 ms now, %3 ms over the period")),
                {spot, FromUtf8(std::to_string(now.medianMs)),
                 FromUtf8(std::to_string(s.medianMs))});
        }
    }
    return {};
}
