#include "courseware/KeyboardCourse.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_set>
#include <vector>

#include "courseware/CourseFolder.h"
#include "courseware/Dictionary.h"
#include "courseware/LanguageText.h"

namespace courseware {
namespace {

namespace fs = std::filesystem;

// How many of the installed dictionaries' words a course is built from at most.
constexpr std::size_t kEnoughInstalledWords = 20000;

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

}  // namespace

std::vector<fs::path> InstalledDictionaries(const std::string& language, const fs::path& share) {
    std::vector<fs::path> files;
    if (language.empty()) return files;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(share / "hunspell", ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".dic" &&
            (name == language + ".dic" || name.rfind(language + "_", 0) == 0)) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    if (const char* list = DictListOf(language); list && fs::exists(share / "dict" / list, ec))
        files.push_back(share / "dict" / list);
    return files;
}

namespace {

// The words of the dictionaries installed for a language: its hunspell dictionaries, else its
// word list.
std::vector<Text> InstalledWords(const std::string& language, const fs::path& share) {
    std::vector<Text> words;
    for (const fs::path& file : InstalledDictionaries(language, share)) {
        if (file.extension() != ".dic") {
            if (words.empty()) words = ReadWordListFile(ReadBytes(file));
            continue;
        }
        fs::path aff = file;
        aff.replace_extension(".aff");
        const std::vector<Text> more =
            ReadHunspellWords(ReadBytes(file), HunspellEncoding(ReadBytes(aff)));
        words.insert(words.end(), more.begin(), more.end());
    }
    return words;
}

// A whole dictionary is more words than any course uses, and the generator's time grows with
// them (bench-course: BM_GenerateCourseWithDictionaries): the shorter words, whole lengths at a
// time, and of the first length that would go past the limit an even sample, so that words of
// every initial letter stay.
std::vector<Text> EnoughOf(std::vector<Text> words) {
    if (words.size() <= kEnoughInstalledWords) return words;
    std::stable_sort(words.begin(), words.end(),
                     [](const Text& a, const Text& b) { return a.size() < b.size(); });
    std::vector<Text> kept;
    std::size_t from = 0;
    while (from < words.size() && kept.size() < kEnoughInstalledWords) {
        std::size_t to = from;
        while (to < words.size() && words[to].size() == words[from].size()) ++to;
        const std::size_t room = kEnoughInstalledWords - kept.size(), group = to - from;
        for (std::size_t k = 0; k < std::min(room, group); ++k)
            kept.push_back(std::move(words[from + (group <= room ? k : k * group / room)]));
        from = to;
    }
    return kept;
}

}  // namespace

LanguageText GatherLanguageText(const std::string& language, const CourseSources& sources) {
    LanguageText text = ReadLanguageText(
        language, [&](const std::string& name) { return ReadBytes(sources.shippedTexts / name); });
    // The shipped words come first: they are the commonest, in order.
    std::unordered_set<Text> known(text.words.begin(), text.words.end());
    std::vector<Text> installed;
    for (Text& w : InstalledWords(language, sources.share)) {
        if (known.insert(w).second) installed.push_back(std::move(w));
    }
    for (Text& w : EnoughOf(std::move(installed))) text.words.push_back(std::move(w));
    return text;
}

std::string ComposeLocale(const std::string& language) {
    static const std::map<std::string, std::string> kLocales = {
        {"de", "de_DE.UTF-8"}, {"fr", "fr_FR.UTF-8"}, {"ru", "ru_RU.UTF-8"}, {"es", "es_ES.UTF-8"},
        {"it", "it_IT.UTF-8"}, {"pt", "pt_BR.UTF-8"}, {"pl", "pl_PL.UTF-8"}, {"cs", "cs_CZ.UTF-8"},
        {"el", "el_GR.UTF-8"}, {"uk", "uk_UA.UTF-8"}, {"tr", "tr_TR.UTF-8"}, {"fi", "fi_FI.UTF-8"},
        {"sr", "sr_RS.UTF-8"},
    };
    const auto found = kLocales.find(language);
    return found == kLocales.end() ? "en_US.UTF-8" : found->second;
}

void BuildKeyboardCourse(const Keymap& keymap, const LanguageText& text, const fs::path& folder) {
    if (keymap.rightToLeft) throw CourseError("the keyboard is written right to left");
    if (keymap.inputMethod) throw CourseError("the keyboard is meant for an input method");
    WriteCourseFolder(GenerateCourse(keymap, text, SeedOf(keymap.name)), folder);
}

}  // namespace courseware
