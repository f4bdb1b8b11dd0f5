#include "engine/ResultFigures.h"

namespace {

// No time at all (a line of one key, keys timed at 0 ms) is no speed at all.
int SymbolsPerMinute(long long symbols, long long timeMs) {
    return timeMs == 0 ? 0 : int(symbols * 1000 * 60 / timeMs);
}

std::u16string Ascii(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

}  // namespace

ResultFigures FiguresOf(const KeystrokeRing& ring) {
    long long lineSymbols = 0, lineTime = 0, allSymbols = 0, allTime = 0;
    int errors = 0;
    ring.ForEachOldestFirst([&](const CCombination& slot) {
        switch (slot.state) {
            case StateNewCorrect:
                ++lineSymbols;
                lineTime += slot.interval;
                ++allSymbols;
                allTime += slot.interval;
                break;
            case StateNewError:
                ++errors;
                lineTime += slot.interval;
                allTime += slot.interval;
                break;
            case StateCountedCorrect:
                ++allSymbols;
                allTime += slot.interval;
                break;
            case StateUsed:
                allTime += slot.interval;
                break;
            default:
                break;
        }
    });
    return {SymbolsPerMinute(lineSymbols, lineTime), SymbolsPerMinute(allSymbols, allTime), errors};
}

std::u16string LineSpeedText(int lineSpeed) {
    return Ascii("Speed (last line): " + std::to_string(lineSpeed) + " symbols per a minute.");
}

std::u16string AverageSpeedText(int averageSpeed) {
    return Ascii("Average speed: " + std::to_string(averageSpeed) +
                 " symbols per a minute (for 300 last typed symbols).");
}

std::u16string ErrorsText(int errors) {
    return Ascii("Errors: " + std::to_string(errors));
}
