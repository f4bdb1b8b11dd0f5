#include "course/Account.h"

#include "diagnostics/CatchAll.h"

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

constexpr int kKeep = -1;

constexpr CatalogueRow kCatalogue[] = {
    {u"lesson1", KindSequential, u"Lesson 1 - home row", 0, kKeep},
    {u"lesson2", KindMeasured, u"Lesson 2 - home row", 0, kKeep},
    {u"lesson3", KindSequential, u"Lesson 3 - top row", 0, kKeep},
    {u"lesson4", KindMeasured, u"Lesson 4 - top row", 0, kKeep},
    {u"lesson5", KindSequential, u"Lesson 5 - bottom row", 0, kKeep},
    {u"lesson6", KindMeasured, u"Lesson 6 - bottom row", 0, kKeep},
    {u"lesson7", KindSequential, u"Lesson 7 - number row", 0, kKeep},
    {u"lesson8", KindMeasured, u"Lesson 8 - number row", 0, kKeep},
    {u"lesson9", KindSequential, u"Lesson 9 - home row", 0, kKeep},
    {u"lesson10", KindMeasured, u"Lesson 10 - home row", 0, kKeep},
    {u"lesson11", KindSequential, u"Lesson 11 - top row", 0, kKeep},
    {u"lesson12", KindMeasured, u"Lesson 12 - top row", 0, kKeep},
    {u"lesson13", KindSequential, u"Lesson 13 - bottom row", 0, kKeep},
    {u"lesson14", KindMeasured, u"Lesson 14 - bottom row", 0, kKeep},
    {u"lesson15", KindSequential, u"Lesson 15 - other symbols", 0, kKeep},
    {u"lesson16", KindMeasured, u"Lesson 16 - other symbols", 0, kKeep},
    {u"lesson17", KindSequential, u"Lesson 17 - other symbols", 0, kKeep},
    {u"lesson18", KindMeasured, u"Lesson 18 - other symbols", 0, kKeep},
    {u"lesson19", KindSequential, u"Lesson 19 - other symbols", 0, kKeep},
    {u"lesson20", KindMeasured, u"Lesson 20 - other symbols", 0, kKeep},
    {u"test", KindMeasured, u"Test - 100", 100, kKeep},
    {u"test", KindMeasured, u"Test - 125", 125, 20},
    {u"test", KindMeasured, u"Test - 150", 150, 30},
    {u"test", KindMeasured, u"Test - 175", 175, 40},
    {u"test", KindMeasured, u"Test - 200", 200, 50},
    {u"test", KindMeasured, u"Test - 225", 225, 60},
    {u"test", KindMeasured, u"Test - 250", 250, 80},
    {u"test", KindMeasured, u"Test - 275", 275, 90},
    {u"test", KindMeasured, u"Test - 300", 300, 100},
    {u"test", KindMeasured, u"Test - 325", 325, 110},
    {u"test", KindMeasured, u"Test - 350", 350, 120},
    {u"test", KindMeasured, u"Test - 375", 375, 130},
    {u"test", KindMeasured, u"Test - 400", 400, 140},
    {u"test", KindMeasured, u"Test - 425", 425, 150},
    {u"test", KindMeasured, u"Test - 450", 450, 160},
    {u"test", KindMeasured, u"Test - 475", 475, 170},
    {u"test", KindMeasured, u"Test - 500", 500, 180},
    {u"test", KindMeasured, u"Test - 525", 525, 190},
    {u"test", KindMeasured, u"Test - 550", 550, 200},
    {u"test", KindMeasured, u"Test - 575", 575, 210},
};

}  // namespace

CLevel::CLevel() {
    Guarded(kAccountSource, 20, kFunction, [&] {
        fileStem.clear();
        title.clear();
        lineIndex = 0;
    });
}

CAccount::CAccount(const std::u16string& accountName) {
    Guarded(kAccountSource, 352, kFunction, [&] {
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
            levels.push_back(working);
        }
    });
}

CLevel CAccount::GetLevel(int index) const {
    if (index >= 0 && index < LevelCount()) return levels[std::size_t(index)];
    if (!levels.empty()) return levels.front();
    // Only an account whose construction failed has no entries: give what entry 0 would be.
    CLevel level;
    level.fileStem = kCatalogue[0].fileStem;
    level.kind = kCatalogue[0].kind;
    level.title = kCatalogue[0].title;
    level.requiredSpeed = 75;
    return level;
}

void CAccount::SetLineIndex(int index, int value) {
    Guarded(kAccountSource, 366, kFunction, [&] {
        if (index < 0 || index >= LevelCount()) return;
        levels[std::size_t(index)].lineIndex = value;
    });
}
