/*
 * Passes messages to one replaceable handler shared by the process, or to standard error as UTF-8
 * while none is set.
 */
#include "platform/Messages.h"

#include <cstdio>
#include <utility>

#include "platform/Text.h"

namespace {
// Constructed on first use, so it is ready however early it is called.
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}
}  // namespace

void ShowMessage(const std::u16string& text) {
    if (Handler()) {
        Handler()(text);
    } else {
        std::fprintf(stderr, "%s\n", ToUtf8(text).c_str());
    }
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}
