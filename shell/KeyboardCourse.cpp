#include "shell/KeyboardCourse.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "course/Account.h"
#include "courseware/Course.h"
#include "courseware/CourseFolder.h"
#include "courseware/LanguageText.h"
#include "platform/DesktopKeyboard.h"
#include "platform/Text.h"
#include "platform/sqlite/HivePath.h"
#include "platform/xkb/XkbDesktop.h"
#include "platform/xkb/XkbKeyboards.h"

namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The locale whose compose table says what the dead keys make.
std::string LocaleOf(const std::string& language) {
    if (language == "de") return "de_DE.UTF-8";
    if (language == "fr") return "fr_FR.UTF-8";
    if (language == "ru") return "ru_RU.UTF-8";
    return "en_US.UTF-8";
}

// "de(neo)" into its layout and variant, each a plain XKB name.
std::optional<KeyboardName> Parse(const std::string& name) {
    const auto open = name.find('(');
    std::string layout = name.substr(0, open), variant;
    if (open != std::string::npos) {
        if (name.back() != ')') return std::nullopt;
        variant = name.substr(open + 1, name.size() - open - 2);
        if (variant.empty()) return std::nullopt;
    }
    // The same rules as a name the desktop gives: they keep the folder's name to one plain
    // component of letters, digits, '_', '-' and the brackets.
    return KeyboardFromLists(layout, variant, 0);
}

std::string Source(const std::string& language, const fs::path& texts) {
    std::ostringstream source;
    source << "version " << OT_VERSION << "\nkeyboards " << XkbDataStamp() << "\nlanguage "
           << language << '\n';
    for (const char* kind : {"words", "phrases", "names", "prose"}) {
        const std::string bytes = ReadBytes(texts / (std::string(kind) + "-" + language + ".txt"));
        source << kind << ' ' << bytes.size() << ' ' << std::hash<std::string>{}(bytes) << '\n';
    }
    return source.str();
}

}  // namespace

std::optional<std::string> KeyboardOfLayoutPath(std::u16string_view layoutPath) {
    if (!layoutPath.starts_with(kKeyboardLayoutPrefix)) return std::nullopt;
    const std::string name = ToUtf8(layoutPath.substr(kKeyboardLayoutPrefix.size()));
    const auto parsed = Parse(name);
    if (!parsed || parsed->Id() != name) return std::nullopt;
    return name;
}

fs::path KeyboardFolderOf(const std::string& name) {
    const std::string keyboards = UserFile("XDG_DATA_HOME", ".local/share", "keyboards");
    return keyboards.empty() ? fs::path() : fs::path(keyboards + "/" + name + "/");
}

std::optional<fs::path> KeyboardCourseFolder(const std::string& name, const fs::path& programFolder,
                                             std::string& error) {
    const auto wanted = Parse(name);
    const std::string keyboards = UserFile("XDG_DATA_HOME", ".local/share", "keyboards");
    if (!wanted || wanted->Id() != name) {
        error = "\"" + name + "\" is not the name of a keyboard";
        return std::nullopt;
    }
    if (keyboards.empty()) {
        error = "there is no home folder to keep its course in";
        return std::nullopt;
    }
    const fs::path folder = fs::path(keyboards) / name;
    const fs::path sourceFile = fs::path(keyboards) / (name + ".source");

    XkbKeyboards source;
    KeyboardName described = *wanted;
    bool known = false;
    for (const KeyboardName& k : source.List(error)) {
        if (k.layout == wanted->layout && k.variant == wanted->variant) {
            described = k;
            known = true;
        }
    }
    if (!known) {
        if (error.empty()) error = "the desktop does not describe the keyboard " + name;
        return std::nullopt;
    }
    const std::string language = courseware::LanguageOf(described);
    const fs::path texts = programFolder / "languages";
    const std::string made = Source(language, texts);
    std::error_code ec;
    if (fs::is_regular_file(folder / "Keys.txt", ec) && ReadBytes(sourceFile) == made)
        return fs::path(folder.native() + "/");

    const std::optional<Keymap> keymap =
        source.Load(wanted->layout, wanted->variant, LocaleOf(language), error);
    if (!keymap) return std::nullopt;
    if (keymap->rightToLeft || keymap->inputMethod) {
        error = keymap->rightToLeft
                    ? "the keyboard " + name + " is written right to left: not yet taught"
                    : "the keyboard " + name + " is meant for an input method: not yet taught";
        return std::nullopt;
    }
    const courseware::LanguageText text = courseware::ReadLanguageText(
        language, [&](const std::string& file) { return ReadBytes(texts / file); });
    try {
        courseware::WriteCourseFolder(
            courseware::GenerateCourse(*keymap, text, courseware::SeedOf(described)), folder);
        // Written after the folder: a crash between them only builds the folder once more.
        std::ofstream(sourceFile, std::ios::binary | std::ios::trunc) << made;
    } catch (const courseware::CourseError& e) {
        error = name + ": " + e.what();
        return std::nullopt;
    } catch (const fs::filesystem_error& e) {
        error = folder.string() + ": " + e.code().message();
        return std::nullopt;
    }
    return fs::path(folder.native() + "/");
}
