/*
 * Turns the ring of timed keys into the numbers of the result screen and words them for display.
 * FiguresOf adds up the last line and the whole ring in one pass, telling them apart by slot state
 * alone. CalculateResult must therefore call it before MarkCounted, while the new keys still carry
 * their new states.
 */
#include "engine/ResultFigures.h"

#include "platform/Translation.h"

namespace {

// No time at all (a line of one key, keys timed at 0 ms) is no speed at all.
int SymbolsPerMinute(long long symbols, long long timeMs) {
    // Multiplied before dividing, so that little is lost: 7 symbols in 1300 ms give 420000 / 1300
    // = 323.
    return timeMs == 0 ? 0 : int(symbols * 1000 * 60 / timeMs);
}

std::u16string Number(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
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
            // An error costs time but earns no symbol: 10 right keys in 3000 ms make 200, and one
            // error of 1000 ms lowers that to 150.
            case StateNewError:
                ++errors;
                lineTime += slot.interval;
                allTime += slot.interval;
                break;
            case StateCountedCorrect:
                ++allSymbols;
                allTime += slot.interval;
                break;
            // Weighs on the average as an error does, without being counted again in errors.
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
    return FillIn(Translated("View", OT_TR("View", "Speed (last line): %1 symbols per a minute.")),
                  {Number(lineSpeed)});
}

std::u16string AverageSpeedText(int averageSpeed) {
    return FillIn(Translated("View", OT_TR("View",
                                           "Average speed: %1 symbols per a minute (for "
                                           "300 last typed symbols).")),
                  {Number(averageSpeed)});
}

std::u16string ErrorsText(int errors) {
    return FillIn(Translated("View", OT_TR("View", "Errors: %1")), {Number(errors)});
}
