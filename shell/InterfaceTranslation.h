#pragma once

#include <memory>
#include <string>

#include "platform/Translation.h"

class QTranslator;

// The interface in the language the environment asks for (see InterfaceLanguage): the program's
// own translation from "translations/" beside it, and Qt's for the buttons and dialogs of its
// own, installed while the object lives. For English it loads nothing and installs nothing, and
// a translation file that is missing leaves those texts English.
class InterfaceTranslation {
public:
    // After the application object is made.
    explicit InterfaceTranslation(const std::string& programFolder);
    ~InterfaceTranslation();
    InterfaceTranslation(const InterfaceTranslation&) = delete;
    InterfaceTranslation& operator=(const InterfaceTranslation&) = delete;

private:
    std::string m_ownFile;  // the translator reads from these bytes for as long as it is used
    std::unique_ptr<QTranslator> m_own, m_qt;
    bool m_installed = false;
    TranslateFunction m_previous;
};
