/*
 * Builds a drill line for a target by repeating its characters as one piece and trimming the
 * spaces left at the ends.
 */
#include "engine/CorrectingLines.h"

#include "diagnostics/CatchAll.h"

namespace {

constexpr int kPairRepeats = 8;
constexpr int kTripleRepeats = 5;

std::u16string Repeated(const std::u16string& piece, int times) {
    std::u16string text;
    text.reserve(piece.size() * std::size_t(times));
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace

std::u16string MakePairLine(const CCombination& target) {
    return Guarded(kViewSource, 1249, "CKeyvaneView::QQQ", std::u16string(), [&] {
        std::u16string line = Repeated(target.previous + target.symbol, kPairRepeats);
        // Each call takes at most one space from each end, so two spaces there need both calls.
        TrimEdgeSpaces(line);
        TrimEdgeSpaces(line);
        return line;
    });
}

std::u16string MakeTripleLine(const CCombination& target) {
    return Guarded(kViewSource, 1274, "CKeyvaneView::QQQ", std::u16string(), [&] {
        std::u16string piece;
        // A doubled character is written once: l, l, o gives the piece "lo", and a, l, l gives
        // "al". Three equal characters take this first case and give that character twice.
        if (target.secondPrevious == target.previous)
            piece = target.previous + target.symbol;
        else if (target.previous == target.symbol)
            piece = target.secondPrevious + target.previous;
        else
            piece = target.secondPrevious + target.previous + target.symbol;
        std::u16string line = Repeated(piece, kTripleRepeats);
        TrimEdgeSpaces(line);
        TrimEdgeSpaces(line);
        return line;
    });
}

void TrimEdgeSpaces(std::u16string& text) {
    Guarded(kViewSource, 1232, "CKeyvaneView::QQQ", [&] {
        if (!text.empty() && text.front() == u' ') text.erase(0, 1);
        // Tested again because the erase above may have removed the only character.
        if (!text.empty() && text.back() == u' ') text.pop_back();
    });
}
