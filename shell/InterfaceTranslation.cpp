/*
 * Installs the program's translation and Qt's own for the language of the environment, and takes
 * them out again on destruction. The two load independently, so one may be present without the
 * other. The core's texts go through a function that this object swaps in, and only when the
 * program's own translation has loaded.
 */
#include "shell/InterfaceTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>
#include <cstdlib>

#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "shell/Language.h"

InterfaceTranslation::InterfaceTranslation(const std::string& programFolder) {
    const std::string language =
        InterfaceLanguage([](const char* name) { return std::getenv(name); });
    if (language.empty()) return;

    // Read as bytes: the program folder's name need not be UTF-8.
    FileReadResult own =
        ReadWholeFile(programFolder + "translations/orvanta-tavrin_" + language + ".qm");
    if (own.error == FileReadError::None) {
        // Moved into the member before loading, because QTranslator does not copy the data it is
        // given.
        m_ownFile = std::move(own.bytes);
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(reinterpret_cast<const uchar*>(m_ownFile.data()),
                             int(m_ownFile.size()))) {
            QCoreApplication::installTranslator(translator.get());
            m_own = std::move(translator);
        }
    }
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + QString::fromLatin1(language.c_str()),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        m_qt = std::move(qt);
    }
    if (!m_own) return;
    // The core's texts are looked up in the program's own translation only; one it lacks stays
    // English.
    QTranslator* const translator = m_own.get();
    m_previous =
        SetTranslateFunction([translator](const char* context, std::u16string_view english) {
            // An empty result means that the translation lacks the text, so the English is
            // returned.
            const QString text = translator->translate(context, ToUtf8(english).c_str());
            return text.isEmpty() ? std::u16string(english) : ToU16(text);
        });
    m_installed = true;
}

InterfaceTranslation::~InterfaceTranslation() {
    // The function goes first because it holds a plain pointer to the translator, which is
    // destroyed with this object.
    if (m_installed) SetTranslateFunction(std::move(m_previous));
    if (m_qt) QCoreApplication::removeTranslator(m_qt.get());
    if (m_own) QCoreApplication::removeTranslator(m_own.get());
}
