#pragma once

#include <string>

class QWidget;

// A modal box with an empty caption, the text and one OK button; returns when it is closed.
// With no parent it belongs to no window (the messages of platform/Messages.h). Without an
// application object the text goes to standard error instead.
void ShowMessageBox(QWidget* parent, const std::u16string& text);

// For SetMessageHandler: messages that have no owner window, in the interface language when their
// English text has a translation.
void ShowOwnerlessMessage(const std::u16string& text);
