// The real program under each desktop locale: what a message box says, the frame's title, a
// dialog opened and the program closed through the menus by the access letters of their
// translated titles and items.
// A message box's text is read from its icon name, which the program sets to the text.
#include <cctype>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Text.h"
#include "tests/e2e/E2e.h"
#include "tests/support/HiveFile.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Language = E2e;

std::string Trimmed(std::string text) {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// A shown window of the program other than the frame, once one appears; empty when none does.
std::string AwaitOtherWindow(Trainer& trainer) {
    for (int i = 0; i < 200; ++i) {
        const std::string found = trainer.OtherWindows();
        if (!found.empty()) return found.substr(0, found.find('\n'));
        std::this_thread::sleep_for(50ms);
    }
    return {};
}

// The UTF-8 text of a window's _NET_WM_ICON_NAME as xprop prints it: NAME(UTF8_STRING) = "..."
std::string IconName(Trainer& trainer, const std::string& window) {
    const std::string line =
        trainer.ToolOutput({"xprop", "-id", window, "-notype", "_NET_WM_ICON_NAME"});
    const std::size_t open = line.find('"'), close = line.rfind('"');
    if (open == std::string::npos || close <= open) return {};
    // Bytes past ASCII come as octal escapes ("\\303\\251"), a quote or backslash escaped.
    std::string text;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (line[i] == '\\' && i + 3 < close &&
            std::isdigit(static_cast<unsigned char>(line[i + 1]))) {
            text += char(std::stoi(line.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            if (line[i] == '\\' && i + 1 < close) ++i;
            text += line[i];
        }
    }
    return text;
}

// A text as the hive dump shows a string value: its UTF-16 LE bytes in lower-case hex.
std::string Utf16Hex(const std::string& utf8) {
    static const char* const kDigits = "0123456789abcdef";
    std::string hex;
    for (char16_t unit : FromUtf8(utf8))
        for (const unsigned byte : {unsigned(unit) & 0xffu, unsigned(unit) >> 8})
            hex += std::string{kDigits[byte >> 4], kDigits[byte & 15]};
    return hex;
}

TEST_F(Language, TheDesktopLocaleChoosesTheInterfaceLanguage) {
    struct Case {
        const char* lang;
        // The message when an unreadable progress file was set aside; %1 is where it went.
        std::string keptMessage;
        std::string title;  // of the frame on the first entry
        std::string aboutMenu, aboutItem, aboutTitle;
        std::string fileMenu, exitItem;
    };
    const Case cases[] = {
        {"C", "the progress file could not be read; it was kept as %1 and a new one was started",
         "Orvanta Tavrin : Lesson 1 - home row", "alt+h", "a", "About", "alt+f", "e"},
        {"de_DE.UTF-8",
         "Die Fortschrittsdatei konnte nicht gelesen werden; sie wurde als %1 aufbewahrt und eine "
         "neue angelegt",
         "Orvanta Tavrin : Lektion 1 - Grundreihe", "alt+h", "b", "Info", "alt+d", "b"},
        {"fr_FR.UTF-8",
         "Le fichier de progression n'a pas pu être lu ; il a été conservé sous %1 et un nouveau "
         "a été créé",
         "Orvanta Tavrin : Leçon 1 - rangée de base", "alt+e", "p", "À propos", "alt+f", "u"},
        {"ru_RU.UTF-8", "Не удалось прочитать файл прогресса; он сохранён как %1, и начат новый",
         "Orvanta Tavrin : Урок 1 - основной ряд", "alt+Cyrillic_a", "Cyrillic_o", "О программе",
         "alt+Cyrillic_ef", "Cyrillic_yeru"},
    };
    std::vector<std::string> storedInEnglish;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        Trainer trainer(session, {.environment = {std::string("LANG=") + c.lang}});
        const fs::path hivePath = trainer.HivePath();
        fs::create_directories(hivePath.parent_path());
        std::ofstream(hivePath, std::ios::binary) << "not a database\n";
        // Translation files beside the program, each of another language under its name, and
        // one cut short: the program's own are built into it, and none of these is read.
        const fs::path loose = trainer.Bin() / "translations";
        fs::create_directories(loose);
        const char* const languages[] = {"de", "fr", "ru"};
        for (int i = 0; i < 3; ++i) {
            const std::string other = std::string("orvanta-tavrin_") + languages[(i + 1) % 3];
            fs::copy_file(fs::path(OT_QM_FOLDER) / (other + ".qm"),
                          loose / (std::string("orvanta-tavrin_") + languages[i] + ".qm"));
        }
        fs::resize_file(loose / "orvanta-tavrin_ru.qm", 100);

        trainer.Launch();
        const std::string box = AwaitOtherWindow(trainer);
        ASSERT_FALSE(box.empty()) << "nothing was said at start";
        std::string expected = c.keptMessage;
        const std::string kept = hivePath.string() + ".damaged-";
        const std::string said = IconName(trainer, box);
        const std::size_t at = said.find(kept);
        ASSERT_NE(at, std::string::npos) << said;
        // The kept file's name ends in its date and time: take it as the box says it.
        const std::size_t keptEnd = said.find_first_of(" ,", at);
        expected.replace(expected.find("%1"), 2, said.substr(at, keptEnd - at));
        EXPECT_EQ(said, expected);
        trainer.Tool({"xdotool", "windowfocus", box});
        trainer.Key("Return", 80);
        ASSERT_TRUE(trainer.WaitForFrame()) << "the frame did not follow the message";
        session.SettledScreenshot();
        EXPECT_EQ(AwaitTitle(trainer, c.title), c.title);

        trainer.Key(c.aboutMenu, 80);
        for (int i = 0; i < 100 && !trainer.OpenMenu(); ++i) std::this_thread::sleep_for(20ms);
        trainer.Key(c.aboutItem, 80);
        // The dialog is the other window that bears its title; the closing menu has none.
        std::string about;
        for (int i = 0; i < 200 && about.empty(); ++i) {
            const std::string others = trainer.OtherWindows();
            for (std::size_t from = 0; from < others.size() && about.empty();) {
                const std::size_t end = others.find('\n', from);
                const std::string id = others.substr(from, end - from);
                if (Trimmed(trainer.ToolOutput({"xdotool", "getwindowname", id})) == c.aboutTitle)
                    about = id;
                from = end == std::string::npos ? others.size() : end + 1;
            }
            if (about.empty()) std::this_thread::sleep_for(50ms);
        }
        EXPECT_FALSE(about.empty()) << "no dialog named " << c.aboutTitle;
        if (!about.empty()) {
            trainer.Tool({"xdotool", "windowfocus", "--sync", about});
            trainer.Key("Return", 80);
            for (int i = 0; i < 100 && !trainer.OtherWindows().empty(); ++i)
                std::this_thread::sleep_for(20ms);
        }

        trainer.Tool({"xdotool", "windowfocus", "--sync", trainer.Window()});
        trainer.Key(c.fileMenu, 80);
        for (int i = 0; i < 100 && !trainer.OpenMenu(); ++i) std::this_thread::sleep_for(20ms);
        trainer.Key(c.exitItem, 80);
        const std::optional<int> code = trainer.WaitForExit(10s);
        EXPECT_EQ(code, std::optional<int>(1)) << "the translated Exit did not end the program";
        if (!code) {
            trainer.Program().Signal(SIGTERM);
            trainer.WaitForExit();
        }

        // What the run stored and logged is the same in every language; only the pictures
        // folder names this copy's own sandbox.
        HiveFile hive(hivePath.string());
        ASSERT_TRUE(hive.Ok());
        std::vector<std::string> stored = hive.Dump();
        const std::string root = Utf16Hex(trainer.Root().string());
        for (std::string& line : stored)
            if (const std::size_t at = line.find(root); at != std::string::npos)
                line.replace(at, root.size(), "<sandbox>");
        if (storedInEnglish.empty()) storedInEnglish = stored;
        EXPECT_EQ(stored, storedInEnglish);
        EXPECT_EQ(trainer.LogLines().size(), 4u) << "nothing failed inside the program";
    }
}

}  // namespace
