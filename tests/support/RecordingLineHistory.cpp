/*
 * Turns finished typing lines into compact text that a test can compare as one string. LineText
 * writes a heading, then each key in typed order, then any result figures; Text joins the recorded
 * lines in the order they were handed over, each ended by a newline.
 */
#include "tests/support/RecordingLineHistory.h"

#include "platform/Text.h"

std::string LineText(const FinishedLine& line) {
    std::string text = std::string(LineModeName(line.mode)) + ' ' + std::to_string(line.entry) +
                       " \"" + ToUtf8(line.title) + "\" in " + ToUtf8(line.layout) + " at " +
                       FormatUtc(line.endedUtcMs) + " \"" + ToUtf8(line.text) + "\":";
    for (const TypedKey& key : line.keys) {
        text += ' ';
        // The short form needs both the flag and equal characters, so a contradiction between the
        // two stays visible in the text.
        if (key.correct && key.typed == key.expected) {
            text += ToUtf8(std::u16string(1, key.typed));
        } else {
            // A key marked right that differs from the expected one shows as "?".
            text += key.correct ? "?" : "!";
            text += ToUtf8(std::u16string(1, key.expected)) + '>' +
                    ToUtf8(std::u16string(1, key.typed));
        }
        text += ':' + std::to_string(key.intervalMs);
    }
    // Without a result the text ends after the last key, with no "=".
    if (line.result) {
        text += " = " + std::to_string(line.result->lineSpeed) + ' ' +
                std::to_string(line.result->averageSpeed) + ' ' +
                std::to_string(line.result->errors);
    }
    return text;
}

std::string RecordingLineHistory::Text() const {
    std::string text;
    for (const FinishedLine& line : lines) text += LineText(line) + '\n';
    return text;
}
