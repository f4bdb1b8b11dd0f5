#pragma once

#include <memory>

#include "platform/Translation.h"

class QTranslator;

// The interface in the language the environment asks for (see InterfaceLanguage): the program's
// own translation, built into it as a resource that nothing outside can change, and Qt's from
// the system for the buttons and dialogs of its own, installed while the object lives. For
// English it loads nothing and installs nothing, and a Qt translation that is missing leaves
// those texts English.
class InterfaceTranslation {
public:
    // After the application object is made.
    InterfaceTranslation();
    ~InterfaceTranslation();
    InterfaceTranslation(const InterfaceTranslation&) = delete;
    InterfaceTranslation& operator=(const InterfaceTranslation&) = delete;

private:
    std::unique_ptr<QTranslator> m_own, m_qt;
    bool m_installed = false;
    TranslateFunction m_previous;
};
