/*
 * Loads the translators for the interface language, points the core's text lookup at the program's
 * own one, and takes all of it back in the destructor.
 */
#include "shell/InterfaceTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <cstdlib>

#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "shell/Language.h"

InterfaceTranslation::InterfaceTranslation() {
    const std::string language =
        InterfaceLanguage([](const char* name) { return std::getenv(name); });
    if (language.empty()) return;

    auto own = std::make_unique<QTranslator>();
    if (own->load(QStringLiteral(":/translations/orvanta-tavrin_") +
                  QString::fromLatin1(language.c_str()) + QStringLiteral(".qm"))) {
        QCoreApplication::installTranslator(own.get());
        m_own = std::move(own);
    }
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + QString::fromLatin1(language.c_str()),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        m_qt = std::move(qt);
    }
    // Qt's translator may be installed by now all the same. m_installed stays false, so the
    // destructor leaves the translate function alone.
    if (!m_own) return;
    // The core's texts are looked up in the program's own translation only; one it lacks stays
    // English.
    QTranslator* const translator = m_own.get();
    m_previous =
        SetTranslateFunction([translator](const char* context, std::u16string_view english) {
            const QString text = translator->translate(context, ToUtf8(english).c_str());
            return text.isEmpty() ? std::u16string(english) : ToU16(text);
        });
    m_installed = true;
}

InterfaceTranslation::~InterfaceTranslation() {
    // This goes first because the installed function holds a bare pointer to the translator that
    // m_own owns. A lookup made after that translator is freed would read dead memory.
    if (m_installed) SetTranslateFunction(std::move(m_previous));
    if (m_qt) QCoreApplication::removeTranslator(m_qt.get());
    if (m_own) QCoreApplication::removeTranslator(m_own.get());
}
