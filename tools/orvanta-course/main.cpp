// orvanta-course: the course of any keyboard the desktop knows, written as a layout folder, and
// the list of those keyboards.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "courseware/Course.h"
#include "courseware/KeyboardCourse.h"
#include "courseware/LanguageText.h"
#include "platform/Files.h"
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
    const fs::path bin = ProgramFolder().parent_path();
    if (bin.empty() || fs::is_directory(bin / "languages")) return bin / "languages";
    return bin.parent_path() / "lib/orvanta-tavrin/languages";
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
             const cw::CourseSources& sources, const fs::path& folder) {
    XkbKeyboards keyboards;
    std::string error;
    if (language.empty()) {
        for (const KeyboardName& name : keyboards.List(error)) {
            if (name.layout == layout && name.variant == variant) language = cw::LanguageOf(name);
        }
    }
    const std::optional<Keymap> keymap =
        keyboards.Load(layout, variant, cw::ComposeLocale(language), error);
    if (!keymap) return kTool.Fail(error);
    const cw::LanguageText text = cw::GatherLanguageText(language, sources);
    try {
        cw::BuildKeyboardCourse(*keymap, text, folder);
    } catch (const cw::CourseError& e) {
        return kTool.Fail(keymap->name.Id() + ": " + e.what() + "; its course is not taught yet");
    } catch (const fs::filesystem_error& e) {
        return kTool.Fail(folder.string() + ": " + e.code().message());
    }
    if (text.words.empty() && text.prose.empty()) {
        std::cerr << "orvanta-course: no words or prose for "
                  << (language.empty() ? "this keyboard's language" : "\"" + language + "\"")
                  << " in " << sources.shippedTexts.string()
                  << " or an installed dictionary: the lessons drill letter groups\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (int status = 0; kTool.AnswersHelpOrVersion(args, OT_VERSION, status)) return status;
    if (args.empty()) return kTool.Usage("a command is missing");
    if (args[0] == "list") {
        if (args.size() > 1) return kTool.Usage("list takes no arguments");
        return List();
    }
    if (args[0] != "generate") return kTool.Usage("unknown command \"" + args[0] + "\"");
    std::string layout;
    std::string variant;
    std::string language;
    cw::CourseSources sources{ShippedTexts()};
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
            sources.shippedTexts = args[++i];
        } else if (a == "--dictionaries") {
            sources.share = args[++i];
        } else if (a.rfind("--", 0) == 0) {
            return kTool.Usage("unknown option " + a);
        } else {
            folders.push_back(a);
        }
    }
    if (layout.empty()) return kTool.Usage("--layout is missing");
    if (folders.size() != 1) return kTool.Usage("give one folder to write");
    return Generate(layout, variant, language, sources, folders[0]);
}
