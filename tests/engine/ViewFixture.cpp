/*
 * Drives a real view with made-up keys and times, and turns what it then holds into short strings
 * a test can compare. Lessons and keys are written below the temporary folder first, Start then
 * picks an entry, and the typing helpers feed OnCharAt. All typing shares the running time in
 * `now`, so intervals carry on from one call to the next. The text helpers only read the view's
 * state.
 */
#include "tests/engine/ViewFixture.h"

#include <utility>

#include "platform/Text.h"

namespace {

// For example, mark "!" with a tab at interval 120 gives "!\t:120", the tab shown as backslash and
// t.
std::string Marked(const CCombination& rec, const char* mark) {
    return mark + Printable(rec.symbol) + ":" + std::to_string(rec.interval);
}

}  // namespace

CAccountList AccountsOf(CAccount account) {
    CAccountList accounts;
    accounts.AddAccount(std::move(account));
    return accounts;
}

std::string Printable(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
        switch (c) {
            case u'\b':
                out += "\\b";
                break;
            case u'\t':
                out += "\\t";
                break;
            case u'\r':
                out += "\\r";
                break;
            default:
                out += ToUtf8(std::u16string(1, c));
        }
    }
    return out;
}

ViewTest::ViewTest() {
    log = std::make_unique<CHtmlLog>(dir.File("Log.html"));
    previousLog = SetCurrentLog(log.get());
    view = MakeView();
}

// The view goes first, while its log is still the current one; the previous log must be back
// before the member `log` is destroyed, or the current log would dangle.
ViewTest::~ViewTest() {
    view.reset();
    SetCurrentLog(previousLog);
}

// In `view = MakeView()` the new view is built before the old one is destroyed; reset `view` first
// where the old one's end must precede the new one's start.
std::unique_ptr<CKeyvaneView> ViewTest::MakeView() {
    now = 0;  // a new view has heard no key yet
    return std::make_unique<CKeyvaneView>(window, clock, dir.Path().native() + "/");
}

void ViewTest::WriteLesson(const std::string& stem, const std::vector<std::u16string>& lines,
                           const std::string& layout) {
    std::u16string text;
    // The last line gets its CR LF too, and an empty list gives an empty text.
    for (const auto& line : lines) text += line + u"\r\n";
    dir.Write(layout + "/" + stem + ".txt", Utf16Le(text));
}

void ViewTest::WriteKeys(const std::u16string& keysText, const std::string& layout) {
    dir.Write(layout + "/Keys.txt", Utf16Le(keysText));
}

void ViewTest::Start(int entry) {
    if (view->Progress().Accounts().Count() == 0) view->UseAccounts(AccountsOf(CAccount(u"new")));
    EXPECT_EQ(view->Progress().LayoutPath(), u"1") << "Start is for entries of layout 1";
    view->SetLesson(entry);
    // Cleared after SetLesson, so that a test sees only the requests its own typing causes.
    window.invalidations.clear();
    window.direct.Clear();
    window.messages.clear();
}

void ViewTest::Type(const std::u16string& keys, int interval) {
    for (char16_t ch : keys) {
        // From 0, two keys at interval 100 arrive at 100 and 200.
        now += interval;
        view->OnCharAt(ch, now);
    }
}

void ViewTest::TypeTimed(const std::vector<std::pair<char16_t, int>>& keys) {
    for (const auto& [ch, interval] : keys) {
        now += interval;
        view->OnCharAt(ch, now);
    }
}

void ViewTest::TypeRest(int interval) {
    const std::u16string line = view->Practice().ExerciseLine();
    // Goes by the count typed: with "th" of "the cat" typed, it sends "e cat".
    Type(line.substr(view->Practice().TypedText().size()), interval);
}

std::string ViewTest::Shown() const {
    const std::u16string& line = view->Practice().ExerciseLine();
    const std::size_t typed = view->Practice().TypedText().size();
    // A finished line has no next character, so "the cat" shows as "the cat[]".
    if (typed >= line.size()) return Printable(line) + "[]";
    return Printable(line.substr(0, typed)) + "[" + Printable(line.substr(typed, 1)) + "]" +
           Printable(line.substr(typed + 1));
}

std::string ViewTest::LogText() const {
    std::string out;
    const KeystrokeLog& keys = view->Practice().Keystrokes();
    for (int i = 0; i < keys.Count(); ++i) {
        const CCombination& rec = keys.Records()[std::size_t(i)];
        const char* mark = rec.state == StateLineStart ? "^"
                           : rec.state == StateError   ? "!"
                           : rec.state == StateUsed    ? "*"
                                                       : "";
        out += (i ? " " : "") + Marked(rec, mark);
    }
    return out;
}

std::string ViewTest::RingText() const {
    // Without the `::` the member's own name would hide the free function.
    return ::RingText(view->Practice().Recent());
}

std::string RingText(const KeystrokeRing& ring) {
    std::string out;
    ring.ForEachOldestFirst([&](const CCombination& rec) {
        // Leaves out this slot only; the walk goes on. Hence the separator below depends on `out`,
        // not on a slot's position.
        if (rec.state == StateCorrect) return;
        const char* mark = rec.state == StateNewError         ? "!"
                           : rec.state == StateCountedCorrect ? "="
                           : rec.state == StateUsed           ? "*"
                                                              : "";
        out += (out.empty() ? "" : " ") + Marked(rec, mark);
    });
    return out;
}

std::string Combos(const std::vector<CCombination>& records) {
    // With nothing before it, "a" gives "__>a": both earlier places stay visible.
    const auto part = [](const std::u16string& s) { return s.empty() ? "_" : Printable(s); };
    std::string out;
    for (const CCombination& rec : records) {
        if (!out.empty()) out += " ";
        out += part(rec.secondPrevious) + part(rec.previous) + ">" + part(rec.symbol);
    }
    return out;
}

std::string ViewTest::LogFile() const {
    return ReadFileBytes(dir.File("Log.html"));
}
