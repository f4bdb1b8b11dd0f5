#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/Trainer.h"

// Every case gets an X server of its own.
class E2e : public ::testing::Test {
protected:
    void SetUp() override {
        if (!session.Ok()) GTEST_SKIP() << "Xvfb could not be started";
    }
    XSession session;
};

inline constexpr Rgb kBright = {0, 255, 0};  // text still to type, result texts
inline constexpr Rgb kTyped = {0, 125, 0};   // text typed
inline constexpr Rgb kRim = {0, 130, 0};     // rims of the line box, the result box, the keyboard

// The rows of the exercise line's box across the whole screen width, from a screenshot that
// shows a line; the keyboard's rim lies further down.
std::optional<Region> LineBand(const QImage& screen);
// The keyboard's part of the screen: everything below the line band.
Region BelowLine(const QImage& screen, Region band);
// The characters still to type of the line on screen, as bright pixels in the band.
int BrightInBand(const QImage& screen, Region band);

// Types all but the last character of `line` and tells whether the program took them all as
// right: almost none of the line is left bright. Then types the last character.
::testing::AssertionResult TypesAsExpected(Trainer& trainer, Region band,
                                           const std::u16string& line, int delayMs = 25);

// Polls the frame's title until it is `expected`; the title last seen.
std::string AwaitTitle(Trainer& trainer, const std::string& expected);

// Keeps a small copy of the screen in the folder OT_E2E_SCREENSHOTS names, when it is set.
// The frame's part of the screen by default, or the region given.
void SaveScreenshot(const QImage& screen, const std::string& name,
                    std::optional<Region> region = std::nullopt);

std::string Utf8(const std::u16string& text);
