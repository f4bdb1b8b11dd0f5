// The course of keyboards the desktop describes, each built from its keymap as the system's
// xkb-data gives it, and checked against libxkbcommon itself: what its keys and dead keys type.

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "courseware/Course.h"
#include "courseware/CourseFolder.h"
#include "courseware/KeyboardCourse.h"
#include "courseware/LanguageText.h"
#include "display/KeyCap.h"
#include "display/TextFile.h"
#include "platform/Text.h"
#include "platform/xkb/XkbKeyboards.h"
#include "tests/support/TempDir.h"

namespace {

namespace cw = courseware;

// One keyboard to test. The locale picks the compose table, and with it what the dead keys type,
// both for the loaded keymap and for the check against libxkbcommon.
struct Board {
    const char* layout;
    const char* variant;
    const char* lists;  // the language of the word lists and prose it is given
    const char* locale;
};

// The keyboards most asked for, and the shipped ones. A language without lists of its own takes
// the English ones: what its keys cannot type is left out.
const Board kBoards[] = {
    {"us", "", "en", "en_US.UTF-8"},
    {"us", "dvorak", "en", "en_US.UTF-8"},
    {"us", "colemak", "en", "en_US.UTF-8"},
    {"us", "colemak_dh", "en", "en_US.UTF-8"},
    {"us", "workman", "en", "en_US.UTF-8"},
    {"us", "intl", "en", "en_US.UTF-8"},
    {"gb", "", "en", "en_GB.UTF-8"},
    {"de", "", "de", "de_DE.UTF-8"},
    {"de", "neo", "de", "de_DE.UTF-8"},
    {"de", "nodeadkeys", "de", "de_DE.UTF-8"},
    {"ch", "", "de", "de_CH.UTF-8"},
    {"ch", "fr", "fr", "fr_CH.UTF-8"},
    {"fr", "", "fr", "fr_FR.UTF-8"},
    {"fr", "bepo", "fr", "fr_FR.UTF-8"},
    {"be", "", "fr", "fr_BE.UTF-8"},
    {"ru", "", "ru", "ru_RU.UTF-8"},
    {"ua", "", "ru", "uk_UA.UTF-8"},
    {"es", "", "en", "es_ES.UTF-8"},
    {"latam", "", "en", "es_MX.UTF-8"},
    {"it", "", "en", "it_IT.UTF-8"},
    {"pt", "", "en", "pt_PT.UTF-8"},
    {"br", "", "en", "pt_BR.UTF-8"},
    {"se", "", "en", "sv_SE.UTF-8"},
    {"no", "", "en", "nb_NO.UTF-8"},
    {"dk", "", "en", "da_DK.UTF-8"},
    {"fi", "", "en", "fi_FI.UTF-8"},
    {"pl", "", "en", "pl_PL.UTF-8"},
    {"cz", "", "en", "cs_CZ.UTF-8"},
    {"hu", "", "en", "hu_HU.UTF-8"},
    {"tr", "", "en", "tr_TR.UTF-8"},
    {"gr", "", "en", "el_GR.UTF-8"},
    // Shift types Latin capitals, whose small letters are on no key; a caseless script.
    {"ge", "", "en", "ka_GE.UTF-8"},
    // @ before the letters of a mail host: on the top row, and with . on a Shift level.
    {"us", "dvp", "en", "en_US.UTF-8"},
    {"fr", "mac", "fr", "fr_FR.UTF-8"},
    // Noncharacters on its AltGr level, placeholders for dead keys of its own compose file.
    {"fr", "bepo_afnor", "fr", "fr_FR.UTF-8"},
};

// A file that cannot be opened reads as an empty string. The tests below rely on that when they
// hand this function to ReadLanguageText, since a language need not ship each kind of list.
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Loads the four lists of exactly this language through the separate readers. A board can so be
// given the texts of another language than its own, as the Spanish keyboard is given the English
// ones.
cw::LanguageText Lists(const std::string& language) {
    const std::string base = std::string(OT_LISTS) + "/";
    cw::LanguageText text;
    text.language = language;
    text.words = cw::ReadWordList(Read(base + "words-" + language + ".txt"));
    text.phrases = cw::ReadPhrases(Read(base + "phrases-" + language + ".txt"));
    text.names = cw::ReadNames(Read(base + "names-" + language + ".txt"));
    text.prose = cw::ReadProse(Read(base + "prose-" + language + ".txt"));
    return text;
}

// Every character the keyboard types through one key at one of its first four levels, or
// through a dead key followed by one key, as libxkbcommon and the locale's compose table say.
std::set<char32_t> TypeableByXkb(const Board& board) {
    // Space is in the set from the start. When the keymap does not compile it is the sole member,
    // which the caller recognises by the size of the set.
    std::set<char32_t> typed = {U' '};
    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    const xkb_rule_names names{"evdev", "pc105", board.layout, board.variant, ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) {
        xkb_context_unref(context);
        return typed;
    }
    std::vector<xkb_keysym_t> dead;
    std::vector<xkb_keysym_t> all;
    // Both ends of the keycode range are valid keys, hence the <=. The names above ask for a
    // single layout, so layout 0 is the one read throughout.
    for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap);
         ++key) {
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, key, 0);
        for (xkb_level_index_t level = 0; level < levels && level < 4; ++level) {
            const xkb_keysym_t* syms = nullptr;
            // One level can hold several keysyms. The array belongs to the keymap and is not freed
            // here; the values are copied out before the keymap is released.
            const int count = xkb_keymap_key_get_syms_by_level(keymap, key, 0, level, &syms);
            for (int i = 0; i < count; ++i) {
                // Kept whether or not it has a character of its own: compose sequences are made of
                // keysyms, so the second key of a sequence may itself be a dead key.
                all.push_back(syms[i]);
                const char32_t c = xkb_keysym_to_utf32(syms[i]);
                std::array<char, 64> name{};
                xkb_keysym_get_name(syms[i], name.data(), name.size());
                // Dead keys are told by their keysym name, such as dead_acute. They are kept apart
                // from the characters typed directly, because pressing one alone types nothing
                // yet.
                if (std::string(name.data()).rfind("dead_", 0) == 0) {
                    dead.push_back(syms[i]);
                } else if (c != 0) {
                    typed.insert(c);
                }
            }
        }
    }
    xkb_compose_table* table =
        xkb_compose_table_new_from_locale(context, board.locale, XKB_COMPOSE_COMPILE_NO_FLAGS);
    // Without a compose table for the locale the dead keys add nothing, and the set holds just
    // what single keys type.
    if (table != nullptr) {
        xkb_compose_state* state = xkb_compose_state_new(table, XKB_COMPOSE_STATE_NO_FLAGS);
        for (const xkb_keysym_t d : dead) {
            for (const xkb_keysym_t base : all) {
                // The state remembers how far the last sequence got, so each pair has to start
                // afresh. With dead_acute and then e the state ends as composed and yields é.
                xkb_compose_state_reset(state);
                xkb_compose_state_feed(state, d);
                xkb_compose_state_feed(state, base);
                // A pair that matches nothing, or that is just the beginning of a longer sequence,
                // is not composed at this point and is passed over.
                if (xkb_compose_state_get_status(state) != XKB_COMPOSE_COMPOSED) continue;
                const xkb_keysym_t result = xkb_compose_state_get_one_sym(state);
                if (const char32_t c = xkb_keysym_to_utf32(result); c != 0) typed.insert(c);
            }
        }
        xkb_compose_state_unref(state);
        xkb_compose_table_unref(table);
    }
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    return typed;
}

// Gives the layout alone or the layout with its variant in brackets, as in us(dvorak). It labels
// the failure messages and names the folder a course is written to.
std::string Name(const Board& board) {
    return std::string(board.layout) +
           (*board.variant != 0 ? "(" + std::string(board.variant) + ")" : "");
}

// Closing quotes and brackets are stripped from the end first, so a line ending in ."  counts by
// its full stop. U+0589 is the Armenian full stop. A line that is empty or made of nothing but
// closing signs does not end a sentence, and neither does one with a space left at its end.
bool EndsSentence(const cw::Text& line) {
    std::size_t n = line.size();
    while (n > 0 && cw::Text(U"\"'»“”)").find(line[n - 1]) != cw::Text::npos) --n;
    return n > 0 && cw::Text(U".!?…\u0589").find(line[n - 1]) != cw::Text::npos;
}

class KeyboardCourse : public ::testing::TestWithParam<Board> {};

// Generates the course in memory and checks it in four passes: each character against
// libxkbcommon, the lessons of the eight row stages, the AltGr stage, and the lines on which the
// speed tests open.
TEST_P(KeyboardCourse, EveryLineIsTypeableAndEveryStagePractisesItsRow) {
    const Board& board = GetParam();
    XkbKeyboards keyboards;
    std::string error;
    const std::optional<Keymap> keymap =
        keyboards.Load(board.layout, board.variant, board.locale, error);
    ASSERT_TRUE(keymap) << error;
    const cw::LanguageText text = Lists(board.lists);
    cw::CourseFiles files;
    // GenerateCourse reports a keyboard it cannot serve by throwing. Catching it here puts the
    // keyboard's name into the failure.
    try {
        files = cw::GenerateCourse(*keymap, text, cw::SeedOf(keymap->name));
    } catch (const cw::CourseError& e) {
        FAIL() << Name(board) << ": " << e.what();
    }
    const std::set<char32_t> typeable = TypeableByXkb(board);
    // Stops early when libxkbcommon gave next to nothing, as for a keymap that did not compile.
    // Otherwise each character of the course would be reported as one the keyboard cannot type.
    ASSERT_GT(typeable.size(), 40u) << Name(board);
    for (const auto& [name, lines] : files) {
        // Keys.txt describes the keys and is not typed by the learner, so the limits on length and
        // characters do not apply to it.
        if (name == "Keys.txt") continue;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const cw::Text& line = lines[i];
            const std::string where = Name(board) + " " + name + ":" + std::to_string(i + 1) +
                                      " \"" + cw::ToUtf8(line) + "\"";
            EXPECT_FALSE(line.empty()) << where;
            // A Text holds one element per code point, so the limit counts characters and not
            // bytes.
            EXPECT_LE(line.size(), cw::kMaxLine) << where;
            for (const char32_t c : line) {
                EXPECT_TRUE(typeable.count(c)) << where << ": " << cw::ToUtf8(cw::Text(1, c));
            }
        }
    }

    // Each row's stage, without Shift and then with it, practises every key of the row in its
    // sequential lesson, and in the measured one all but the capitals no word begins with.
    const std::array<int, 4> order = {2, 1, 3, 0};
    for (int stage = 1; stage <= 8; ++stage) {
        // Stages 1 to 4 take the rows in this order without Shift, and stages 5 to 8 take them
        // again with it. Stage 6 gives (6 - 1) % 4 = 1, hence row 1, at level 1, in lessons 11 and
        // 12.
        const int row = order[static_cast<std::size_t>((stage - 1) % 4)];
        const std::size_t level = stage <= 4 ? 0 : 1;
        for (int lesson = 2 * stage - 1; lesson <= 2 * stage; ++lesson) {
            std::set<char32_t> used;
            for (const cw::Text& line : files.at("lesson" + std::to_string(lesson) + ".txt")) {
                used.insert(line.begin(), line.end());
            }
            for (const KeymapKey& key : keymap->keys) {
                const char32_t c = key.levels[level];
                if (key.row != row || c == 0) continue;
                // The exemption covers capitals in the even, measured lessons. A sign on the Shift
                // level still has to appear in both lessons of its stage.
                if (lesson % 2 == 0 && cw::IsUpper(c)) {
                    bool begins = false;
                    // Words are raised to a capital before comparing, since a lesson may write
                    // them with one. Names are compared as they stand in the list.
                    for (const cw::Text& w : text.words) begins = begins || cw::ToUpper(w[0]) == c;
                    for (const cw::Text& w : text.names) begins = begins || w[0] == c;
                    if (!begins) continue;
                }
                EXPECT_TRUE(used.count(c)) << Name(board) << " lesson" << lesson << " never types "
                                           << cw::ToUtf8(cw::Text(1, c)) << " of " << key.name;
            }
        }
    }

    // Shift with AltGr's letters (Polish Ą Ż Ł) are practised in the AltGr stage.
    std::set<char32_t> altGrStage;
    for (const char* lesson : {"lesson17.txt", "lesson18.txt"})
        for (const cw::Text& line : files.at(lesson)) altGrStage.insert(line.begin(), line.end());
    for (const KeymapKey& key : keymap->keys) {
        // Level 3 is Shift together with AltGr; 0 is the plain key, 1 is Shift and 2 is AltGr.
        const char32_t c = key.levels[3];
        // Left out are keys outside the four rows, keys whose plain level types no character, as
        // with a dead key there, and whatever is not a letter.
        if (key.row < 0 || key.row > 3 || key.levels[0] == 0 || !cw::IsLetter(c)) continue;
        EXPECT_TRUE(altGrStage.count(c)) << Name(board) << " lessons 17-18 never type "
                                         << cw::ToUtf8(cw::Text(1, c)) << " of " << key.name;
    }

    // Each speed test opens on a whole sentence: the line before it ends one, and so does its own.
    const std::vector<cw::Text>& prose = files.at("test.txt");
    // The indexes count lines from zero and are not evenly spaced: 10 and 70 are absent, so two of
    // the stretches are twenty lines long and the others ten.
    for (const std::size_t start : {0,   20,  30,  40,  50,  60,  80,  90,  100, 110,
                                    120, 130, 140, 150, 160, 170, 180, 190, 200, 210}) {
        // Has to be fatal, because the checks below index the line and the one before it.
        ASSERT_LT(start, prose.size()) << Name(board);
        EXPECT_TRUE(EndsSentence(prose[start])) << Name(board) << " test.txt:" << start + 1;
        if (start > 0) {
            // The message gives start without adding one, because that is already the number of
            // the preceding line when counted from one.
            EXPECT_TRUE(EndsSentence(prose[start - 1])) << Name(board) << " test.txt:" << start;
        }
        // Asks in effect that the line does not begin with a small letter. Caseless scripts such
        // as Georgian, and sentences that open with a sign, pass by the second half.
        EXPECT_TRUE(cw::IsUpper(prose[start][0]) || !cw::IsLower(prose[start][0]))
            << Name(board) << " test.txt:" << start + 1;
    }
}

// Writes the course to disk and checks it from both sides: the raw bytes and file names, and then
// what the program's own reader makes of Keys.txt.
TEST_P(KeyboardCourse, TheFolderIsInTheShippedFormat) {
    const Board& board = GetParam();
    XkbKeyboards keyboards;
    std::string error;
    const std::optional<Keymap> keymap =
        keyboards.Load(board.layout, board.variant, board.locale, error);
    ASSERT_TRUE(keymap) << error;
    TempDir dir;
    const std::filesystem::path folder = dir.Path() / Name(board);
    cw::WriteCourseFolder(cw::GenerateCourse(*keymap, Lists(board.lists), cw::SeedOf(keymap->name)),
                          folder);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename());
        const std::string bytes = ReadFileBytes(entry.path().string());
        // FF FE is the byte order mark of little-endian UTF-16. The files must also end with a
        // line break in that encoding and have an even number of bytes, as each unit takes two.
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << entry.path();
        // The length is passed explicitly because the literal contains zero bytes, at the first of
        // which a plain C string would end.
        EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\r\0\n\0", 4)) << entry.path();
        EXPECT_EQ(bytes.size() % 2, 0u) << entry.path();
    }
    std::set<std::string> expected = {"Keys.txt", "test.txt"};
    for (int lesson = 1; lesson <= 20; ++lesson)
        expected.insert("lesson" + std::to_string(lesson) + ".txt");
    // Comparing whole sets catches a file too many, such as a leftover of the writing, as well as
    // one too few.
    EXPECT_EQ(names, expected);
    // The program's own reader takes it as four rows of keys, with Shift and AltGr's character
    // where the key has all four.
    const KeyRows rows = BuildKeyRows(DecodeLines(ReadFileBytes((folder / "Keys.txt").string())));
    EXPECT_EQ(rows.size(), 4u);
    std::vector<KeymapKey> keys = keymap->keys;
    // The two lists below are compared position by position, so the keymap's keys are put in
    // reading order, row by row and then by column. The sort works on a copy, since the keymap is
    // const.
    std::stable_sort(keys.begin(), keys.end(), [](const KeymapKey& a, const KeymapKey& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    std::vector<std::u16string> wanted, read;
    for (const KeymapKey& key : keys) {
        std::array<char32_t, 4> ch{};
        // A dead key counts as filling its level: where no character is typed, the sign of the
        // dead key takes its place.
        for (std::size_t l = 0; l < 4; ++l) ch[l] = key.levels[l] ? key.levels[l] : key.dead[l];
        // Keys skipped here have no entry in the reader's rows. Letting one through would shift
        // all the entries after it.
        if (key.row < 0 || key.row > 3 || ch[0] == 0) continue;
        // The fourth character is expected when the Shift, AltGr and combined levels are all
        // filled and the last fits in a single UTF-16 unit.
        const bool four = ch[1] && ch[2] && ch[3] && ch[3] < 0x10000;
        // The reader's cleaning may change a sign (a dash); a letter it keeps.
        wanted.push_back(!four                 ? u""
                         : cw::IsLetter(ch[3]) ? std::u16string(1, char16_t(ch[3]))
                                               : u"sign");
    }
    for (const auto& row : rows)
        for (const CKeyCap& key : row) {
            // Reduces the reader's keys to the same three values as above: empty, the letter
            // itself, or "sign" for other characters. The exact sign is thereby left open on both
            // sides.
            const bool letter = key.altGrShifted.size() == 1 && cw::IsLetter(key.altGrShifted[0]);
            read.push_back(key.altGrShifted.empty() ? u"" : letter ? key.altGrShifted : u"sign");
        }
    EXPECT_EQ(read, wanted) << Name(board);
}

INSTANTIATE_TEST_SUITE_P(Keyboards, KeyboardCourse, ::testing::ValuesIn(kBoards),
                         [](const ::testing::TestParamInfo<Board>& info) {
                             // Joins layout and variant with an underscore, since a test name may
                             // not contain brackets. An empty variant leaves "us_", whose last
                             // character is dropped; "us" with "dvorak" stays "us_dvorak".
                             std::string name =
                                 std::string(info.param.layout) + "_" + info.param.variant;
                             if (name.back() == '_') name.pop_back();
                             return name;
                         });

// A keyboard of every language that ships prose, with the language the desktop's list names for
// it first. Its course opens each speed test on a sentence of that prose.
struct ProseBoard {
    const char* language;
    const char* layout;
    const char* variant;
};

// A language may stand here once: it names the test case at the end of the file, and GoogleTest
// needs those names to be unique.
const ProseBoard kProseBoards[] = {
    {"en", "us", ""},
    {"de", "de", ""},
    {"fr", "fr", ""},
    {"ru", "ru", ""},
    {"ami", "tw", "indigenous"},
    {"ast", "es", "ast"},
    {"az", "az", ""},
    {"be", "by", ""},
    {"bg", "bg", ""},
    {"bm", "ml", ""},
    {"bs", "ba", ""},
    {"ca", "es", "cat"},
    {"crh", "ua", "crh"},
    {"cs", "cz", ""},
    {"da", "dk", ""},
    {"el", "gr", ""},
    {"eo", "epo", ""},
    {"es", "es", ""},
    {"et", "ee", ""},
    {"fi", "fi", ""},
    {"fo", "fo", ""},
    {"fur", "it", "fur"},
    {"ga", "ie", "CloGaelach"},
    {"gag", "md", "gag"},
    {"haw", "us", "haw"},
    {"hr", "hr", ""},
    {"hu", "hu", ""},
    {"hy", "am", ""},
    {"id", "id", ""},
    {"ig", "ng", "igbo"},
    {"is", "is", ""},
    {"it", "it", ""},
    {"ka", "ge", ""},
    {"kab", "dz", "azerty-deadkeys"},
    {"kk", "kz", "ext"},
    {"ku", "tr", "ku"},
    {"ky", "kg", "phonetic"},
    {"lt", "lt", ""},
    {"lv", "lv", ""},
    {"mi", "mao", ""},
    {"mk", "mk", ""},
    {"mn", "mn", ""},
    {"mt", "mt", ""},
    {"nb", "no", ""},
    {"nl", "nl", ""},
    {"oc", "fr", "oci"},
    {"pl", "pl", ""},
    {"pt", "br", ""},
    {"ro", "ro", ""},
    {"sah", "ru", "sah"},
    {"se", "fi", "smi"},
    {"sk", "sk", ""},
    {"sl", "si", ""},
    {"sq", "al", ""},
    {"sr", "rs", ""},
    {"sv", "se", ""},
    {"sw", "ke", ""},
    {"tg", "tj", ""},
    {"tk", "tm", ""},
    {"tn", "bw", ""},
    {"tr", "tr", ""},
    {"tt", "ru", "tt"},
    {"uk", "ua", ""},
    {"vi", "vn", ""},
};

// Ties the prose files to the table above and to three documents. Adding or removing a prose file
// makes this test fail until the table, the guide and the README agree with it again.
TEST(ShippedProse, EveryLanguageWithProseHasAKeyboardBelowAndIsListedInTheDocuments) {
    std::set<std::string> shipped;
    for (const auto& entry : std::filesystem::directory_iterator(OT_LISTS)) {
        const std::string name = entry.path().filename().string();
        // The prefix has six characters and .txt four, so taking ten off the length leaves the
        // code: prose-haw.txt has 13 characters and gives haw.
        if (name.rfind("prose-", 0) == 0) shipped.insert(name.substr(6, name.size() - 10));
    }
    std::set<std::string> tested;
    for (const ProseBoard& board : kProseBoards) tested.insert(board.language);
    EXPECT_EQ(shipped, tested);

    // The guide and the README name the same languages, as "Spanish (es)", and the package's
    // copyright names the source of each file not written for this program.
    const std::string root = std::string(OT_LISTS) + "/../../";
    // Collects what stands in round brackets when it is two or three small Latin letters, so other
    // remarks in brackets are ignored. The search goes on right after each opening bracket, and a
    // bracket that is never closed adds nothing.
    auto codesIn = [](const std::string& text) {
        std::set<std::string> codes;
        for (std::size_t at = text.find('('); at != std::string::npos;
             at = text.find('(', at + 1)) {
            const std::size_t end = text.find(')', at);
            const std::string code = text.substr(at + 1, end - at - 1);
            if (end != std::string::npos && code.size() >= 2 && code.size() <= 3 &&
                code.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos) {
                codes.insert(code);
            }
        }
        return codes;
    };
    const std::string guide = Read(root + "data/Documentation.html");
    const std::size_t from = guide.find("<p id=\"prose-languages\">");
    // The marker has to be found before the text is cut at it. If the paragraph is given another
    // id, this line is where the test stops.
    ASSERT_NE(from, std::string::npos);
    // Only the one paragraph is searched, so a code in brackets elsewhere in the guide is not
    // counted as a listed language.
    EXPECT_EQ(codesIn(guide.substr(from, guide.find("</p>", from) - from)), shipped);
    const std::string readme = Read(root + "README.md");
    const std::size_t list = readme.find("- Languages whose speed tests open on real prose:");
    ASSERT_NE(list, std::string::npos);
    // The README's list runs to the first full stop at a line's end, so a sentence ending inside
    // the list would cut it short.
    EXPECT_EQ(codesIn(readme.substr(list, readme.find(".\n", list) - list)), shipped);
    const std::string copyright = Read(root + "packaging/copyright");
    for (const std::string& language : shipped) {
        if (language == "en" || language == "de" || language == "fr" || language == "ru") continue;
        EXPECT_NE(copyright.find("languages/prose-" + language + ".txt\n"), std::string::npos)
            << "packaging/copyright says nothing of prose-" << language << ".txt";
    }
}

class ProseOfTheLanguages : public ::testing::TestWithParam<ProseBoard> {};

// Takes the way from a keyboard's listing to its course: the language comes from the listed name,
// the locale and texts from the language. The speed tests must then open on sentences found in
// that prose.
TEST_P(ProseOfTheLanguages, EverySpeedTestOpensOnASentenceOfTheLanguagesProse) {
    const ProseBoard& board = GetParam();
    // Serves for the name in messages alone. The locale is not known until the language has been
    // worked out, so it is left empty here and a second Board is made below.
    const Board xkb{board.layout, board.variant, board.language, ""};
    XkbKeyboards keyboards;
    std::string error;
    std::string language;
    // The language stays empty if the desktop's list lacks this layout and variant, and the
    // comparison after the loop then fails with the keyboard's name.
    for (const KeyboardName& name : keyboards.List(error)) {
        if (name.layout == board.layout && name.variant == board.variant)
            language = cw::LanguageOf(name);
    }
    ASSERT_EQ(language, board.language) << Name(xkb);
    // The same locale goes to the loader and to TypeableByXkb below. With different ones the two
    // could disagree about what the dead keys type.
    const std::string locale = cw::ComposeLocale(language);
    const std::optional<Keymap> keymap = keyboards.Load(board.layout, board.variant, locale, error);
    ASSERT_TRUE(keymap) << error;
    const cw::LanguageText text = cw::ReadLanguageText(
        language, [](const std::string& file) { return Read(std::string(OT_LISTS) + "/" + file); });
    ASSERT_FALSE(text.prose.empty()) << language;
    ASSERT_FALSE(text.words.empty()) << language;
    cw::CourseFiles files;
    try {
        files = cw::GenerateCourse(*keymap, text, cw::SeedOf(keymap->name));
    } catch (const cw::CourseError& e) {
        FAIL() << Name(xkb) << ": " << e.what();
    }
    // Holds a pointer into locale, which therefore has to live unchanged as long as this Board is
    // in use.
    const Board withLocale{board.layout, board.variant, board.language, locale.c_str()};
    const std::set<char32_t> typeable = TypeableByXkb(withLocale);
    for (const auto& [name, lines] : files) {
        if (name == "Keys.txt") continue;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string where = Name(xkb) + " " + name + ":" + std::to_string(i + 1) + " \"" +
                                      cw::ToUtf8(lines[i]) + "\"";
            EXPECT_LE(lines[i].size(), cw::kMaxLine) << where;
            for (const char32_t c : lines[i]) {
                EXPECT_TRUE(typeable.count(c)) << where << ": " << cw::ToUtf8(cw::Text(1, c));
            }
        }
    }
    // The prose as one run of sentences, the paragraphs joined by a space as the lines are.
    cw::Text prose;
    for (const char32_t c : text.prose) {
        const bool space = c == U'\n' || c == U' ';
        // Runs of spaces and line breaks shrink to one space and leading ones are dropped, so
        // "One.\n\nTwo.\n" becomes "One. Two. ".
        if (!space || (!prose.empty() && prose.back() != U' ')) prose.push_back(space ? U' ' : c);
    }
    std::string untypeable;  // says why a test opens on words, not prose
    // The set lists each character once, however often the prose uses it. Line breaks are not
    // typed and do not count.
    for (const char32_t c : std::set<char32_t>(text.prose.begin(), text.prose.end())) {
        if (c != U'\n' && !typeable.count(c)) untypeable += cw::ToUtf8(cw::Text(1, c)) + " ";
    }
    const std::vector<cw::Text>& test = files.at("test.txt");
    for (const std::size_t start : {0,   20,  30,  40,  50,  60,  80,  90,  100, 110,
                                    120, 130, 140, 150, 160, 170, 180, 190, 200, 210}) {
        ASSERT_LT(start, test.size()) << Name(xkb);
        const std::string where = Name(xkb) + " test.txt:" + std::to_string(start + 1) + " \"" +
                                  cw::ToUtf8(test[start]) + "\"";
        // The whole line has to occur in the joined prose. Generated filler in its place is not
        // found and ends the test with the list of untypeable characters.
        const std::size_t at = prose.find(test[start]);
        ASSERT_NE(at, cw::Text::npos) << where << " is not in prose-" << language
                                      << ".txt, whose keys do not type: " << untypeable;
        // The character before the match is the joining space, so the text is cut one earlier to
        // end on the previous sentence's mark. In "One. Two. " the line "Two." is found at 5 and
        // the first 4 characters, "One.", are checked. At position 0 nothing precedes and the
        // subtraction must not happen.
        EXPECT_TRUE(at == 0 || EndsSentence(prose.substr(0, at - 1))) << where;
        if (start > 0) {
            EXPECT_TRUE(EndsSentence(test[start - 1])) << where;
        }
        EXPECT_TRUE(cw::IsUpper(test[start][0]) || !cw::IsLower(test[start][0])) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ProseOfTheLanguages, ::testing::ValuesIn(kProseBoards),
                         [](const ::testing::TestParamInfo<ProseBoard>& info) {
                             // The language code suffices as a name and avoids the hyphen in a
                             // variant such as azerty-deadkeys, which a test name may not contain.
                             return std::string(info.param.language);
                         });

}  // namespace
