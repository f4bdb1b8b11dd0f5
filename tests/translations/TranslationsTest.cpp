// The translations of the interface: every text of the code has a finished translation in each
// language, a translation keeps the parts filled in, the access letter and the key name of its
// English text, and each translated menu and window can still be worked by its letters.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QXmlStreamReader>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ViewMode.h"
#include "platform/Text.h"
#include "platform/Translation.h"
#include "platform/qt/QtText.h"
#include "shell/CommandIds.h"
#include "shell/CommandTable.h"
#include "shell/InterfaceTranslation.h"
#include "shell/StatisticsText.h"
#include "shell/StatisticsWindow.h"
#include "shell/Title.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const char* const kLanguages[] = {"de", "fr", "ru"};

std::string TsName(const std::string& language) {
    return "orvanta-tavrin_" + language + ".ts";
}

struct Message {
    std::string context;
    QString source, translation, type;
};

std::vector<Message> ReadTs(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    std::string context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText().toStdString();
        } else if (xml.name() == u"message") {
            messages.push_back({context, {}, {}, {}});
        } else if (xml.name() == u"source" && !messages.empty()) {
            messages.back().source = xml.readElementText();
        } else if (xml.name() == u"translation" && !messages.empty()) {
            messages.back().type = xml.attributes().value(QStringLiteral("type")).toString();
            messages.back().translation = xml.readElementText();
        }
    }
    EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
    return messages;
}

std::string Name(const Message& m) {
    return m.context + " \"" + m.source.toStdString() + "\"";
}

// lupdate brings a copy of each source up to date with the code: a text of the code that is new
// comes in unfinished, one that is gone from the code stays as vanished, and either fails.
TEST(Translations, EveryTextOfTheCodeHasAFinishedTranslationInEachLanguage) {
    TempDir dir;
    QStringList arguments = QString::fromUtf8(OT_LUPDATE_OPTIONS).split(u'|');
    arguments << QStringLiteral("@" OT_LUPDATE_SOURCES) << QStringLiteral("-ts");
    for (const char* language : kLanguages) {
        fs::copy_file(fs::path(OT_TS_FOLDER) / TsName(language), dir.Path() / TsName(language));
        arguments << QString::fromStdString(dir.File(TsName(language)));
    }
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(OT_LUPDATE), arguments);
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();

    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        const std::vector<Message> messages = ReadTs(dir.File(TsName(language)));
        EXPECT_FALSE(messages.empty());
        for (const Message& m : messages) {
            EXPECT_TRUE(m.type.isEmpty()) << Name(m) << " is " << m.type.toStdString();
            EXPECT_FALSE(m.translation.isEmpty()) << Name(m) << " has no translation";
        }
    }
}

// The parts a translation must keep as its English text has them.
struct Keys {
    std::multiset<QString> parts;  // %1 to %9, each as often as it is used
    QString keyName;               // after the tab of a menu item: "F2"
    int accessLetters = 0;         // single '&' marks
    bool operator==(const Keys&) const = default;
};

Keys KeysOf(const QString& text) {
    Keys keys;
    static const QRegularExpression part(QStringLiteral("%[1-9]"));
    for (auto it = part.globalMatch(text); it.hasNext();) keys.parts.insert(it.next().captured());
    if (const qsizetype tab = text.indexOf(u'\t'); tab >= 0) keys.keyName = text.mid(tab);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (i + 1 < text.size() && text[i + 1] == u'&') {
            ++i;
        } else {
            ++keys.accessLetters;
        }
    }
    return keys;
}

TEST(Translations, KeepThePartsTheAccessLetterAndTheKeyNameOfTheirText) {
    for (const char* language : kLanguages) {
        SCOPED_TRACE(language);
        for (const Message& m : ReadTs(std::string(OT_TS_FOLDER) + "/" + TsName(language))) {
            const Keys source = KeysOf(m.source), translation = KeysOf(m.translation);
            EXPECT_EQ(translation.parts, source.parts) << Name(m);
            EXPECT_EQ(translation.keyName, source.keyName) << Name(m);
            EXPECT_EQ(translation.accessLetters, source.accessLetters) << Name(m);
        }
    }
}

// Sets the messages locale for the translation made while it lives.
class Locale {
public:
    explicit Locale(const char* lang) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) ::unsetenv(name);
        ::setenv("LANG", lang, 1);
    }
    ~Locale() { ::setenv("LANG", "C.UTF-8", 1); }
    Locale(const Locale&) = delete;
    Locale& operator=(const Locale&) = delete;
};

QChar AccessLetter(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&' && text[i + 1] != u'&') return text[i + 1].toLower();
        if (text[i] == u'&') ++i;
    }
    return {};
}

// Within the menu bar and within each menu, in English and in each translation, no two entries
// share an access letter, so that a letter always reaches its one item (the View menu's additions
// once shared S with "&Status Bar"); the texts are looked up as the frame looks them up.
TEST(Translations, EachMenuKeepsItsAccessLettersApart) {
    for (const char* lang : {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        SCOPED_TRACE(lang);
        const Locale locale(lang);
        const InterfaceTranslation translation;
        std::map<int, std::vector<QString>> menus;  // -1: the menu bar
        for (const char16_t* title : MenuTitles())
            menus[-1].push_back(ToQString(Translated("Menu", title)));
        for (const MenuItem& item : MenuItems())
            // Leaving the class takes joining's place in the menu, never stands beside it. The
            // overview's text is given with its O, as Other Keyboard's: O goes to each in turn.
            if (item.id != 0 && item.id != ID_FILE_LEAVE_CLASS && item.id != ID_FILE_CLASS_OVERVIEW)
                menus[item.menu].push_back(ToQString(Translated("Menu", item.text)));
        for (const auto& [menu, texts] : menus) {
            std::map<QChar, QString> taken;
            for (const QString& text : texts) {
                const QChar letter = AccessLetter(text);
                if (letter.isNull()) continue;
                const auto [at, added] = taken.emplace(letter, text);
                EXPECT_TRUE(added) << "menu " << menu << ": \"" << text.toStdString() << "\" and \""
                                   << at->second.toStdString() << "\"";
            }
        }
    }
}

// The statistics window's letters too, in English and in each language: its buttons, the
// captions of its lists and its tabs, as the window shows them.
TEST(Translations, TheStatisticsWindowKeepsItsAccessLettersApart) {
    for (const char* lang : {"C.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        SCOPED_TRACE(lang);
        const Locale locale(lang);
        const InterfaceTranslation translation;
        TempDir dir;
        StatisticsWindow window(HistorySource{dir.File("history.sqlite3"), 1, nullptr},
                                fs::path(OT_PROGRAM_DIR "/"));
        std::vector<QString> texts;
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
            texts.push_back(button->text());
        for (const QLabel* label : window.findChildren<QLabel*>()) texts.push_back(label->text());
        for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
            for (int i = 0; i < tabs->count(); ++i) texts.push_back(tabs->tabText(i));
        std::map<QChar, QString> taken;
        int letters = 0;
        for (const QString& text : texts) {
            const QChar letter = AccessLetter(text);
            if (letter.isNull()) continue;
            ++letters;
            const auto [at, added] = taken.emplace(letter, text);
            EXPECT_TRUE(added) << "\"" << text.toStdString() << "\" and \""
                               << at->second.toStdString() << "\"";
        }
        EXPECT_GE(letters, 5) << "the buttons and the captions of the lists have letters";
    }
}

// Hovering a key tells its figures in one sentence of the language, whichever of its parts there
// are, each part in its place and none of the English left.
TEST(Translations, AKeysFiguresAreOneSentenceOfTheLanguage) {
    KeyFigures plain;
    plain.typed = 12;
    plain.errors = 3;
    KeyFigures timed = plain;
    timed.timed = 10;
    timed.medianMs = 180;
    timed.p90Ms = 320;
    KeyFigures instead = plain;
    instead.typedInstead = {{u'd', 2}, {u' ', 1}};
    KeyFigures both = timed;
    both.typedInstead = instead.typedInstead;
    struct Case {
        const char* lang;
        const KeyFigures& figures;
        const char* shown;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", plain, "f F: 12-mal getippt, 3-mal falsch (25,0 %)"},
        {"de_DE.UTF-8", timed,
         "f F: 12-mal getippt, 3-mal falsch (25,0 %); Median 180 ms, 90. Perzentil 320 ms"},
        {"de_DE.UTF-8", instead,
         "f F: 12-mal getippt, 3-mal falsch (25,0 %); stattdessen getippt: d (2), Leertaste (1)"},
        {"de_DE.UTF-8", both,
         "f F: 12-mal getippt, 3-mal falsch (25,0 %); Median 180 ms, 90. Perzentil 320 ms; "
         "stattdessen getippt: d (2), Leertaste (1)"},
        {"fr_FR.UTF-8", both,
         "f F : tapée 12 fois, fautes : 3 (25,0 %) ; médiane 180 ms, 90e centile 320 ms ; "
         "tapé à la place : d (2), Espace (1)"},
        {"ru_RU.UTF-8", both,
         "f F: набрано 12, ошибок 3 (25,0 %); медиана 180 мс, 90-й процентиль 320 мс; "
         "вместо неё набрано: d (2), Пробел (1)"},
    };
    for (const Case& c : cases) {
        const Locale locale(c.lang);
        const InterfaceTranslation translation;
        QLocale::setDefault(QLocale(QString::fromLatin1(c.lang).left(5)));
        EXPECT_EQ(StatisticsText::KeyFiguresText(u"fF", c.figures).toStdString(), c.shown)
            << c.lang;
    }
    QLocale::setDefault(QLocale::c());
}

// The program's own lookup finds each kind of text in its language, and for C, for English and
// for a language without a translation it finds the English text itself.
TEST(Translations, TheLocaleChoosesTheLanguageOfEveryKindOfText) {
    struct Case {
        const char* lang;
        const char* context;
        std::u16string english, shown;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "Menu", u"&Lessons", u"&Lektionen"},
        {"de_DE.UTF-8", "Status", u"Ready", u"Bereit"},
        {"fr_FR.UTF-8", "Menu", u"&Lessons", u"&Leçons"},
        {"fr_FR.UTF-8", "View", u"Press any key...", u"Appuyez sur une touche..."},
        {"ru_RU.UTF-8", "Menu", u"&Lessons", u"&Уроки"},
        {"ru_RU.UTF-8", "Message", u"error reading file", u"Ошибка чтения файла"},
        {"ru_RU.UTF-8", "Menu", u"no such text", u"no such text"},
        {"C", "Menu", u"&Lessons", u"&Lessons"},
        {"en_GB.UTF-8", "Menu", u"&Lessons", u"&Lessons"},
        {"it_IT.UTF-8", "Status", u"Ready", u"Ready"},
    };
    for (const Case& c : cases) {
        const Locale locale(c.lang);
        const InterfaceTranslation translation;
        EXPECT_EQ(ToUtf8(Translated(c.context, c.english)), ToUtf8(c.shown))
            << c.lang << " " << c.context;
    }
    EXPECT_EQ(Translated("Menu", u"&Lessons"), u"&Lessons") << "after the translation has gone";
}

// The drill outside the course shows its title in the title bar as an entry's is shown, in the
// interface language, while the history keeps the English one.
TEST(Translations, TheWeakSpotDrillIsNamedInTheTitleBarInTheInterfaceLanguage) {
    const struct {
        const char* lang;
        std::u16string title;
    } cases[] = {
        {"de_DE.UTF-8", u"Orvanta Tavrin : Schwachstellen"},
        {"fr_FR.UTF-8", u"Orvanta Tavrin : Points faibles"},
        {"ru_RU.UTF-8", u"Orvanta Tavrin : Слабые места"},
        {"C", u"Orvanta Tavrin : Weak Spots"},
    };
    for (const auto& c : cases) {
        const Locale locale(c.lang);
        const InterfaceTranslation translation;
        EXPECT_EQ(ToUtf8(MakeTitle(ModeMeasured, u"Weak Spots")), ToUtf8(c.title)) << c.lang;
    }
}

}  // namespace
