#include "courseware/Course.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <set>

namespace courseware {
namespace {

using Set = std::set<char32_t>;
using Words = std::vector<Text>;

// The order in which the rows are taught: home, top, bottom, number row; first without Shift
// (lessons 1 to 8), then with it (lessons 9 to 16).
constexpr std::array<int, 4> kRowOrder = {2, 1, 3, 0};

// How often a lesson practises one new sign before its lines go on without it.
constexpr int kEnoughOfASign = 8;

// The speed tests' first lines in test.txt, as the catalogue has them.
constexpr std::array<std::size_t, 20> kTestStarts = {
    0, 20, 30, 40, 50, 60, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210};

Text T(const char* utf8) {
    return FromUtf8(utf8);
}

bool Has(const Text& text, char32_t c) {
    return text.find(c) != Text::npos;
}
bool Has(const Set& set, char32_t c) {
    return set.count(c) > 0;
}
template <typename T>
bool Has(const std::vector<T>& list, const T& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

bool Fits(const Text& text, const Set& keys) {
    return std::all_of(text.begin(), text.end(), [&](char32_t c) { return Has(keys, c); });
}

// A letter as the course counts it: the unit signs µ, ² and ³ are signs.
bool IsCourseLetter(char32_t c) {
    return IsLetter(c) && c != 0xB5;
}

bool IsSignCourse(char32_t c) {
    return c != U' ' && !IsCourseLetter(c) && !(c >= U'0' && c <= U'9');
}

Text Join(const Words& words, const Text& glue = U" ") {
    Text out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) out += glue;
        out += words[i];
    }
    return out;
}

std::size_t JoinedLength(const Words& words) {
    std::size_t n = words.empty() ? 0 : words.size() - 1;
    for (const Text& w : words) n += w.size();
    return n;
}

Text Capitalized(const Text& word, char32_t capital) {
    return Text(1, capital) + word.substr(1);
}

// splitmix64: the same numbers on every machine.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        state_ += 0x9E3779B97F4A7C15ULL;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    // An index below n that prefers the front: the word lists are common words first.
    std::size_t Front(std::size_t n) {
        const double u = static_cast<double>(Below(std::size_t{1} << 20)) / double(1 << 20);
        const double x = static_cast<double>(n) * u * u;
        return std::min(n - 1, static_cast<std::size_t>(x));
    }
    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i-- > 1;) {
            const std::size_t j = Below(i + 1);
            std::swap(items[i], items[j]);
        }
    }

private:
    std::uint64_t state_;
};

// A key's four levels as the course teaches them; a dead level holds its accent.
struct Key {
    std::array<char32_t, kKeyLevels> ch{};
    std::array<bool, kKeyLevels> dead{};
};
using Row = std::vector<Key>;

struct Board {
    std::array<Row, 4> rows;
    bool iso = false;
    std::map<char32_t, std::vector<std::pair<char32_t, char32_t>>> compose;  // accent: base, result
};

Board MakeBoard(const Keymap& keymap) {
    Board board;
    std::vector<KeymapKey> keys = keymap.keys;
    std::stable_sort(keys.begin(), keys.end(), [](const KeymapKey& a, const KeymapKey& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (const KeymapKey& k : keys) {
        if (k.row < 0 || k.row > 3) continue;
        Key key;
        for (int level = 0; level < kKeyLevels; ++level) {
            const auto l = static_cast<std::size_t>(level);
            key.dead[l] = k.levels[l] == 0 && k.dead[l] != 0;
            key.ch[l] = key.dead[l] ? k.dead[l] : k.levels[l];
        }
        if (key.ch[0] == 0) continue;
        if (k.name == "LSGT" && k.row == 3) board.iso = true;
        board.rows[static_cast<std::size_t>(k.row)].push_back(key);
    }
    for (const Composition& c : keymap.compositions) {
        board.compose[c.dead].emplace_back(c.base, c.result);
    }
    return board;
}

int Stage(int lesson) {
    return (lesson + 1) / 2;
}

// The keys a stage teaches, in row order: what its two lessons must practise.
std::vector<char32_t> StageKeys(const Board& board, int p) {
    std::vector<char32_t> out;
    if (p <= 8) {
        const std::size_t level = p <= 4 ? 0 : 1;
        for (const Key& k : board.rows[static_cast<std::size_t>(
                 kRowOrder[static_cast<std::size_t>((p - 1) % 4)])]) {
            if (k.ch[level] != 0 && !k.dead[level]) out.push_back(k.ch[level]);
        }
    } else if (p == 9) {
        for (const Row& row : board.rows) {
            for (const Key& k : row) {
                if (k.ch[2] != 0 && !k.dead[2]) out.push_back(k.ch[2]);
            }
        }
        // Shift with AltGr after: its letters (the capitals of Polish ą ż ł, Romanian ș ț),
        // not its rarer signs (⅛, ™), which the drawing shows.
        for (const Row& row : board.rows) {
            for (const Key& k : row) {
                if (IsCourseLetter(k.ch[3]) && !k.dead[3] && !Has(out, k.ch[3]))
                    out.push_back(k.ch[3]);
            }
        }
    }
    return out;
}

// The stage at which a key's level is taught.
int FirstStage(int row, std::size_t level) {
    if (level >= 2) return 9;
    const auto at = std::find(kRowOrder.begin(), kRowOrder.end(), row) - kRowOrder.begin();
    return static_cast<int>(at) + 1 + 4 * static_cast<int>(level);
}

// The characters a lesson may use: the keys of its stage and of the stages before it, and the
// letters the dead keys taught so far compose with the letters taught so far.
Set AllowedKeys(const Board& board, int lesson) {
    Set keys = {U' '};
    for (int p = 1; p <= Stage(lesson); ++p) {
        for (const char32_t c : StageKeys(board, p)) keys.insert(c);
    }
    for (std::size_t r = 0; r < board.rows.size(); ++r) {
        for (const Key& k : board.rows[r]) {
            for (std::size_t level = 0; level < kKeyLevels; ++level) {
                if (!k.dead[level] || Stage(lesson) < FirstStage(static_cast<int>(r), level))
                    continue;
                const auto found = board.compose.find(k.ch[level]);
                if (found == board.compose.end()) continue;
                Set made;
                for (const auto& [base, result] : found->second) {
                    if (Has(keys, base)) made.insert(result);
                }
                keys.insert(made.begin(), made.end());
            }
        }
    }
    return keys;
}

const Text kClosing = T("\"'»“”)");
const Text kOpening = T("\"'«„“(");

Text LStrip(const Text& text, const Text& chars) {
    std::size_t i = 0;
    while (i < text.size() && Has(chars, text[i])) ++i;
    return text.substr(i);
}

Text RStrip(const Text& text, const Text& chars) {
    std::size_t n = text.size();
    while (n > 0 && Has(chars, text[n - 1])) --n;
    return text.substr(0, n);
}

// Indexes of the words that begin a sentence. French sets its quotation marks and its ? ! ; :
// apart as words of their own: "« Tu viens ? » demanda-t-il."
std::vector<std::size_t> SentenceStarts(const Words& words, const std::vector<bool>& paraStart) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < words.size(); ++i) {
        Text head = LStrip(words[i], kOpening);
        if (head.empty() && i + 1 < words.size()) head = words[i + 1];
        // A script without capitals (Georgian) begins its sentences with any letter.
        if (head.empty() || !(IsUpper(head[0]) || (IsLetter(head[0]) && !IsLower(head[0]))))
            continue;
        std::ptrdiff_t k = static_cast<std::ptrdiff_t>(i) - 1;
        while (k >= 0 && RStrip(words[static_cast<std::size_t>(k)], kClosing).empty()) --k;
        const Text before = k >= 0 ? words[static_cast<std::size_t>(k)] : Text();
        const bool closed = k < static_cast<std::ptrdiff_t>(i) - 1 || before.empty() ||
                            Has(kClosing, before.back());
        // After a quoted question or cry a name may still belong to the sentence:
        // '"Why?" Nell asked.'
        const Text stripped = RStrip(before, kClosing);
        const bool questionOrCry =
            stripped.empty() || stripped.back() == U'!' || stripped.back() == U'?';
        const bool ended =
            (!stripped.empty() && (stripped.back() == U'.' || stripped.back() == U'\u0589')) ||
            (questionOrCry && !closed);
        if (i == 0 || paraStart[i] || ended) starts.push_back(i);
    }
    return starts;
}

// Greedy lines of at most `width` from words; a paragraph starts a line (breaks[i]). A word of
// signs only (French "»", "».") is never a line's end or start on its own: an opening one ("«")
// goes with the word after it, any other with the word before it.
Words Wrap(const Words& words, const std::vector<bool>& breaks, std::size_t width) {
    Words units;
    std::vector<bool> unitBreaks;
    bool glueNext = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Text& w = words[i];
        const bool signs = OnlySigns(w);
        if (!units.empty() && !breaks[i] && (glueNext || (signs && !Has(kOpening, w[0])))) {
            units.back() += U" " + w;
        } else {
            units.push_back(w);
            unitBreaks.push_back(breaks[i]);
        }
        glueNext = signs && Has(kOpening, w[0]);
    }
    Words lines;
    Text line;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Text& w = units[i];
        if (!line.empty() && (unitBreaks[i] || line.size() + 1 + w.size() > width)) {
            lines.push_back(line);
            line = w;
        } else {
            line = line.empty() ? w : line + U" " + w;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::size_t Count(const Text& text, char32_t c) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// The words of paragraphs separated by blank lines, each paragraph's first word marked.
std::pair<Words, std::vector<bool>> ProseWords(const Text& text) {
    Words words;
    std::vector<bool> breaks;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t to = text.find(U"\n\n", from);
        if (to == Text::npos) to = text.size();
        const Words paragraph = SplitWords(text.substr(from, to - from));
        for (std::size_t i = 0; i < paragraph.size(); ++i) {
            words.push_back(paragraph[i]);
            breaks.push_back(i == 0);
        }
        from = to + 2;
    }
    return {words, breaks};
}

// Paragraphs separated by blank lines, wrapped to whole words of at most kMaxLine, so that the
// line at every test start is one sentence of its own (20 to 55 characters) and the line before
// it ends a sentence.
Words WrapProse(const Text& text) {
    auto prose = ProseWords(text);
    const Words& words = prose.first;
    std::vector<bool>& breaks = prose.second;
    const std::vector<std::size_t> starts = SentenceStarts(words, breaks);
    std::map<std::size_t, std::size_t> ends;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        ends[starts[k]] = k + 1 < starts.size() ? starts[k + 1] : words.size();
    }
    auto slice = [&](std::size_t a, std::size_t b) {
        return std::make_pair(Words(words.begin() + static_cast<std::ptrdiff_t>(a),
                                    words.begin() + static_cast<std::ptrdiff_t>(b)),
                              std::vector<bool>(breaks.begin() + static_cast<std::ptrdiff_t>(a),
                                                breaks.begin() + static_cast<std::ptrdiff_t>(b)));
    };
    Words lines;
    std::size_t pos = 0;
    for (const std::size_t target : kTestStarts) {
        const std::size_t need = target >= lines.size() ? target - lines.size() : 0;
        bool done = false;
        for (const std::size_t s : starts) {
            if (s < pos) continue;
            const auto [sentenceWords, sentenceBreaks] = slice(s, ends[s]);
            const Text sentence = Join(sentenceWords);
            const auto [between, betweenBreaks] = slice(pos, s);
            if (Wrap(between, betweenBreaks, kMaxLine).size() > need) break;
            if (sentence.size() < 20 || sentence.size() > kMaxLine ||
                Count(sentence, U'"') % 2 != 0 || Count(sentence, U'«') != Count(sentence, U'»') ||
                Count(sentence, U'„') != Count(sentence, U'“')) {
                continue;
            }
            for (std::size_t width = kMaxLine; width > 33; --width) {
                const Words wrapped = Wrap(between, betweenBreaks, width);
                if (wrapped.size() == need) {
                    lines.insert(lines.end(), wrapped.begin(), wrapped.end());
                    lines.push_back(sentence);
                    pos = ends[s];
                    done = true;
                    break;
                }
            }
            if (done) break;
        }
        if (!done) {
            throw CourseError("the prose has no sentence of 20 to 55 characters to open line " +
                              std::to_string(target + 1));
        }
        if (pos < words.size()) breaks[pos] = true;
    }
    const auto [rest, restBreaks] = slice(pos, words.size());
    const Words tail = Wrap(rest, restBreaks, kMaxLine);
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// A paragraph of clauses ends in ';' or ':', which a test must not open after.
bool EndsSentence(const Text& word) {
    const Text bare = RStrip(word, kClosing);
    // Armenian ends a sentence with its own full stop, ։.
    return !bare.empty() && Has(T(".!?…\u0589"), bare.back());
}

// Prose of long sentences (a declaration's articles) has too few of 20 to 55 characters to open
// every test on one: here a test's line begins a sentence, which goes on in the lines below,
// and the line before it ends one. The tests' starts are chosen together, not one by one, since
// a start that fits one test can leave the next without any; narrower lines than the other
// prose's let a short text reach the last test, and narrower ones still where its sentences are
// too long for those (Maori, Maltese).
constexpr std::array<std::size_t, 2> kNarrowestProseLines = {24, 22};

// How many of the prose's sentences could open a test as a line of their own.
std::size_t ShortSentences(const Text& text) {
    const auto [words, breaks] = ProseWords(text);
    std::vector<std::size_t> starts = SentenceStarts(words, breaks);
    starts.push_back(words.size());
    std::size_t n = 0;
    for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
        const std::size_t length =
            Join(Words(words.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                       words.begin() + static_cast<std::ptrdiff_t>(starts[k + 1])))
                .size();
        if (length >= 20 && length <= kMaxLine) ++n;
    }
    return n;
}

Words WrapProseAtSentenceStarts(const Text& text, std::size_t narrowest) {
    const auto prose = ProseWords(text);
    const Words& words = prose.first;
    const std::vector<bool>& breaks = prose.second;
    const std::vector<std::size_t> all = SentenceStarts(words, breaks);
    std::vector<std::size_t> starts;
    for (std::size_t k = 0; k < all.size(); ++k) {
        const std::size_t s = all[k];
        const std::size_t end = k + 1 < all.size() ? all[k + 1] : words.size();
        const Text sentence = Join(Words(words.begin() + static_cast<std::ptrdiff_t>(s),
                                         words.begin() + static_cast<std::ptrdiff_t>(end)));
        if ((s == 0 || EndsSentence(words[s - 1])) && Count(sentence, U'"') % 2 == 0 &&
            Count(sentence, U'«') == Count(sentence, U'»') &&
            Count(sentence, U'„') == Count(sentence, U'“')) {
            starts.push_back(s);
        }
    }
    if (starts.empty() || starts[0] != 0)
        throw CourseError("the prose does not open on a sentence");
    auto lineCount = [&](std::size_t a, std::size_t b, std::size_t width) {
        const Words part(words.begin() + static_cast<std::ptrdiff_t>(a),
                         words.begin() + static_cast<std::ptrdiff_t>(b));
        const std::vector<bool> partBreaks(breaks.begin() + static_cast<std::ptrdiff_t>(a),
                                           breaks.begin() + static_cast<std::ptrdiff_t>(b));
        return Wrap(part, partBreaks, width).size();
    };
    // For each start and each number of lines a test needs, the later starts that end exactly
    // that many lines after it, each with the widest width that does so. Wider lines never make
    // more of them, so the widest is found by halving.
    struct Fit {
        std::size_t to;
        std::size_t width;
    };
    std::map<std::size_t, std::vector<std::vector<Fit>>> fits;
    for (std::size_t k = 0; k + 1 < kTestStarts.size(); ++k) {
        const std::size_t need = kTestStarts[k + 1] - kTestStarts[k];
        if (fits.count(need) > 0) continue;
        std::vector<std::vector<Fit>>& from = fits[need];
        from.resize(starts.size());
        for (std::size_t i = 0; i < starts.size(); ++i) {
            for (std::size_t j = i + 1; j < starts.size(); ++j) {
                if (lineCount(starts[i], starts[j], kMaxLine) > need) break;
                if (lineCount(starts[i], starts[j], narrowest) < need) continue;
                std::size_t low = narrowest;      // makes at least `need` lines
                std::size_t high = kMaxLine + 1;  // past the widest that does
                while (high - low > 1) {
                    const std::size_t mid = (low + high) / 2;
                    (lineCount(starts[i], starts[j], mid) >= need ? low : high) = mid;
                }
                if (lineCount(starts[i], starts[j], low) == need) from[i].push_back({j, low});
            }
        }
    }
    // next[k][i]: the index in `starts` of test k+1's start when test k opens on starts[i],
    // where a way on from there reaches every later test.
    const std::size_t tests = kTestStarts.size();
    std::vector<std::vector<std::size_t>> next(tests, std::vector<std::size_t>(starts.size(), 0));
    std::vector<std::vector<std::size_t>> widths(tests, std::vector<std::size_t>(starts.size(), 0));
    std::vector<bool> reaches(starts.size(), false);
    for (std::size_t i = 0; i < starts.size(); ++i) reaches[i] = starts[i] < words.size();
    for (std::size_t k = tests - 1; k-- > 0;) {
        const std::vector<std::vector<Fit>>& from = fits.at(kTestStarts[k + 1] - kTestStarts[k]);
        std::vector<bool> reachesHere(starts.size(), false);
        for (std::size_t i = 0; i < starts.size(); ++i) {
            for (const Fit& fit : from[i]) {
                // Of the starts that lead on, the one whose lines come out widest.
                if (reaches[fit.to] && fit.width > widths[k][i]) {
                    next[k][i] = fit.to;
                    widths[k][i] = fit.width;
                    reachesHere[i] = true;
                }
            }
        }
        reaches = reachesHere;
    }
    if (!reaches[0]) throw CourseError("the prose has too few sentences to open every test on one");
    Words lines;
    std::size_t i = 0;
    for (std::size_t k = 0; k + 1 < tests; ++k) {
        const std::size_t j = next[k][i];
        const Words part(words.begin() + static_cast<std::ptrdiff_t>(starts[i]),
                         words.begin() + static_cast<std::ptrdiff_t>(starts[j]));
        const std::vector<bool> partBreaks(breaks.begin() + static_cast<std::ptrdiff_t>(starts[i]),
                                           breaks.begin() + static_cast<std::ptrdiff_t>(starts[j]));
        const Words wrapped = Wrap(part, partBreaks, widths[k][i]);
        lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        i = j;
    }
    const Words rest(words.begin() + static_cast<std::ptrdiff_t>(starts[i]), words.end());
    const std::vector<bool> restBreaks(breaks.begin() + static_cast<std::ptrdiff_t>(starts[i]),
                                       breaks.end());
    const Words tail = Wrap(rest, restBreaks, kMaxLine);
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

// Words from the pool up to `target` characters, none twice; `must`, if given, supplies one.
Words WordLine(Rng& rng, const Words& pool, std::size_t target, const Words& must = {}) {
    Words words;
    if (!must.empty()) words.push_back(must[rng.Front(must.size())]);
    std::size_t length = words.empty() ? 0 : words[0].size();
    for (int tries = 0; tries < 200 && !pool.empty(); ++tries) {
        const Text& w = pool[rng.Front(pool.size())];
        if (Has(words, w) && pool.size() > 12) continue;
        if (!words.empty() && w == words.back()) continue;
        if (length + (words.empty() ? 0 : 1) + w.size() > target) {
            if (length + 8 >= target) break;
            continue;
        }
        words.push_back(w);
        length += w.size() + (words.size() > 1 ? 1 : 0);
    }
    for (int i = 0; i < 4; ++i) {
        rng.Shuffle(words);
        bool apart = true;
        for (std::size_t k = 1; k < words.size(); ++k) apart = apart && words[k] != words[k - 1];
        if (apart) break;
    }
    return words;
}

// Groups of two to five letters, for a row without enough words: "fjd kls".
Words GroupLine(Rng& rng, const std::vector<char32_t>& letters, std::size_t target) {
    // A keyboard of a script without letters here (Javanese) has neither words nor groups.
    if (letters.empty()) throw CourseError("the keys type no letter to practise");
    Words groups;
    while (JoinedLength(groups) + 6 < target) {
        const std::size_t n = 2 + rng.Below(4);
        Text group;
        for (std::size_t i = 0; i < n; ++i) group.push_back(letters[rng.Below(letters.size())]);
        groups.push_back(group);
    }
    return groups;
}

// The prose's sentences that the keys can type, each paragraph kept with what is left of it.
Text TypeableSentences(const Text& prose, const Set& keys) {
    Text out;
    std::size_t from = 0;
    while (from < prose.size()) {
        std::size_t to = prose.find(U"\n\n", from);
        if (to == Text::npos) to = prose.size();
        const Words words = SplitWords(prose.substr(from, to - from));
        const std::vector<bool> breaks(words.size(), false);
        std::vector<std::size_t> starts = SentenceStarts(words, breaks);
        starts.push_back(words.size());
        Words kept;
        for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
            const Words sentence(words.begin() + static_cast<std::ptrdiff_t>(starts[k]),
                                 words.begin() + static_cast<std::ptrdiff_t>(starts[k + 1]));
            if (Fits(Join(sentence), keys))
                kept.insert(kept.end(), sentence.begin(), sentence.end());
        }
        if (!kept.empty()) out += Join(kept) + U"\n\n";
        from = to + 2;
    }
    return out;
}

// Speed tests for a language without prose the keys can type: sentences of its words, one to a
// line, each long enough to open a test.
// Without words, groups of the letters on the keys without Shift.
Words SentencesOfWords(const Words& typeable, const Set& keys, const Set& plainKeys,
                       std::uint64_t seed) {
    Rng rng(seed);
    Words pool = typeable;
    std::vector<char32_t> letters;
    for (const char32_t c : plainKeys) {
        if (IsCourseLetter(c) && (IsLower(c) || ToUpper(c) == c)) letters.push_back(c);
    }
    if (pool.size() < 12 && letters.empty()) throw CourseError("the keyboard types no letter");
    const bool stop = Has(keys, U'.');
    Words lines;
    while (lines.size() < 360) {
        const std::size_t target = 30 + rng.Below(24);
        Words words;
        if (pool.size() >= 12) {
            words = WordLine(rng, pool, target);
        } else {
            words = GroupLine(rng, letters, target);
        }
        if (words.empty()) continue;
        const char32_t capital = ToUpper(words[0][0]);
        if (capital != 0 && Has(keys, capital)) words[0] = Capitalized(words[0], capital);
        Text line = Join(words);
        if (stop) line.push_back(U'.');
        if (line.size() >= 20 && line.size() <= kMaxLine) lines.push_back(line);
    }
    return lines;
}

Words TypeableWords(const LanguageText& text, const Set& keys) {
    Words words;
    for (const Text& w : text.words) {
        if (Fits(w, keys)) words.push_back(w);
    }
    return words;
}

// The speed tests' lines: the prose where the keys type enough of it, else sentences of words.
Words ProseLines(const LanguageText& text, const Set& keys, const Set& plainKeys,
                 std::uint64_t seed) {
    auto typeable = [&](const Words& lines) {
        return std::all_of(lines.begin(), lines.end(),
                           [&](const Text& l) { return Fits(l, keys); });
    };
    if (!text.prose.empty()) {
        try {
            Words lines = WrapProse(text.prose);
            if (typeable(lines)) return lines;
            lines = WrapProse(TypeableSentences(text.prose, keys));
            if (typeable(lines)) return lines;
        } catch (const CourseError&) {
        }
        // Prose with short sentences enough opens its tests on whole ones, or not at all.
        if (ShortSentences(text.prose) >= kTestStarts.size())
            return SentencesOfWords(TypeableWords(text, keys), keys, plainKeys, seed);
        for (const std::size_t narrowest : kNarrowestProseLines) {
            try {
                Words lines = WrapProseAtSentenceStarts(text.prose, narrowest);
                if (typeable(lines)) return lines;
                // Cut to what the keys type only where most is kept: prose of a language the
                // keyboard is not made for reads better as sentences of the words it can type.
                const Text kept = TypeableSentences(text.prose, keys);
                if (kept.size() * 3 >= text.prose.size() * 2) {
                    lines = WrapProseAtSentenceStarts(kept, narrowest);
                    if (typeable(lines)) return lines;
                }
            } catch (const CourseError&) {
            }
        }
    }
    return SentencesOfWords(TypeableWords(text, keys), keys, plainKeys, seed);
}

// Key positions of a row paired left hand with right hand, the index fingers first, then their
// stretch keys, middle, ring and little fingers; the keys past the little finger of the right
// hand come last, alone, and so does the extra key of an ISO bottom row. The hands meet after
// the fifth key, or after the sixth on the number row.
std::vector<std::vector<std::size_t>> FingerPairs(int rowIndex, std::size_t length, bool iso) {
    const std::size_t shift = iso && rowIndex == 3 ? 1 : 0;
    const std::size_t leftIndex = (rowIndex == 0 ? 4 : 3) + shift;
    const std::size_t rightIndex = leftIndex + 3;
    std::vector<std::vector<std::size_t>> pairs = {{leftIndex, rightIndex},
                                                   {leftIndex + 1, leftIndex + 2}};
    for (std::size_t d = 1; d < leftIndex + 1 - shift; ++d)
        pairs.push_back({leftIndex - d, rightIndex + d});
    for (std::size_t i = 0; i < shift; ++i) pairs.push_back({i});
    for (std::size_t i = rightIndex + leftIndex + 1 - shift; i < length; ++i) pairs.push_back({i});
    for (auto& pair : pairs) {
        pair.erase(
            std::remove_if(pair.begin(), pair.end(), [&](std::size_t i) { return i >= length; }),
            pair.end());
    }
    return pairs;
}

Text PairDrill(char32_t x, char32_t y) {
    const Text a(1, x);
    const Text b(1, y);
    const Words unit = {a + a + a, b + b + b, a + b,     b + a,
                        a + a + b, b + b + a, a + b + a, b + a + b};
    Words all = unit;
    all.insert(all.end(), unit.begin(), unit.begin() + 4);
    return Join(all);
}

// Short drills of the row's new keys, hand against hand, then the row's new keys of each hand
// together.
Words DrillLines(const Board& board, int rowIndex, const std::vector<char32_t>& newKeys,
                 const Set& allowed, char32_t homeLetter) {
    const Row& row = board.rows[static_cast<std::size_t>(rowIndex)];
    bool shifted = false;
    for (const Key& key : row) shifted = shifted || Has(newKeys, key.ch[1]);
    const std::size_t side = shifted ? 1 : 0;
    std::vector<std::vector<char32_t>> lines;
    std::vector<char32_t> loose;
    for (const auto& pair : FingerPairs(rowIndex, row.size(), board.iso)) {
        std::vector<char32_t> keys;
        for (const std::size_t i : pair) {
            if (Has(newKeys, row[i].ch[side])) keys.push_back(row[i].ch[side]);
        }
        if (keys.size() == 2) {
            lines.push_back(keys);
        } else {
            loose.insert(loose.end(), keys.begin(), keys.end());
        }
    }
    for (std::size_t i = 0; i < loose.size(); i += 2) {
        lines.emplace_back(
            loose.begin() + static_cast<std::ptrdiff_t>(i),
            loose.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, loose.size())));
    }
    if (lines.size() > 1 && lines.back().size() == 1) lines.back() = {lines.back()[0], lines[0][0]};
    Words out;
    for (const auto& keys : lines) {
        if (shifted) {
            Words chunks;
            for (const char32_t k : keys) {
                // A capital whose small letter is on no key (Georgian Shift types Latin
                // capitals) is repeated as it stands.
                if (IsLetter(k) && Has(allowed, ToLower(k))) {
                    chunks.push_back(Text(1, k) + Text(2, ToLower(k)));
                } else if (IsLetter(k) || IsDigit(k)) {
                    chunks.push_back(Text(3, k));
                } else {
                    chunks.push_back(Text{homeLetter, k});
                }
            }
            const Text chunk = Join(chunks);
            Text line = chunk;
            while (line.size() + 1 + chunk.size() <= 48) line += U" " + chunk;
            out.push_back(line);
        } else if (keys.size() == 2) {
            out.push_back(PairDrill(keys[0], keys[1]));
        } else {
            const Text k(1, keys[0]);
            out.push_back(Join({k + k + k, k + k, k, k + k + k, k + k, k, k + k + k, k + k, k}));
        }
    }
    if (!shifted) {
        const std::size_t split = (rowIndex == 0 ? 6 : 5) + (board.iso && rowIndex == 3 ? 1 : 0);
        Words hands(2);
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (Has(newKeys, row[i].ch[0])) hands[i < split ? 0 : 1].push_back(row[i].ch[0]);
        }
        hands.erase(
            std::remove_if(hands.begin(), hands.end(), [](const Text& h) { return h.empty(); }),
            hands.end());
        if (!hands.empty()) {
            const Text both = Join(hands);
            out.push_back(Join(Words(50 / (both.size() + 1), both)));
            Words reversed;
            for (const Text& h : hands)
                reversed.insert(reversed.begin(), Text(h.rbegin(), h.rend()));
            const Text back = Join(reversed);
            out.push_back(Join(Words(50 / (back.size() + 1), back)));
        }
    }
    return out;
}

// Any keys, three to a line: "¡¡ f¡ ¿¿ f¿".
Words KeyDrills(const std::vector<char32_t>& keys, char32_t letter) {
    Words lines;
    for (std::size_t i = 0; i < keys.size(); i += 3) {
        Words doubled;
        Words after;
        for (std::size_t k = i; k < std::min(i + 3, keys.size()); ++k) {
            doubled.push_back(Text(2, keys[k]));
            after.push_back(Text{letter, keys[k]});
        }
        lines.push_back(Join(doubled) + U" " + Join(after));
    }
    return lines;
}

Words SymbolDrills(const std::vector<char32_t>& newKeys, char32_t letter) {
    std::vector<char32_t> keys;
    for (const char32_t k : newKeys) {
        if (IsSignCourse(k)) keys.push_back(k);
    }
    return KeyDrills(keys, letter);
}

struct LanguageRules {
    Words counted;             // nouns and units that follow a number on the number row's lessons
    Words numberWords;         // spelled numbers, for signs that want a number before the digits
    std::vector<int> numbers;  // the numbers the counted nouns agree with; empty: 2 to 99
    Text mailHost;
    Text spaceBefore;                   // signs set off with a space before them
    bool capitalAnywhere = false;       // a word may start with a capital anywhere in a line
    bool signAfterNumber = false;       // "5 %", "5 $"
    bool apostropheElidesOnly = false;  // an apostrophe only ever joins a word ("l'eau")
};

LanguageRules RulesFor(const std::string& language) {
    LanguageRules rules;
    rules.mailHost = U"mail.org";
    if (language == "en") {
        rules.counted = SplitWords(T(
            "days weeks years hours minutes cats dogs books pages apples eggs cups miles steps "
            "trees rooms boxes birds friends letters songs houses chairs coins stars keys boats"));
        rules.numberWords = SplitWords(T("two three four five six ten twelve twenty fifty"));
        rules.capitalAnywhere = true;
    } else if (language == "ru") {
        // Genitive plural agrees with the numbers below.
        rules.counted = SplitWords(
            T("дней недель лет часов минут книг страниц яблок шагов домов детей окон птиц "
              "деревьев рублей песен писем друзей кошек лодок звёзд км кг м см л г"));
        rules.numberWords = SplitWords(T("два три пять десять двадцать сто"));
        rules.numbers = {5, 6, 7, 8, 9, 10, 11, 12, 15, 20, 25, 30, 40, 50, 100};
        rules.mailHost = U"mail.ru";
        rules.capitalAnywhere = true;
    } else if (language == "de") {
        // Units: German nouns need a capital, which the number row's first lessons do not have.
        rules.counted = SplitWords(T("km kg cm mm min g l m h"));
        rules.numberWords = SplitWords(T("zwei drei vier fünf sechs zehn zwanzig hundert"));
        rules.mailHost = U"post.de";
        rules.signAfterNumber = true;
    } else if (language == "fr") {
        rules.counted = SplitWords(
            T("jours semaines ans heures minutes livres pages pommes œufs tasses arbres pas "
              "chaises maisons lettres amis km kg cm"));
        rules.numberWords = SplitWords(T("deux trois quatre cinq six dix douze vingt trente cent"));
        rules.mailHost = U"poste.fr";
        rules.spaceBefore = T(";:!?»");
        rules.signAfterNumber = true;
        rules.apostropheElidesOnly = true;
    } else {
        rules.counted = SplitWords(T("km kg cm mm min g l m h"));
    }
    return rules;
}

Words NumberLine(Rng& rng, const LanguageRules& rules, const Set& keys, std::size_t target) {
    Words nouns;
    for (const Text& w : rules.counted) {
        if (Fits(w, keys)) nouns.push_back(w);
    }
    Words parts;
    while (true) {
        const int n = rules.numbers.empty() ? 2 + static_cast<int>(rng.Below(98))
                                            : rules.numbers[rng.Below(rules.numbers.size())];
        Text piece = FromUtf8(std::to_string(n));
        if (!nouns.empty()) piece += U" " + nouns[rng.Below(nouns.size())];
        const std::size_t length =
            parts.empty() ? piece.size() : JoinedLength(parts) + 1 + piece.size();
        if (length > target) break;
        parts.push_back(piece);
    }
    return SplitWords(Join(parts));
}

// How a sign is put to use in a line of words, by kind.
const Text kAfterWord = T(",;:.!?…");
const std::map<char32_t, char32_t> kPairs = {{U'(', U')'},   {U'[', U']'}, {U'{', U'}'},
                                             {U'<', U'>'},   {U'"', U'"'}, {U'`', U'`'},
                                             {U'\'', U'\''}, {U'„', U'“'}, {U'«', U'»'}};
const std::map<char32_t, char32_t> kClosers = {{U')', U'('}, {U']', U'['}, {U'}', U'{'},
                                               {U'>', U'<'}, {U'“', U'„'}, {U'»', U'«'}};
const Text kTightJoin = T("/\\_");
const Text kSpacedJoin = T("|=+*&<>^-");
// In a form, @ stands for the number.
const std::map<char32_t, const char*> kBeforeNumber = {{U'$', "$@"}, {U'£', "£@"},  {U'#', "#@"},
                                                       {U'№', "№@"}, {U'§', "§ @"}, {U'~', "~@"}};
const std::map<char32_t, const char*> kAfterNumber = {
    {U'%', "@%"}, {U'°', "@°"}, {U'€', "@ €"}, {U'²', "@ m²"}, {U'³', "@ m³"}, {U'µ', "@ µm"}};

// Puts the signs a line must practise to their ordinary use in a line of words.
class Punctuator {
public:
    Punctuator(Rng& rng, const LanguageRules& rules, const Set& keys, Words elided,
               const Words& names)
        : rng_(rng), rules_(rules), keys_(keys), elided_(std::move(elided)), names_(names) {
        digits_ = true;
        for (char32_t d = U'0'; d <= U'9'; ++d) digits_ = digits_ && Has(keys_, d);
    }

    Text Line(const Words& words, const std::vector<char32_t>& marks,
              std::size_t limit = kMaxLine) {
        Words out = words;
        for (const char32_t mark : marks) {
            if (auto done = Apply(out, mark)) out = *done;
        }
        while (JoinedLength(out) > limit && out.size() > 1) {
            // Drop a plain word from the end so that the signs stay.
            bool dropped = false;
            for (std::size_t k = out.size(); k-- > 0;) {
                if (IsWord(out[k])) {
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(k));
                    dropped = true;
                    break;
                }
            }
            if (!dropped) out.pop_back();
        }
        return Join(out);
    }

private:
    std::optional<Text> Number() {
        if (digits_) return FromUtf8(std::to_string(2 + rng_.Below(98)));
        Words words;
        for (const Text& w : rules_.numberWords) {
            if (Fits(w, keys_)) words.push_back(w);
        }
        if (words.empty()) return std::nullopt;
        return words[rng_.Below(words.size())];
    }

    Text Spaced(char32_t mark) const {
        return Has(rules_.spaceBefore, mark) ? Text{U' ', mark} : Text(1, mark);
    }

    static Text Form(const char* pattern, const Text& number) {
        Text out;
        for (const char32_t c : FromUtf8(pattern)) {
            if (c == U'@') {
                out += number;
            } else {
                out.push_back(c);
            }
        }
        return out;
    }

    // The words with `mark` used once; nothing when it cannot be used here.
    std::optional<Words> Apply(const Words& words, char32_t mark) {
        const std::size_t n = words.size();
        std::vector<std::size_t> plain;
        for (std::size_t k = 0; k + 1 < n; ++k) {
            if (IsWord(words[k]) && IsWord(words[k + 1])) plain.push_back(k);
        }
        if (plain.empty()) return std::nullopt;
        std::size_t i = plain[rng_.Below(plain.size())];
        if (const auto closer = kClosers.find(mark);
            closer != kClosers.end() && Has(keys_, closer->second)) {
            // A closing sign is used with its opening one, at a place chosen afresh.
            mark = closer->second;
            i = plain[rng_.Below(plain.size())];
        }
        Words w = words;
        if (mark == U'\'' && !elided_.empty()) {
            w[i] = elided_[rng_.Front(elided_.size())];
            return w;
        }
        if (Has(kAfterWord, mark)) {
            w[i] += Spaced(mark);
            if ((mark == U'.' || mark == U'!' || mark == U'?') && i + 1 < n) {
                const char32_t capital = ToUpper(w[i + 1][0]);
                if (capital != 0 && Has(keys_, capital)) w[i + 1] = Capitalized(w[i + 1], capital);
            }
            return w;
        }
        if (const auto pair = kPairs.find(mark); pair != kPairs.end() && Has(keys_, pair->second)) {
            const std::size_t j = std::min(n - 1, i + rng_.Below(2));
            const Text inner = mark == U'«' ? U" " : U"";
            w[i] = Text(1, mark) + inner + w[i];
            w[j] = w[j] + inner + Text(1, pair->second);
            return w;
        }
        if (mark == U'\'' && rules_.apostropheElidesOnly) return std::nullopt;
        if (mark == U'*') {
            // A footnote's star: "Kuchen*".
            w[i] += U"*";
            return w;
        }
        if (Has(kTightJoin, mark)) {
            w[i] = w[i] + Text(1, mark) + w[i + 1];
            w.erase(w.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return w;
        }
        const auto before = kBeforeNumber.find(mark);
        const auto after = kAfterNumber.find(mark);
        if (before != kBeforeNumber.end() || after != kAfterNumber.end()) {
            const std::optional<Text> x = Number();
            if (!x && mark == U'#') {
                // Without a number the sign stands apart, not glued to a word ("#das").
                w.insert(w.begin() + static_cast<std::ptrdiff_t>(i) + 1, U"#");
                return w;
            }
            if (!x) return std::nullopt;
            Text form =
                before != kBeforeNumber.end() ? Form(before->second, *x) : Form(after->second, *x);
            if (rules_.signAfterNumber && (mark == U'%' || mark == U'$' || mark == U'£')) {
                form = *x + U" " + Text(1, mark);
            }
            // A unit of another script ("m²" on a Cyrillic keyboard): the sign alone.
            if (!Fits(form, keys_)) form = *x + Text(1, mark);
            w.insert(w.begin() + static_cast<std::ptrdiff_t>(i) + 1, form);
            return w;
        }
        if (mark == U'@') {
            Words names;
            for (const Text& name : names_) {
                Text low;
                bool ascii = true;
                for (const char32_t c : name) {
                    ascii = ascii && c < 0x80;
                    low.push_back(ToLower(c));
                }
                if (ascii && Fits(low, keys_)) names.push_back(low);
            }
            if (names.empty()) return std::nullopt;
            // Where the host's letters come later (Programmer Dvorak has @ on the top row, no
            // m yet), a handle: "@ulla".
            const Text& name = names[rng_.Below(names.size())];
            w[i] = Fits(rules_.mailHost, keys_) ? name + U"@" + rules_.mailHost : U"@" + name;
            return w;
        }
        if (Has(kSpacedJoin, mark) || kPairs.count(mark) > 0 || kClosers.count(mark) > 0) {
            w.insert(w.begin() + static_cast<std::ptrdiff_t>(i) + 1, Text(1, mark));
            return w;
        }
        return std::nullopt;
    }

    Rng& rng_;
    const LanguageRules& rules_;
    const Set& keys_;
    Words elided_;
    const Words& names_;
    bool digits_ = false;
};

using Counts = std::map<char32_t, int>;

Counts CountChars(const Words& lines) {
    Counts counts;
    for (const Text& line : lines) {
        for (const char32_t c : line) ++counts[c];
    }
    return counts;
}

int CountOf(const Counts& counts, char32_t c) {
    const auto found = counts.find(c);
    return found == counts.end() ? 0 : found->second;
}

bool DigitsIn(const Set& keys) {
    for (char32_t d = U'0'; d <= U'9'; ++d) {
        if (!Has(keys, d)) return false;
    }
    return true;
}

std::string Utf8Of(char32_t c) {
    return ToUtf8(Text(1, c));
}

class Lessons {
public:
    Lessons(const Board& board, const LanguageText& text, std::uint64_t seed)
        : board_(board), text_(text), rules_(RulesFor(text.language)), seed_(seed) {
        const Row& home = board.rows[2];
        homeLetter_ = home.size() > 3 ? home[3].ch[0] : home.empty() ? U'a' : home[0].ch[0];
    }

    std::pair<Words, Words> BuildPair(int lesson);

private:
    Words TakePhrases(int lesson, const std::vector<char32_t>& newKeys) {
        const Set keys = AllowedKeys(board_, lesson);
        Words phrases = text_.phrases;
        if (Stage(lesson) >= 5) {
            // The plain sentences of the earlier lessons come back with their capitals.
            for (Text& x : phrases) {
                if (!x.empty() && IsLower(x[0]) && x.back() == U'.' && ToUpper(x[0]) != 0) {
                    x = Capitalized(x, ToUpper(x[0]));
                }
            }
        }
        Words fitting;
        for (const Text& p : phrases) {
            if (used_.count(p) == 0 && Fits(p, keys)) fitting.push_back(p);
        }
        Words chosen;
        for (const Text& p : fitting) {
            const bool hasNew =
                std::any_of(p.begin(), p.end(), [&](char32_t c) { return Has(newKeys, c); });
            if (hasNew && chosen.size() < 48) chosen.push_back(p);
        }
        if (chosen.size() < 24) {
            const std::size_t want = 24 - chosen.size();
            Words more;
            for (const Text& p : fitting) {
                if (more.size() < want && !Has(chosen, p)) more.push_back(p);
            }
            chosen.insert(chosen.end(), more.begin(), more.end());
        }
        used_.insert(chosen.begin(), chosen.end());
        return chosen;
    }

    const Board& board_;
    const LanguageText& text_;
    LanguageRules rules_;
    std::uint64_t seed_;
    char32_t homeLetter_ = U'a';
    std::set<Text> used_;
};

std::pair<Words, Words> Lessons::BuildPair(int lesson) {
    Rng rng(seed_ + static_cast<std::uint64_t>(lesson));
    const int p = Stage(lesson);
    const Set keys = AllowedKeys(board_, lesson);
    std::vector<char32_t> newKeys = StageKeys(board_, p);
    if (p == 10 || (p == 9 && newKeys.empty())) {
        newKeys.clear();
        for (const char32_t c : keys) {
            if (IsSignCourse(c)) newKeys.push_back(c);
        }
    }
    // A dead key of the stage's row is practised through the small letters it composes.
    std::vector<char32_t> composedNew;
    if (p <= 8) {
        const std::size_t level = p <= 4 ? 0 : 1;
        for (const Key& k : board_.rows[static_cast<std::size_t>(
                 kRowOrder[static_cast<std::size_t>((p - 1) % 4)])]) {
            if (!k.dead[level]) continue;
            const auto found = board_.compose.find(k.ch[level]);
            if (found == board_.compose.end()) continue;
            for (const auto& [base, result] : found->second) {
                if (IsLower(base) && IsLower(result) && Has(keys, result) &&
                    !Has(newKeys, result) && !Has(composedNew, result)) {
                    composedNew.push_back(result);
                }
            }
        }
        newKeys.insert(newKeys.end(), composedNew.begin(), composedNew.end());
    }
    Words lower;
    Words withNew;
    for (const Text& w : text_.words) {
        if (!Fits(w, keys)) continue;
        lower.push_back(w);
        if (std::any_of(w.begin(), w.end(), [&](char32_t c) { return Has(newKeys, c); }))
            withNew.push_back(w);
    }
    Words names;
    for (const Text& n : text_.names) {
        if (Fits(n, keys)) names.push_back(n);
    }
    std::vector<char32_t> lettersNew;
    std::vector<char32_t> marksNew;
    for (const char32_t c : newKeys) {
        if (IsCourseLetter(c)) lettersNew.push_back(c);
        if (IsSignCourse(c)) marksNew.push_back(c);
    }
    std::vector<char32_t> olderMarks;
    std::vector<char32_t> allLetters;
    std::vector<char32_t> lowerLetters;
    for (const char32_t c : keys) {
        if (IsSignCourse(c) && !Has(newKeys, c)) olderMarks.push_back(c);
        if (IsCourseLetter(c)) allLetters.push_back(c);
        if (IsCourseLetter(c) && IsLower(c)) lowerLetters.push_back(c);
    }
    // Capitals that begin no word of the language (Russian Ы, Ь, Ъ) are only drilled.
    std::vector<char32_t> capitals;
    std::vector<char32_t> drilledOnly;
    for (const char32_t c : newKeys) {
        if (!IsUpper(c) || p < 5 || p > 7) continue;
        bool begins = false;
        for (const Text& w : text_.words) begins = begins || w[0] == c || w[0] == ToLower(c);
        for (const Text& n : text_.names) begins = begins || n[0] == c;
        (begins ? capitals : drilledOnly).push_back(c);
    }
    Words elided;
    for (const Text& w : lower) {
        if (Has(w, U'\'')) elided.push_back(w);
    }
    Punctuator punct(rng, rules_, keys, elided, text_.names);
    const Words phrases = TakePhrases(lesson, newKeys);
    Words seqPhrases;
    for (std::size_t i = 1; i < phrases.size() && seqPhrases.size() < 18; i += 2)
        seqPhrases.push_back(phrases[i]);
    Words measuredPhrases;
    for (const Text& x : phrases) {
        if (!Has(seqPhrases, x)) measuredPhrases.push_back(x);
    }
    std::size_t markState = 0;

    // A new sign once a line at most, and no more once the lesson has used it often: a row with
    // one sign ("$") would otherwise put it into every line, as "douze $" when no digit is
    // taught yet.
    auto nextMarks = [&](int count, const Counts& counts) {
        std::vector<char32_t> out;
        for (int i = 0; i < count && !marksNew.empty(); ++i) {
            const char32_t mark = marksNew[markState % marksNew.size()];
            ++markState;
            if (!Has(out, mark) && CountOf(counts, mark) < kEnoughOfASign) out.push_back(mark);
        }
        if (!olderMarks.empty() && rng.Below(3) == 0)
            out.push_back(olderMarks[rng.Below(olderMarks.size())]);
        return out;
    };

    auto owedOf = [&](const Counts& counts) {
        std::vector<char32_t> owed;
        for (const char32_t c : capitals) {
            if (CountOf(counts, c) < 3) owed.push_back(c);
        }
        return owed;
    };

    // One word in three with a capital where the language allows it anywhere, and the capitals
    // this lesson still owes first.
    auto capitalize = [&](Words words, const std::vector<char32_t>& owed) {
        for (std::size_t o = 0; o < std::min<std::size_t>(3, owed.size()); ++o) {
            const char32_t c = owed[o];
            const char32_t small = ToLower(c);
            bool done = false;
            // A word of the line takes the capital only where any word may begin with one:
            // "Helfen" and "Sondern" are wrong in German.
            for (Text& w : words) {
                if (rules_.capitalAnywhere && w[0] == small) {
                    w = Capitalized(w, c);
                    done = true;
                    break;
                }
            }
            if (done) continue;
            Words options;
            if (rules_.capitalAnywhere) {
                for (const Text& w : lower) {
                    if (w[0] == small) options.push_back(w);
                }
            }
            for (const Text& n : names) {
                if (n[0] == c) options.push_back(n);
            }
            for (const Text& w : lower) {
                if (w[0] == c) options.push_back(w);
            }
            if (!options.empty() && !words.empty()) {
                const Text w = options[rng.Below(options.size())];
                words[rng.Below(words.size())] = Capitalized(w, c);
            }
        }
        if (rules_.capitalAnywhere) {
            for (Text& w : words) {
                const char32_t capital = ToUpper(w[0]);
                if (capital != 0 && Has(keys, capital) && IsLetter(w[0]) && rng.Below(3) == 0) {
                    w = Capitalized(w, capital);
                }
            }
        }
        return words;
    };

    auto filler = [&](bool mustNew, const Counts& counts,
                      const std::optional<std::vector<char32_t>>& given = std::nullopt) {
        const std::size_t target = 44 + rng.Below(11);
        const std::size_t room = target - 8;
        Words base;
        if (lower.size() < 12) {
            base = GroupLine(rng, lettersNew.empty() ? allLetters : lettersNew, room);
        } else if (p == 4 && DigitsIn(keys) && (mustNew || rng.Below(2) == 0)) {
            base = NumberLine(rng, rules_, keys, room);
        } else if (mustNew && !withNew.empty() && !lettersNew.empty() && capitals.empty()) {
            base = WordLine(rng, withNew.size() > 30 ? lower : withNew, room, withNew);
        } else {
            base = WordLine(rng, lower, room);
        }
        if (!capitals.empty()) base = capitalize(base, owedOf(counts));
        std::vector<char32_t> marks;
        if (given) {
            marks = *given;
        } else {
            // A row of one or two signs would otherwise put them into every line.
            const bool sparse = marksNew.size() <= 2 && rng.Below(2) == 0;
            if (!sparse) marks = nextMarks(mustNew ? 2 : 1, counts);
        }
        return punct.Line(base, marks);
    };

    // Lines added, or put in place of the last fillers, until every key of the stage is
    // practised and every capital three times.
    auto complete = [&](Words& lines, std::size_t limit, bool measured) {
        for (int round = 0; round < 60; ++round) {
            const Counts counts = CountChars(lines);
            std::vector<char32_t> missing;
            for (const char32_t c : newKeys) {
                if (CountOf(counts, c) == 0 && !(measured && Has(drilledOnly, c)))
                    missing.push_back(c);
            }
            std::vector<char32_t> owed = owedOf(counts);
            for (const char32_t c : missing) {
                if (IsUpper(c) && !Has(owed, c)) owed.push_back(c);
            }
            if (missing.empty() && owed.empty()) return;
            std::vector<char32_t> marks;
            std::vector<char32_t> letters;
            for (const char32_t c : missing) {
                if (IsSignCourse(c) && marks.size() < 3) marks.push_back(c);
                if (IsCourseLetter(c) && IsLower(c)) letters.push_back(c);
            }
            Words must;
            if (!letters.empty()) {
                for (const Text& w : lower) {
                    if (Has(w, letters[0])) must.push_back(w);
                }
            }
            Text line;
            if (!owed.empty()) {
                line = punct.Line(capitalize(WordLine(rng, lower, 40), owed), marks);
            } else if (!must.empty()) {
                line = punct.Line(WordLine(rng, lower, 40, must), marks);
            } else if (!letters.empty() && Has(composedNew, letters[0])) {
                // A dead key's letter no word has: the dead key drilled with its letters.
                std::vector<char32_t> drilled;
                for (const char32_t c : letters) {
                    if (Has(composedNew, c) && drilled.size() < 3) drilled.push_back(c);
                }
                line = KeyDrills(drilled, homeLetter_).front();
            } else if (!letters.empty()) {
                // A letter no word of this lesson has: a drill of it among the others.
                std::vector<char32_t> pool;
                for (int k = 0; k < 3; ++k) pool.insert(pool.end(), letters.begin(), letters.end());
                pool.insert(pool.end(), lowerLetters.begin(), lowerLetters.end());
                line = Join(GroupLine(rng, pool, 40));
            } else if (lower.size() >= 12) {
                line = punct.Line(WordLine(rng, lower, 40), marks);
            } else {
                line = filler(true, counts, marks);
            }
            if (lines.size() >= limit) {
                lines[lines.size() - 1 - rng.Below(8)] = line;
            } else {
                lines.push_back(line);
            }
        }
        // What words and their signs could not carry is drilled on its own: a sign no line of
        // words has a use for, a letter no word has, a capital no word begins with.
        for (int round = 0; round < 2; ++round) {
            const Counts counts = CountChars(lines);
            std::vector<char32_t> missing;
            for (const char32_t c : newKeys) {
                const bool owed = Has(capitals, c) && CountOf(counts, c) < 3;
                if ((CountOf(counts, c) == 0 || owed) && !(measured && Has(drilledOnly, c)) &&
                    !Has(missing, c)) {
                    missing.push_back(c);
                }
            }
            if (missing.empty()) return;
            if (round == 1) {
                std::string names;
                for (const char32_t c : missing) names += " " + Utf8Of(c);
                throw CourseError("lesson " + std::to_string(lesson) + ": cannot practise" + names);
            }
            const Words drills = KeyDrills(missing, homeLetter_);
            lines.insert(lines.end(), drills.begin(), drills.end());
        }
    };

    Words seq;
    if (p <= 8) {
        seq = DrillLines(board_, kRowOrder[static_cast<std::size_t>((p - 1) % 4)], newKeys, keys,
                         homeLetter_);
        if (lesson == 1 && seq.size() >= 2) {
            // The home position first; the first line a first start shows is the drill of the
            // keys under the index fingers.
            Words reordered = {seq[seq.size() - 2]};
            reordered.insert(reordered.end(), seq.begin(), seq.end() - 2);
            reordered.push_back(seq.back());
            seq = reordered;
        }
    } else {
        seq = SymbolDrills(newKeys, homeLetter_);
    }
    Counts counts = CountChars(seq);
    for (int i = 0; i < (p < 5 || p > 7 ? 10 : 6); ++i) {
        seq.push_back(filler(true, counts));
        counts = CountChars(seq);
    }
    seq.insert(seq.end(), seqPhrases.begin(), seqPhrases.end());
    while (seq.size() < 32) seq.push_back(filler(false, CountChars(seq)));
    complete(seq, 50, false);

    Words measured(measuredPhrases.begin(),
                   measuredPhrases.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(
                                                 34, measuredPhrases.size())));
    while (measured.size() < 44)
        measured.push_back(filler(measured.size() % 2 == 0, CountChars(measured)));
    complete(measured, 60, true);
    rng.Shuffle(measured);
    // The line a learner meets first on choosing the lesson is a full one that uses many of the
    // keys, and not only at the start of a word.
    auto variety = [](const Text& x) {
        Set seen;
        for (std::size_t k = 1; k < x.size(); ++k) {
            if (x[k - 1] != U' ' && x[k] != U' ') seen.insert(x[k]);
        }
        return seen.size();
    };
    std::optional<std::size_t> full;
    std::size_t best = 0;
    for (std::size_t i = 0; i < measured.size(); ++i) {
        if (measured[i].size() < 40) continue;
        const std::size_t v = variety(measured[i]);
        if (!full || v > best) {
            full = i;
            best = v;
        }
    }
    if (full) {
        const Text line = measured[*full];
        measured.erase(measured.begin() + static_cast<std::ptrdiff_t>(*full));
        measured.insert(measured.begin(), line);
    }
    return {seq, measured};
}

void CheckLine(const std::string& name, std::size_t number, const Text& line, const Set& keys) {
    const std::string where = name + ", line " + std::to_string(number + 1);
    if (line.empty() || line.size() > kMaxLine) {
        throw CourseError(where + ": length " + std::to_string(line.size()));
    }
    if (line.front() == U' ' || line.back() == U' ' || line.find(U"  ") != Text::npos) {
        throw CourseError(where + ": stray space in \"" + ToUtf8(line) + "\"");
    }
    // Prose always has a word to type; a lesson's line of signs alone is a drill of several
    // groups, never a stray mark.
    if (OnlySigns(line) && (name == "test.txt" || SplitWords(line).size() < 2)) {
        throw CourseError(where + ": only signs in \"" + ToUtf8(line) + "\"");
    }
    for (const char32_t c : line) {
        if (!Has(keys, c)) {
            throw CourseError(where + ": " + Utf8Of(c) + " is not on the keys in \"" +
                              ToUtf8(line) + "\"");
        }
    }
}

}  // namespace

std::vector<char32_t> TypeableInLesson(const Keymap& keymap, int lesson) {
    const Set keys = AllowedKeys(MakeBoard(keymap), std::min(lesson, 20));
    return {keys.begin(), keys.end()};
}

std::uint64_t SeedOf(const KeyboardName& name) {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const char c : name.Id()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

CourseFiles GenerateCourse(const Keymap& keymap, const LanguageText& text, std::uint64_t seed) {
    const Board board = MakeBoard(keymap);
    CourseFiles files;
    Words& keysLines = files["Keys.txt"];
    for (const Row& row : board.rows) {
        for (const Key& k : row) {
            Words chars;
            for (std::size_t level = 0; level < 3; ++level) {
                if (k.ch[level] != 0) chars.emplace_back(1, k.ch[level]);
            }
            // Shift with AltGr as a fourth character, which readers of three pass over; only
            // behind all three, so that it never takes another's place.
            if (chars.size() == 3 && k.ch[3] != 0) chars.emplace_back(1, k.ch[3]);
            keysLines.push_back(Join(chars));
        }
        keysLines.emplace_back(U"=");
    }
    Lessons lessons(board, text, seed);
    for (int lesson = 1; lesson <= 20; lesson += 2) {
        auto [seq, measured] = lessons.BuildPair(lesson);
        files["lesson" + std::to_string(lesson) + ".txt"] = std::move(seq);
        files["lesson" + std::to_string(lesson + 1) + ".txt"] = std::move(measured);
    }
    Set plain;
    for (int p = 1; p <= 4; ++p) {
        for (const char32_t c : StageKeys(board, p)) plain.insert(c);
    }
    files["test.txt"] = ProseLines(text, AllowedKeys(board, 20), plain, seed + 100);

    const Set everything = AllowedKeys(board, 20);
    for (const auto& [name, lines] : files) {
        if (name == "Keys.txt") continue;
        const Set keys = name.rfind("lesson", 0) == 0
                             ? AllowedKeys(board, std::stoi(name.substr(6, name.size() - 10)))
                             : everything;
        for (std::size_t i = 0; i < lines.size(); ++i) CheckLine(name, i, lines[i], keys);
    }
    return files;
}

}  // namespace courseware
