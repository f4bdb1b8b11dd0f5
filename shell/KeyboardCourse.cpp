/*
 * Decides whether a keyboard's course folder can be used as it stands, and builds it when it
 * cannot. The functions that check or build a folder accept a name only if parsing gives it back
 * unchanged. Source() writes down what a build depends on; that text is stored beside the folder
 * and later compared whole with a fresh one. KeyboardCourseFolder asks CurrentKeyboardFolder
 * first, and goes on to the keyboard list and the keymap only when that gives nothing.
 */
#include "shell/KeyboardCourse.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "course/Account.h"
#include "courseware/Course.h"
#include "courseware/LanguageText.h"
#include "platform/DesktopKeyboard.h"
#include "platform/Text.h"
#include "platform/sqlite/HivePath.h"
#include "platform/xkb/XkbDesktop.h"
#include "platform/xkb/XkbKeyboards.h"

namespace fs = std::filesystem;
namespace cw = courseware;

namespace {

// A file that cannot be opened reads as empty, with no error. A missing NAME.source therefore has
// no language line and counts as out of date.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// "de(neo)" into its layout and variant, each a plain XKB name.
std::optional<KeyboardName> Parse(const std::string& name) {
    // Without a bracket `open` is npos and the whole name is the layout. For "de(neo)" `open` is 2
    // and the variant's length is 7 - 2 - 2 = 3. Testing the last character first also keeps "de("
    // from giving a length below zero, which would wrap round.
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

// What a folder is built from; the shipped lists by content, the installed dictionaries, which
// can be large, by size and time.
std::string Source(const std::string& language, const cw::CourseSources& sources) {
    // LanguageOfSource finds the language by its line here, and the text is compared as a whole,
    // so any change to this format makes the folders already built out of date.
    std::ostringstream source;
    source << "version " << OT_VERSION << "\nkeyboards " << XkbDataStamp() << "\nlanguage "
           << language << '\n';
    for (const char* kind : {"words", "phrases", "names", "prose"}) {
        const std::string bytes =
            ReadBytes(sources.shippedTexts / (std::string(kind) + "-" + language + ".txt"));
        source << kind << ' ' << bytes.size() << ' ' << std::hash<std::string>{}(bytes) << '\n';
    }
    for (fs::path file : cw::InstalledDictionaries(language, sources.share)) {
        // A .dic is noted together with the .aff of the same name, one in each pass; `file` is a
        // copy that can be renamed freely. With the error code a missing file does not throw but
        // gives fixed values, so its appearing later changes the text.
        for (int i = 0; i < (file.extension() == ".dic" ? 2 : 1); ++i) {
            std::error_code ec;
            const auto size = fs::file_size(file, ec);
            const auto time = fs::last_write_time(file, ec).time_since_epoch().count();
            source << "dictionary " << file.string() << ' ' << size << ' ' << time << '\n';
            file.replace_extension(".aff");
        }
    }
    return source.str();
}

// The language a built folder's source names, or nothing.
std::optional<std::string> LanguageOfSource(const std::string& source) {
    // The leading newline ties the key to the start of a line. A record cut off before that line
    // ends gives nothing, so its folder is built again.
    const std::string key = "\nlanguage ";
    const auto at = source.find(key);
    if (at == std::string::npos) return std::nullopt;
    const auto from = at + key.size();
    const auto end = source.find('\n', from);
    if (end == std::string::npos) return std::nullopt;
    return source.substr(from, end - from);
}

fs::path KeyboardsFolder() {
    const std::string keyboards = UserFile("XDG_DATA_HOME", ".local/share", "keyboards");
    return keyboards.empty() ? fs::path() : fs::path(keyboards);
}

}  // namespace

std::optional<std::string> KeyboardOfLayoutPath(std::u16string_view layoutPath) {
    if (!layoutPath.starts_with(kKeyboardLayoutPrefix)) return std::nullopt;
    const std::string name = ToUtf8(layoutPath.substr(kKeyboardLayoutPrefix.size()));
    const auto parsed = Parse(name);
    // Only the spelling that Id() gives back is accepted, so two spellings of one keyboard cannot
    // lead to two folders.
    if (!parsed || parsed->Id() != name) return std::nullopt;
    return name;
}

fs::path KeyboardFolderOf(const std::string& name) {
    const fs::path keyboards = KeyboardsFolder();
    return keyboards.empty() ? fs::path() : fs::path((keyboards / name).native() + "/");
}

cw::CourseSources KeyboardCourseSources(const fs::path& programFolder) {
    return {programFolder / "languages"};
}

std::optional<fs::path> CurrentKeyboardFolder(const std::string& name,
                                              const cw::CourseSources& sources) {
    const auto wanted = Parse(name);
    const fs::path keyboards = KeyboardsFolder();
    if (!wanted || wanted->Id() != name || keyboards.empty()) return std::nullopt;
    const fs::path folder = keyboards / name;
    const std::string made = ReadBytes(keyboards / (name + ".source"));
    // The language was the keyboard list's word for it when the folder was built; the list can
    // only say otherwise with other keyboard descriptions, whose stamp the source holds too.
    const auto language = LanguageOfSource(made);
    std::error_code ec;
    // A record alone is not enough: if the folder was deleted and NAME.source stayed, the missing
    // Keys.txt leads to a new build.
    if (!language || !fs::is_regular_file(folder / "Keys.txt", ec) ||
        made != Source(*language, sources))
        return std::nullopt;
    return fs::path(folder.native() + "/");
}

std::optional<fs::path> KeyboardCourseFolder(const std::string& name, const fs::path& programFolder,
                                             std::string& error) {
    return KeyboardCourseFolder(name, KeyboardCourseSources(programFolder), error);
}

std::optional<fs::path> KeyboardCourseFolder(const std::string& name,
                                             const cw::CourseSources& sources, std::string& error) {
    const auto wanted = Parse(name);
    const fs::path keyboards = KeyboardsFolder();
    if (!wanted || wanted->Id() != name) {
        error = "\"" + name + "\" is not the name of a keyboard";
        return std::nullopt;
    }
    if (keyboards.empty()) {
        error = "there is no home folder to keep its course in";
        return std::nullopt;
    }
    if (auto current = CurrentKeyboardFolder(name, sources)) return current;
    const fs::path folder = keyboards / name;
    const fs::path sourceFile = keyboards / (name + ".source");

    XkbKeyboards source;
    KeyboardName described = *wanted;
    bool known = false;
    // The list's own entry replaces the parsed name, because the language is worked out from it
    // below.
    for (const KeyboardName& k : source.List(error)) {
        if (k.layout == wanted->layout && k.variant == wanted->variant) {
            described = k;
            known = true;
        }
    }
    if (!known) {
        // A reason that List() gave is kept; this text is for a list that came without one but
        // lacks the keyboard.
        if (error.empty()) error = "the desktop does not describe the keyboard " + name;
        return std::nullopt;
    }
    const std::string language = cw::LanguageOf(described);
    // Taken before the build, so that a text or dictionary changed while the course is being built
    // differs from the record and leads to a new build at the next call.
    const std::string made = Source(language, sources);
    const std::optional<Keymap> keymap =
        source.Load(wanted->layout, wanted->variant, cw::ComposeLocale(language), error);
    if (!keymap) return std::nullopt;
    try {
        // The same course `orvanta-course generate` writes for the keyboard.
        cw::BuildKeyboardCourse(*keymap, cw::GatherLanguageText(language, sources), folder);
        // Written after the folder: a crash between them only builds the folder once more.
        std::ofstream(sourceFile, std::ios::binary | std::ios::trunc) << made;
    } catch (const cw::CourseError& e) {
        error = name + ": " + e.what() + ": not yet taught";
        return std::nullopt;
    } catch (const fs::filesystem_error& e) {
        error = folder.string() + ": " + e.code().message();
        return std::nullopt;
    }
    return fs::path(folder.native() + "/");
}
