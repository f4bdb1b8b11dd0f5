#pragma once

#include <functional>
#include <string>

// Messages that have no owner window (the account loader's). The shell connects a modal box,
// tests connect a recorder; until then messages go to standard error.
using MessageHandler = std::function<void(const std::u16string& text)>;

void ShowMessage(const std::u16string& text);
// Installs a handler and returns the one it replaces.
MessageHandler SetMessageHandler(MessageHandler handler);
