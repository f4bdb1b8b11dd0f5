// orvanta-course: the course of any keyboard the desktop knows, written as a layout folder, and
// the list of those keyboards.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "courseware/Course.h"
#include "courseware/CourseFolder.h"
#include "courseware/Dictionary.h"
#include "courseware/LanguageText.h"
#include "platform/xkb/XkbKeyboards.h"
#include "tools/ToolMessages.h"

namespace {

namespace cw = courseware;
namespace fs = std::filesystem;

constexpr const char* kUsage =
    "Usage: orvanta-course generate --layout L [--variant V] [--language LL] DIR\n"
    "   or: orvanta-course list\n"
    "\n"
    "Builds the touch-typing course of a keyboard the desktop knows, from the keyboard\n"
    "descriptions the system has installed (xkb-data), and lists those keyboards.\n"
    "\n"
    "Commands:\n"
    "  generate            writes the course of one keyboard to the folder DIR: Keys.txt,\n"
    "                      lesson1.txt to lesson20.txt and test.txt, UTF-16 LE with a byte\n"
    "                      order mark, the same files as the trainer's own layout folders.\n"
    "                      The folder is written whole and then put in place: an old\n"
    "                      folder of that name is replaced, or kept when writing fails\n"
    "  list                prints every layout and variant, one a line: its name as\n"
    "                      --layout and --variant take it (\"de(neo)\"), a tab, its\n"
    "                      description, a tab and its languages\n"
    "\n"
    "Options:\n"
    "  --layout L          the layout, for example us, de or fr\n"
    "  --variant V         its variant, for example colemak, neo or bepo\n"
    "  --language LL       the language of the words and speed tests (en, de, fr, ru);\n"
    "                      by default the keyboard's own. A language without shipped\n"
    "                      texts gets lessons of letter groups\n"
    "  --texts DIR         the word, phrase, name and prose lists to use instead of the\n"
    "                      shipped ones\n"
    "  --dictionaries DIR  where the installed dictionaries are, instead of /usr/share:\n"
    "                      DIR/hunspell/LL*.dic and the word lists of DIR/dict\n"
    "  -h, --help          print this help and exit\n"
    "  --version           print the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 on an error, 2 on a wrong command line.\n"
    "\n"
    "Files:\n"
    "  lib/orvanta-tavrin/languages/\n"
    "                      the shipped lists: words-LL.txt, phrases-LL.txt, names-LL.txt\n"
    "                      and prose-LL.txt, beside the trainer\n"
    "  /usr/share/X11/xkb/ the keyboard descriptions\n"
    "  /usr/share/hunspell/LL_CC.dic, /usr/share/dict/\n"
    "                      installed dictionaries, whose words the lessons use besides\n"
    "                      the shipped ones; none is needed\n"
    "\n"
    "Examples:\n"
    "  $ orvanta-course list | grep -i colemak\n"
    "  $ orvanta-course generate --layout us --variant colemak colemak\n"
    "  $ orvanta-course generate --layout ch --language fr swiss-french\n";

constexpr ToolMessages kTool("orvanta-course", kUsage);

// The shipped lists: beside the tool in the build, beside the trainer in an installation.
fs::path ShippedTexts() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "languages";
    if (fs::is_directory(self.parent_path() / "languages")) return self.parent_path() / "languages";
    return self.parent_path().parent_path() / "lib/orvanta-tavrin/languages";
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The word lists of /usr/share/dict that are named after their language, not its code.
const char* DictListOf(const std::string& language) {
    static const std::map<std::string, const char*> kNames = {
        {"en", "american-english"},
        {"de", "ngerman"},
        {"fr", "french"},
        {"es", "spanish"},
        {"it", "italian"},
        {"pt", "portuguese"},
        {"pl", "polish"},
        {"sv", "swedish"},
        {"nb", "bokmaal"},
        {"no", "bokmaal"},
        {"da", "danish"},
        {"fi", "finnish"},
        {"nl", "dutch"},
        {"uk", "ukrainian"},
        {"bg", "bulgarian"},
        {"ca", "catalan"},
    };
    const auto found = kNames.find(language);
    return found == kNames.end() ? nullptr : found->second;
}

// The words of the dictionaries installed for a language: its hunspell dictionaries, else its
// word list.
std::vector<cw::Text> InstalledWords(const std::string& language, const fs::path& share) {
    std::vector<cw::Text> words;
    if (language.empty()) return words;
    std::error_code ec;
    std::vector<fs::path> dics;
    for (const auto& entry : fs::directory_iterator(share / "hunspell", ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".dic" &&
            (name == language + ".dic" || name.rfind(language + "_", 0) == 0)) {
            dics.push_back(entry.path());
        }
    }
    std::sort(dics.begin(), dics.end());
    for (const fs::path& dic : dics) {
        fs::path aff = dic;
        aff.replace_extension(".aff");
        const std::vector<cw::Text> more =
            cw::ReadHunspellWords(ReadBytes(dic), cw::HunspellEncoding(ReadBytes(aff)));
        words.insert(words.end(), more.begin(), more.end());
    }
    if (words.empty()) {
        if (const char* list = DictListOf(language))
            words = cw::ReadWordListFile(ReadBytes(share / "dict" / list));
    }
    return words;
}

// The locale whose compose table says what the dead keys make.
std::string LocaleOf(const std::string& language) {
    if (language == "de") return "de_DE.UTF-8";
    if (language == "fr") return "fr_FR.UTF-8";
    if (language == "ru") return "ru_RU.UTF-8";
    return "en_US.UTF-8";
}

int List() {
    XkbKeyboards keyboards;
    std::string error;
    const std::vector<KeyboardName> names = keyboards.List(error);
    if (names.empty()) return kTool.Fail(error.empty() ? "no keyboards are described" : error);
    for (const KeyboardName& name : names) {
        std::string languages;
        for (const std::string& l : name.languages) languages += (languages.empty() ? "" : ",") + l;
        std::cout << name.Id() << '\t' << name.description << '\t' << languages << '\n';
    }
    return 0;
}

int Generate(const std::string& layout, const std::string& variant, std::string language,
             const fs::path& texts, const fs::path& share, const fs::path& folder) {
    XkbKeyboards keyboards;
    std::string error;
    KeyboardName wanted;
    for (const KeyboardName& name : keyboards.List(error)) {
        if (name.layout == layout && name.variant == variant) wanted = name;
    }
    if (language.empty()) language = cw::LanguageOf(wanted);
    const std::optional<Keymap> keymap = keyboards.Load(layout, variant, LocaleOf(language), error);
    if (!keymap) return kTool.Fail(error);
    if (keymap->rightToLeft || keymap->inputMethod) {
        return kTool.Fail(
            keymap->name.Id() +
            (keymap->rightToLeft ? " is written right to left" : " is meant for an input method") +
            ": its course is not taught yet");
    }
    cw::LanguageText text = cw::ReadLanguageText(
        language, [&](const std::string& name) { return ReadBytes(texts / name); });
    // The shipped words come first: they are the commonest, in order.
    std::set<cw::Text> known(text.words.begin(), text.words.end());
    for (cw::Text& w : InstalledWords(language, share)) {
        if (known.insert(w).second) text.words.push_back(std::move(w));
    }
    if (text.words.empty() && text.prose.empty()) {
        std::cerr << "orvanta-course: no words or prose for "
                  << (language.empty() ? "this keyboard's language" : "\"" + language + "\"")
                  << " in " << texts.string() << ": the lessons drill letter groups\n";
    }
    try {
        KeyboardName name = keymap->name;
        if (name.layout.empty()) name = wanted;
        cw::WriteCourseFolder(cw::GenerateCourse(*keymap, text, cw::SeedOf(name)), folder);
    } catch (const cw::CourseError& e) {
        return kTool.Fail(keymap->name.Id() + ": " + e.what());
    } catch (const fs::filesystem_error& e) {
        return kTool.Fail(folder.string() + ": " + e.code().message());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "-h" || a == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (a == "--version") {
            std::cout << "orvanta-course " OT_VERSION "\n";
            return 0;
        }
    }
    if (args.empty()) return kTool.Usage("a command is missing");
    if (args[0] == "list") {
        if (args.size() > 1) return kTool.Usage("list takes no arguments");
        return List();
    }
    if (args[0] != "generate") return kTool.Usage("unknown command \"" + args[0] + "\"");
    std::string layout;
    std::string variant;
    std::string language;
    fs::path texts = ShippedTexts();
    fs::path share = "/usr/share";
    std::vector<std::string> folders;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool option = a == "--layout" || a == "--variant" || a == "--language" ||
                            a == "--texts" || a == "--dictionaries";
        if (option && i + 1 >= args.size()) return kTool.Usage(a + " needs a value");
        if (a == "--layout") {
            layout = args[++i];
        } else if (a == "--variant") {
            variant = args[++i];
        } else if (a == "--language") {
            language = args[++i];
        } else if (a == "--texts") {
            texts = args[++i];
        } else if (a == "--dictionaries") {
            share = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            return kTool.Usage("unknown option " + a);
        } else {
            folders.push_back(a);
        }
    }
    if (layout.empty()) return kTool.Usage("--layout is missing");
    if (folders.size() != 1) return kTool.Usage("give one folder to write");
    return Generate(layout, variant, language, texts, share, folders[0]);
}
