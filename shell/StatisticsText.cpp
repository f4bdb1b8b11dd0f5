/*
 * Turns characters, times, shares and totals into the translated text that the window puts in its
 * labels and lists. The methods keep no state. The small ones build on each other: CharacterName
 * names one character, KeyName joins those of a key, and KeyFiguresText and TotalsText set such
 * pieces into whole sentences and rows.
 */
#include "shell/StatisticsText.h"

#include <QLocale>
#include <QStringList>

#include "platform/Translation.h"
#include "platform/qt/QtText.h"

QString StatisticsText::CharacterName(char16_t c) {
    switch (c) {
        case u' ':
            return tr("Space");
        case u'\b':
            return tr("Backspace");
        case u'\t':
            return tr("Tab");
        case u'\r':
        case u'\n':
            return tr("Enter");
        case 0x1B:
            return tr("Esc");
        default:
            break;
    }
    // What is left here of the control characters, and half of a surrogate pair standing alone,
    // has nothing to draw, so its code is shown: 0x7F becomes "U+007F". This must come after the
    // switch, which has already named Tab, Enter and the like.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || (c >= 0xD800 && c <= 0xDFFF))
        return QStringLiteral("U+%1").arg(unsigned(c), 4, 16, QLatin1Char('0')).toUpper();
    return QString(QChar(c));
}

QString StatisticsText::KeyName(const std::u16string& characters) {
    QStringList names;
    // Remembers what has been named, so the first appearance sets the order: "aAa" gives "a A".
    std::u16string seen;
    for (char16_t c : characters) {
        if (seen.find(c) != std::u16string::npos) continue;
        seen += c;
        names << CharacterName(c);
    }
    return names.join(QLatin1Char(' '));
}

QString StatisticsText::KeyFiguresText(const std::u16string& characters,
                                       const KeyFigures& figures) {
    const QString key = KeyName(characters);
    // A key without a keystroke has no rate, times or wrong characters to tell, so it leaves
    // before they are looked at.
    if (figures.typed == 0) return tr("%1: never typed").arg(key);
    const QString typed = QString::number(figures.typed), wrong = QString::number(figures.errors),
                  rate = Percent(figures.ErrorRate());
    const QString median = QString::number(figures.medianMs), p90 = QString::number(figures.p90Ms);
    QStringList names;
    // Becomes a list such as "s (3), Space (1)", in the order the figures hold it. With no entries
    // `instead` stays empty, which picks a text without that part.
    for (const auto& [c, count] : figures.typedInstead)
        names << tr("%1 (%2)").arg(CharacterName(c), QString::number(count));
    const QString instead = names.join(QStringLiteral(", "));
    // One whole text for each set of parts, so that a translation orders them as it needs; the
    // parts go in in one pass, so that nothing a part holds is read as a %N.
    const bool timed = figures.timed > 0;
    // The median and percentile are told only when at least one keystroke was timed; otherwise
    // their numbers would stand for no measurement.
    if (timed && !instead.isEmpty())
        return tr("%1: typed %2, wrong %3 (%4); median %5 ms, 90th percentile %6 ms; typed "
                  "instead: %7")
            .arg(key, typed, wrong, rate, median, p90, instead);
    if (timed)
        return tr("%1: typed %2, wrong %3 (%4); median %5 ms, 90th percentile %6 ms")
            .arg(key, typed, wrong, rate, median, p90);
    if (!instead.isEmpty())
        return tr("%1: typed %2, wrong %3 (%4); typed instead: %5")
            .arg(key, typed, wrong, rate, instead);
    return tr("%1: typed %2, wrong %3 (%4)").arg(key, typed, wrong, rate);
}

QString StatisticsText::ComboKeys(const std::u16string& keys) {
    QString text = ToQString(keys);
    text.replace(QLatin1Char(' '), QChar(0x2423));  // the open box, a visible space
    return text;
}

// Units are cut, not rounded: 3,920,000 ms is 3920 s, then 65 min, then 1 h, and shows as "1 h 05
// min" with the 20 s dropped. Less than a second shows as "0 s".
QString StatisticsText::Duration(std::int64_t ms) {
    const std::int64_t seconds = ms / 1000;
    // `minutes` is the whole time in minutes, hence the remainder by 60 when hours are shown.
    const std::int64_t minutes = seconds / 60, hours = minutes / 60;
    if (hours > 0) return tr("%1 h %2 min").arg(hours).arg(minutes % 60, 2, 10, QLatin1Char('0'));
    if (minutes > 0) return tr("%1 min %2 s").arg(minutes).arg(seconds % 60);
    return tr("%1 s").arg(seconds);
}

QString StatisticsText::Percent(double share) {
    // `share` is a part of 1, so 0.025 becomes 2.5; the decimal mark is that of the default
    // locale.
    return tr("%1 %").arg(QLocale().toString(share * 100, 'f', 1));
}

QString StatisticsText::TotalsText(const Totals& totals) {
    QStringList rows;
    rows << tr("Time spent typing: %1").arg(Duration(totals.typingMs));
    rows << tr("Keys: %1").arg(QLocale().toString(qlonglong(totals.keys)));
    rows << tr("Accuracy: %1").arg(Percent(totals.Accuracy()));
    rows << tr("Lines: %1").arg(QLocale().toString(totals.lines));
    // An empty row, which becomes the blank line between the figures and the tests.
    rows << QString();
    if (totals.passedTests.empty()) {
        rows << tr("No test passed in this period.");
    } else {
        rows << tr("Best line speed of each test passed:");
        // Titles are translated in the "Course" context, as in the window's entry list, so a test
        // has the same name in both places.
        for (const EntryBest& best : totals.passedTests)
            rows << tr("%1: %2 symbols per minute")
                        .arg(ToQString(Translated("Course", best.title)))
                        .arg(best.bestLineSpeed);
    }
    return rows.join(QLatin1Char('\n'));
}
