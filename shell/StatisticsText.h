#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <string>

#include "stats/Statistics.h"

// The statistics window's figures as the learner reads them, each text translated in the
// window's context.
class StatisticsText {
    Q_DECLARE_TR_FUNCTIONS(StatisticsWindow)

public:
    // A character as a key shows it; a space, a control key and other invisible ones by name.
    static QString CharacterName(char16_t c);
    // The characters of one key ("aA"), each once, between spaces: "a A".
    static QString KeyName(const std::u16string& characters);
    // What hovering a key tells of it.
    static QString KeyFiguresText(const std::u16string& characters, const KeyFigures& figures);
    // A three-key combination with its spaces shown.
    static QString ComboKeys(const std::u16string& keys);
    // "1 h 05 min", "3 min 20 s", "45 s".
    static QString Duration(std::int64_t ms);
    // A share as a percentage with one decimal: "2.5 %".
    static QString Percent(double share);
    // The totals, one figure a line, then the tests passed.
    static QString TotalsText(const Totals& totals);
};
