/*
 * Builds the default course of an account in memory and gives guarded access to its entries. The
 * CAccount constructor runs down a constant table with one working CLevel and appends a copy after
 * each row, so a row may inherit speed and line from the rows above it. CAccount::Load later lays
 * stored positions over these defaults, while kinds, titles, file stems and speeds come from the
 * table alone. GetLevel hands out copies, so a changed position goes back through SetLineIndex.
 */
#include "course/Account.h"

#include "diagnostics/CatchAll.h"
#include "platform/Translation.h"

namespace {

constexpr const char* kFunction = "QQQ::QQQ";

// A row sets only what differs from the entry before it; 0 and -1 keep the working entry's
// speed and position, which is how the tests after "Test - 100" get their own starting lines.
struct CatalogueRow {
    const char16_t* fileStem;
    int kind;
    const char16_t* title;
    int requiredSpeed;
    int lineIndex;
};

// Zero cannot mark an unchanged line index, because it is a real position, the first line; for
// speeds zero is free to do so.
constexpr int kKeep = -1;

// The titles are stored with the history in English and shown as Translated("Course", title).
constexpr CatalogueRow kCatalogue[] = {
    {u"lesson1", KindSequential, OT_TR("Course", "Lesson 1 - home row"), 0, kKeep},
    {u"lesson2", KindMeasured, OT_TR("Course", "Lesson 2 - home row"), 0, kKeep},
    {u"lesson3", KindSequential, OT_TR("Course", "Lesson 3 - top row"), 0, kKeep},
    {u"lesson4", KindMeasured, OT_TR("Course", "Lesson 4 - top row"), 0, kKeep},
    {u"lesson5", KindSequential, OT_TR("Course", "Lesson 5 - bottom row"), 0, kKeep},
    {u"lesson6", KindMeasured, OT_TR("Course", "Lesson 6 - bottom row"), 0, kKeep},
    {u"lesson7", KindSequential, OT_TR("Course", "Lesson 7 - number row"), 0, kKeep},
    {u"lesson8", KindMeasured, OT_TR("Course", "Lesson 8 - number row"), 0, kKeep},
    {u"lesson9", KindSequential, OT_TR("Course", "Lesson 9 - home row"), 0, kKeep},
    {u"lesson10", KindMeasured, OT_TR("Course", "Lesson 10 - home row"), 0, kKeep},
    {u"lesson11", KindSequential, OT_TR("Course", "Lesson 11 - top row"), 0, kKeep},
    {u"lesson12", KindMeasured, OT_TR("Course", "Lesson 12 - top row"), 0, kKeep},
    {u"lesson13", KindSequential, OT_TR("Course", "Lesson 13 - bottom row"), 0, kKeep},
    {u"lesson14", KindMeasured, OT_TR("Course", "Lesson 14 - bottom row"), 0, kKeep},
    {u"lesson15", KindSequential, OT_TR("Course", "Lesson 15 - other symbols"), 0, kKeep},
    {u"lesson16", KindMeasured, OT_TR("Course", "Lesson 16 - other symbols"), 0, kKeep},
    {u"lesson17", KindSequential, OT_TR("Course", "Lesson 17 - other symbols"), 0, kKeep},
    {u"lesson18", KindMeasured, OT_TR("Course", "Lesson 18 - other symbols"), 0, kKeep},
    {u"lesson19", KindSequential, OT_TR("Course", "Lesson 19 - other symbols"), 0, kKeep},
    {u"lesson20", KindMeasured, OT_TR("Course", "Lesson 20 - other symbols"), 0, kKeep},
    {u"test", KindMeasured, OT_TR("Course", "Test - 100"), 100, kKeep},
    {u"test", KindMeasured, OT_TR("Course", "Test - 125"), 125, 20},
    {u"test", KindMeasured, OT_TR("Course", "Test - 150"), 150, 30},
    {u"test", KindMeasured, OT_TR("Course", "Test - 175"), 175, 40},
    {u"test", KindMeasured, OT_TR("Course", "Test - 200"), 200, 50},
    {u"test", KindMeasured, OT_TR("Course", "Test - 225"), 225, 60},
    {u"test", KindMeasured, OT_TR("Course", "Test - 250"), 250, 80},
    {u"test", KindMeasured, OT_TR("Course", "Test - 275"), 275, 90},
    {u"test", KindMeasured, OT_TR("Course", "Test - 300"), 300, 100},
    {u"test", KindMeasured, OT_TR("Course", "Test - 325"), 325, 110},
    {u"test", KindMeasured, OT_TR("Course", "Test - 350"), 350, 120},
    {u"test", KindMeasured, OT_TR("Course", "Test - 375"), 375, 130},
    {u"test", KindMeasured, OT_TR("Course", "Test - 400"), 400, 140},
    {u"test", KindMeasured, OT_TR("Course", "Test - 425"), 425, 150},
    {u"test", KindMeasured, OT_TR("Course", "Test - 450"), 450, 160},
    {u"test", KindMeasured, OT_TR("Course", "Test - 475"), 475, 170},
    {u"test", KindMeasured, OT_TR("Course", "Test - 500"), 500, 180},
    {u"test", KindMeasured, OT_TR("Course", "Test - 525"), 525, 190},
    {u"test", KindMeasured, OT_TR("Course", "Test - 550"), 550, 200},
    {u"test", KindMeasured, OT_TR("Course", "Test - 575"), 575, 210},
};

}  // namespace

// kind and requiredSpeed stay 0 from the class's initialisers, and 0 is no LevelKind, so an entry
// needs its kind set before it can run.
CLevel::CLevel() {
    Guarded(kAccountSource, 20, kFunction, [&] {
        fileStem.clear();
        title.clear();
        lineIndex = 0;
    });
}

CAccount::CAccount(const std::u16string& accountName) {
    Guarded(kAccountSource, 352, kFunction, [&] {
        // Load and Save build the account's key from this member, but the entry keys come from
        // kApplicationKey itself. The two must stay equal for entries to lie beneath their
        // account.
        registryKey = kApplicationKey;
        name = accountName;
        layoutPath = u"1";

        CLevel working;
        working.lineIndex = 0;
        working.requiredSpeed = 75;
        levels.reserve(std::size(kCatalogue));
        for (const CatalogueRow& row : kCatalogue) {
            working.fileStem = row.fileStem;
            working.kind = row.kind;
            working.title = row.title;
            if (row.requiredSpeed != 0) working.requiredSpeed = row.requiredSpeed;
            if (row.lineIndex != kKeep) working.lineIndex = row.lineIndex;
            // The place in this vector is also the entry's number in the hive, so moving or
            // inserting a table row would give saved positions to other entries.
            levels.push_back(working);
        }
    });
}

// With 40 entries, -1 and 40 both give entry 0, including its current line index.
CLevel CAccount::GetLevel(int index) const {
    if (index >= 0 && index < LevelCount()) return levels[std::size_t(index)];
    if (!levels.empty()) return levels.front();
    // Only an account whose construction failed has no entries: give what entry 0 would be.
    CLevel level;
    level.fileStem = kCatalogue[0].fileStem;
    level.kind = kCatalogue[0].kind;
    level.title = kCatalogue[0].title;
    // Row 0 holds 0 for its speed, so the constructor's starting value is repeated here; change
    // both together.
    level.requiredSpeed = 75;
    return level;
}

// An index outside the catalogue changes nothing, where GetLevel would fall back to entry 0. The
// new position reaches the hive only with the next Save.
void CAccount::SetLineIndex(int index, int value) {
    Guarded(kAccountSource, 366, kFunction, [&] {
        if (index < 0 || index >= LevelCount()) return;
        levels[std::size_t(index)].lineIndex = value;
    });
}
