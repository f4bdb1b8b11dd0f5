/*
 * Builds repeatable typing histories from a seed: each line gets its settings, then a text of
 * frequent words, then the keystrokes that type it with occasional slips. The random draws form
 * one sequence shared by all lines, so adding, removing or moving a draw changes everything
 * generated after it.
 */
#include "tests/support/HistoryGen.h"

#include <random>
#include <string>

namespace {

// Frequent words, so that the text has the pairs and triples of real lessons.
constexpr const char16_t* kWords[] = {
    u"the",   u"of",    u"and",    u"to",    u"a",    u"in",    u"is",     u"it",    u"you",
    u"that",  u"he",    u"was",    u"for",   u"on",   u"are",   u"as",     u"with",  u"his",
    u"they",  u"at",    u"be",     u"this",  u"have", u"from",  u"or",     u"one",   u"had",
    u"by",    u"word",  u"but",    u"not",   u"what", u"all",   u"were",   u"we",    u"when",
    u"your",  u"can",   u"said",   u"there", u"use",  u"an",    u"each",   u"which", u"she",
    u"do",    u"how",   u"their",  u"if",    u"will", u"up",    u"other",  u"about", u"out",
    u"many",  u"then",  u"them",   u"these", u"so",   u"some",  u"her",    u"would", u"make",
    u"like",  u"him",   u"into",   u"time",  u"has",  u"look",  u"two",    u"more",  u"write",
    u"go",    u"see",   u"number", u"no",    u"way",  u"could", u"people", u"my",    u"than",
    u"first", u"water", u"been",   u"call",  u"who",  u"oil",   u"its",    u"now",   u"find",
    u"jazz",  u"quick", u"fox",    u"Kjell", u"asdf", u"jkl;",  u"zebra",  u"vex",   u"quiz",
};
constexpr char16_t kWrongKeys[] = u"asdfghjkl;qwertyuiopzxcvbnm,. ";

}  // namespace

std::vector<FinishedLine> GenerateLines(std::uint32_t seed, int count, std::int64_t startUtcMs,
                                        std::int64_t stepMs) {
    std::mt19937 random(seed);
    // The standard fixes the output of mt19937 but not that of its distributions, so a plain
    // remainder keeps the histories equal across libraries.
    const auto pick = [&](std::uint32_t n) { return std::uint32_t(random() % n); };
    constexpr std::uint32_t words = std::size(kWords);
    // The array ends in a null character, which must not be drawn as a key.
    constexpr std::uint32_t wrongKeys = std::size(kWrongKeys) - 1;
    std::vector<FinishedLine> lines;
    lines.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        FinishedLine line;
        line.endedUtcMs = startUtcMs + std::int64_t(i) * stepMs;
        line.layout = pick(4) == 0 ? u"0" : u"1";
        line.entry = int(pick(40));
        // Each half of the 40 entries is lettered from A to T: entry 3 is "Lesson D" and entry 23
        // is "Test D".
        line.title = (line.entry < 20 ? u"Lesson " : u"Test ") +
                     std::u16string(1, char16_t(u'A' + line.entry % 20));
        const std::uint32_t mode = pick(3);
        line.mode = mode == 0   ? LineMode::Sequential
                    : mode == 1 ? LineMode::Measured
                                : LineMode::Correcting;
        const std::size_t length = 20 + pick(36);
        while (line.text.size() < length) {
            if (!line.text.empty()) line.text += pick(8) == 0 ? u", " : u" ";
            line.text += kWords[pick(words)];
        }
        // Words are added until the length is reached, then the excess is cut, possibly within a
        // word. A space left at the end becomes a full stop.
        line.text.resize(length);
        if (line.text.back() == u' ') line.text.back() = u'.';
        int time = 0, right = 0, wrong = 0;
        for (char16_t expected : line.text) {
            const bool first = line.keys.empty();
            if (!first && pick(20) == 0) {
                const char16_t typed = kWrongKeys[pick(wrongKeys)];
                // A draw that hits the expected character is no mistake and is dropped, so slips
                // are slightly rarer than one in twenty.
                if (typed != expected) {
                    const int interval = 80 + int(pick(620));
                    line.keys.push_back({expected, typed, interval, false});
                    time += interval;
                    ++wrong;
                }
            }
            const int interval = first ? 500 + int(pick(2500)) : 80 + int(pick(620));
            line.keys.push_back({expected, expected, interval, true});
            // The first key's long interval counts neither as time nor as a right key, so that the
            // pause before starting does not lower the speed.
            if (!first) {
                time += interval;
                ++right;
            }
        }
        if (line.mode == LineMode::Measured) {
            // Right keys per minute, with the time of wrong keys included: 40 right keys in 16,000
            // ms give 150. The second figure below lies within 5 of it.
            const int speed = time > 0 ? right * 60000 / time : 0;
            line.result = LineResultFigures{speed, speed - 5 + int(pick(11)), wrong};
        }
        lines.push_back(std::move(line));
    }
    return lines;
}
