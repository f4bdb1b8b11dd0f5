#include "tests/support/HistoryGen.h"

#include <random>
#include <string>

namespace {

constexpr char16_t kAlphabet[] = u"asdfghjkl;qwertyuiopzxcvbnm,.  ASDF";

}  // namespace

std::vector<FinishedLine> GenerateLines(std::uint32_t seed, int count, std::int64_t startUtcMs,
                                        std::int64_t stepMs) {
    std::mt19937 random(seed);
    const auto pick = [&](std::uint32_t n) { return std::uint32_t(random() % n); };
    constexpr std::uint32_t letters = std::size(kAlphabet) - 1;
    std::vector<FinishedLine> lines;
    lines.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        FinishedLine line;
        line.endedUtcMs = startUtcMs + std::int64_t(i) * stepMs;
        line.layout = pick(4) == 0 ? u"0" : u"1";
        line.entry = int(pick(40));
        line.title = (line.entry < 20 ? u"Lesson " : u"Test ") +
                     std::u16string(1, char16_t(u'A' + line.entry % 20));
        const std::uint32_t mode = pick(3);
        line.mode = mode == 0   ? LineMode::Sequential
                    : mode == 1 ? LineMode::Measured
                                : LineMode::Correcting;
        const std::uint32_t length = 20 + pick(36);
        for (std::uint32_t c = 0; c < length; ++c) line.text.push_back(kAlphabet[pick(letters)]);
        int time = 0, right = 0, wrong = 0;
        for (char16_t expected : line.text) {
            const bool first = line.keys.empty();
            if (!first && pick(20) == 0) {
                const char16_t typed =
                    kAlphabet[(pick(letters - 1) + 1 + (expected % 7)) % letters];
                if (typed != expected) {
                    const int interval = 80 + int(pick(620));
                    line.keys.push_back({expected, typed, interval, false});
                    time += interval;
                    ++wrong;
                }
            }
            const int interval = first ? 500 + int(pick(2500)) : 80 + int(pick(620));
            line.keys.push_back({expected, expected, interval, true});
            if (!first) {
                time += interval;
                ++right;
            }
        }
        if (line.mode == LineMode::Measured) {
            const int speed = time > 0 ? right * 60000 / time : 0;
            line.result = LineResultFigures{speed, speed - 5 + int(pick(11)), wrong};
        }
        lines.push_back(std::move(line));
    }
    return lines;
}
