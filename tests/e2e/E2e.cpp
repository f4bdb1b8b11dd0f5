/*
 * Judges the program from outside, by the colours on its screen and the title of its window.
 * LineBand finds the exercise line by its rim, and the band it returns is what the other
 * measurements work on. TypesAsExpected counts bright pixels in that band before and after typing,
 * so the band has to be taken while a line is shown.
 */
#include "tests/e2e/E2e.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/Text.h"

using namespace std::chrono_literals;

std::optional<Region> LineBand(const QImage& screen) {
    // Only the top four tenths are searched, 409 rows of 1024, or the keyboard's rim of the same
    // colour would stretch the box.
    const auto box = Bounds(screen, kRim, {0, 0, screen.width(), screen.height() * 4 / 10});
    if (!box) return std::nullopt;
    return Region{0, box->top, screen.width(), box->bottom};
}

Region BelowLine(const QImage& screen, Region band) {
    return {0, band.bottom + 10, screen.width(), screen.height()};
}

int BrightInBand(const QImage& screen, Region band) {
    return CountColour(screen, kBright, band);
}

::testing::AssertionResult TypesAsExpected(Trainer& trainer, Region band,
                                           const std::u16string& line, int delayMs) {
    // A single character leaves nothing to type ahead of the last one, and for an empty line
    // size() - 1 would wrap round.
    if (line.size() < 2) return ::testing::AssertionFailure() << "line too short to judge";
    const int before = BrightInBand(trainer.Session().SettledScreenshot(), band);
    trainer.Type(line.substr(0, line.size() - 1), delayMs);
    // One character and the mark under it stay bright; a busy machine may take a while to
    // draw the rest.
    int left = before;
    // Success means under a third left: of 900 bright pixels, 299 or fewer. With none at the start
    // it can only fail.
    for (int i = 0; i < 60 && !(before > 0 && left * 3 < before); ++i) {
        if (i > 0) std::this_thread::sleep_for(50ms);
        left = BrightInBand(trainer.Session().Screenshot(), band);
    }
    // The verdict rests on the count taken before this key, since the last character completes the
    // line.
    trainer.Type(line.substr(line.size() - 1), delayMs);
    if (before > 0 && left * 3 < before) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "typing \"" << Utf8(line) << "\" left " << left
                                         << " of " << before << " bright pixels in the line";
}

std::string AwaitTitle(Trainer& trainer, const std::string& expected) {
    std::string title;
    for (int i = 0; i < 100; ++i) {
        title = trainer.Title();
        if (title == expected) break;
        std::this_thread::sleep_for(30ms);
    }
    // On a timeout this is the wrong title, so the caller's comparison can print it.
    return title;
}

void SaveScreenshot(const QImage& screen, const std::string& name, std::optional<Region> region) {
    const char* folder = std::getenv("OT_E2E_SCREENSHOTS");
    if (folder == nullptr || *folder == 0 || screen.isNull()) return;
    // The frame only: the screen below it stays black.
    const Region part = region.value_or(Region{0, 0, screen.width(), 994});
    const QImage shown =
        screen.copy(part.left, part.top, part.right - part.left, part.bottom - part.top);
    shown.scaledToWidth(640, Qt::SmoothTransformation)
        .save(QString::fromStdString(std::string(folder) + "/" + name));
}

std::string Utf8(const std::u16string& text) {
    return ToUtf8(text);
}
