#!/usr/bin/env python3
"""Builds the layout folders: Keys.txt, lesson1.txt to lesson20.txt and test.txt.

Everything comes from the key rows below and the word, phrase and prose files beside this
script, with a fixed seed, so a second run writes the same bytes. Nothing is read from the
system. Every line it writes is checked against the layout before anything is written.

    python3 tools/lessongen/lessongen.py [--check] [DATA_FOLDER [LAYOUT...]]

The default folder is data/ of the repository, and all layouts. With --check nothing is
written: the exit status is 1 when a file differs from what would be written.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MAX_LINE = 55

# Each key is "unshifted shifted". Row 0 is the number row, row 3 the bottom row.
LAYOUTS = {
    "0": {  # United States Dvorak
        "lang": "en",
        "rows": [
            "`~ 1! 2@ 3# 4$ 5% 6^ 7& 8* 9( 0) [{ ]}",
            "'\" ,< .> pP yY fF gG cC rR lL /? =+ \\|",
            "aA oO eE uU iI dD hH tT nN sS -_",
            ";: qQ jJ kK xX bB mM wW vV zZ",
        ],
    },
    "1": {  # United States standard
        "lang": "en",
        "rows": [
            "`~ 1! 2@ 3# 4$ 5% 6^ 7& 8* 9( 0) -_ =+",
            "qQ wW eE rR tT yY uU iI oO pP [{ ]} \\|",
            "aA sS dD fF gG hH jJ kK lL ;: '\"",
            "zZ xX cC vV bB nN mM ,< .> /?",
        ],
    },
    "2": {  # Russian
        "lang": "ru",
        "rows": [
            "ёЁ 1! 2\" 3№ 4; 5% 6: 7? 8* 9( 0) -_ =+",
            "йЙ цЦ уУ кК еЕ нН гГ шШ щЩ зЗ хХ ъЪ \\/",
            "фФ ыЫ вВ аА пП рР оО лЛ дД жЖ эЭ",
            "яЯ чЧ сС мМ иИ тТ ьЬ бБ юЮ .,",
        ],
    },
}

# The order in which the rows are taught: home, top, bottom, number row; first without Shift
# (lessons 1 to 8), then with it (lessons 9 to 20).
ROW_ORDER = [2, 1, 3, 0]

# Symbols of the last six lessons, by pairs of lessons; each pair adds its group.
SYMBOL_GROUPS = {
    "en": ["!?\"':;", "()[]{}<>/\\|_", "@#$%^&*+=~`"],
    "ru": ["!?\":;", "()/\\_", "№%*+="],
}


def key_rows(layout):
    return [[(k[0], k[1]) for k in row.split(" ")] for row in LAYOUTS[layout]["rows"]]


def stage(lesson):
    """Lessons come in pairs: 1 and 2 are stage 1, ... 19 and 20 are stage 10."""
    return (lesson + 1) // 2


def allowed_keys(rows, lesson):
    """The characters a lesson may use: the rows taught so far, shifted from stage 5 on."""
    keys = {" "}
    p = stage(lesson)
    for i, r in enumerate(ROW_ORDER):
        if p > i:
            keys |= {k[0] for k in rows[r]}
        if p > 4 + i:
            keys |= {k[1] for k in rows[r]}
    return keys


def practice_keys(layout, lesson):
    """What the generator really uses, a subset of allowed_keys: letters, digits and the
    sentence marks first; the other symbols wait for the last six lessons."""
    rows = key_rows(layout)
    allowed = allowed_keys(rows, lesson)
    p = stage(lesson)
    # No Russian word begins with these, so their capitals are not drilled.
    plain = {c for c in allowed if c.isalpha() or c.isdigit() or c in " ,.-"} - set("ЬЪЫ")
    if p <= 7:
        return plain
    groups = SYMBOL_GROUPS[LAYOUTS[layout]["lang"]]
    extra = set("".join(groups[: p - 7]))
    return plain | (extra & allowed)


class Rng:
    """splitmix64: the same numbers on every machine and every Python."""

    MASK = (1 << 64) - 1

    def __init__(self, seed):
        self.state = seed & self.MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & self.MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & self.MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & self.MASK
        return z ^ (z >> 31)

    def below(self, n):
        return self.next() % n

    def front(self, n):
        """An index below n that prefers the front: the word lists are common words first."""
        u = self.below(1 << 20) / float(1 << 20)
        return min(n - 1, int(n * u * u))

    def shuffle(self, items):
        for i in range(len(items) - 1, 0, -1):
            j = self.below(i + 1)
            items[i], items[j] = items[j], items[i]


def read_list(name):
    """Words or phrases, one entry a line (words may share a line); '#' starts a comment."""
    entries = []
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for raw in f:
            line = raw.split("#", 1)[0].strip() if not raw.startswith("#") else ""
            if line:
                entries.append(line)
    return entries


def read_words(lang):
    seen = set()
    words = []
    for line in read_list("words-%s.txt" % lang):
        for w in line.split():
            if w not in seen:
                seen.add(w)
                words.append(w)
    return words


def read_phrases(lang):
    phrases = []
    with open(os.path.join(HERE, "phrases-%s.txt" % lang), encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line and not line.startswith("#"):
                phrases.append(line)
    return phrases


def read_prose(lang):
    """Paragraphs separated by blank lines, wrapped to whole words of at most MAX_LINE."""
    with open(os.path.join(HERE, "prose-%s.txt" % lang), encoding="utf-8") as f:
        text = f.read()
    lines = []
    for paragraph in text.split("\n\n"):
        words = paragraph.split()
        line = ""
        for w in words:
            if line and len(line) + 1 + len(w) > MAX_LINE:
                lines.append(line)
                line = w
            else:
                line = w if not line else line + " " + w
        if line:
            lines.append(line)
    return lines


def fits(text, keys):
    return all(c in keys for c in text)


def word_line(rng, pool, target, must=None):
    """Words from the pool up to `target` characters, none twice; `must`, if given, supplies
    one of them."""
    words = [must[rng.front(len(must))]] if must else []
    length = len(words[0]) if words else 0
    tries = 0
    while tries < 200:
        tries += 1
        w = pool[rng.front(len(pool))]
        if w in words and len(pool) > 12:
            continue
        if words and w == words[-1]:
            continue
        if length + (1 if words else 0) + len(w) > target:
            if length >= target - 8:
                break
            continue
        words.append(w)
        length += len(w) + (1 if len(words) > 1 else 0)
    for _ in range(4):
        rng.shuffle(words)
        if all(a != b for a, b in zip(words, words[1:])):
            break
    return " ".join(words)


def capital_line(rng, pool, keys, newset, target):
    """A word line in which about one word in three starts with a capital, at least one of
    them a capital just taught: 'Dad glass Half ask salad'."""
    words = word_line(rng, pool, target).split(" ")
    for i, w in enumerate(words):
        if w[0].upper() in keys and rng.below(3) == 0:
            words[i] = w[0].upper() + w[1:]
    if not any(w[0] in newset for w in words):
        for i, w in enumerate(words):
            if w[0].upper() in newset:
                words[i] = w[0].upper() + w[1:]
                break
    return " ".join(words)


def finger_pairs(row_index, length):
    """Key positions of a row paired left hand with right hand, the index fingers first, then
    their stretch keys, middle, ring and little fingers; the keys past the little finger of
    the right hand come last, alone. The split between the hands is where a typist's hands
    meet: after the fifth key, or after the sixth on the number row."""
    left_index = 4 if row_index == 0 else 3
    right_index = left_index + 3
    pairs = [(left_index, right_index), (left_index + 1, left_index + 2)]
    for d in range(1, left_index + 1):
        pairs.append((left_index - d, right_index + d))
    singles = [(i,) for i in range(right_index + left_index + 1, length)]
    return [tuple(i for i in pair if i < length) for pair in pairs + singles]


def pair_drill(x, y):
    unit = [x * 3, y * 3, x + y, y + x, x + x + y, y + y + x, x + y + x, y + x + y]
    return " ".join(unit + unit[:4])


def drill_lines(rows, row_index, new_keys):
    """Short drills of the row's new keys, hand against hand, then the row's new keys of each
    hand together."""
    row = rows[row_index]
    shifted = any(c == key[1] and c != key[0] for key in row for c in new_keys)
    side = 1 if shifted else 0
    new = set(new_keys)
    lines = []
    loose = []
    for pair in finger_pairs(row_index, len(row)):
        keys = [row[i][side] for i in pair if row[i][side] in new]
        if len(keys) == 2:
            lines.append(keys)
        elif keys:
            loose += keys
    for i in range(0, len(loose), 2):
        lines.append(loose[i : i + 2])
    if lines and len(lines[-1]) == 1 and len(lines) > 1:
        lines[-1] = [lines[-1][0], lines[0][0]]
    out = []
    for keys in lines:
        if shifted:
            letter = row[0][0]
            chunk = " ".join(k + k.lower() * 2 if k.isalpha() else letter + k for k in keys)
            line = chunk
            while len(line) + 1 + len(chunk) <= 48:
                line += " " + chunk
            out.append(line)
        elif len(keys) == 2:
            out.append(pair_drill(*keys))
        else:
            out.append(" ".join([keys[0] * 3, keys[0] * 2, keys[0]] * 3))
    if not shifted:
        split = 6 if row_index == 0 else 5
        hands = ["".join(k[0] for k in part if k[0] in new) for part in (row[:split], row[split:])]
        hands = [h for h in hands if h]
        if hands:
            both = " ".join(hands)
            out.append(" ".join([both] * (50 // (len(both) + 1))))
            back = " ".join(h[::-1] for h in reversed(hands))
            out.append(" ".join([back] * (50 // (len(back) + 1))))
    return out


COUNTED = {
    "en": "days weeks years hours minutes cats dogs books pages apples eggs cups miles steps "
    "trees rooms boxes birds friends letters songs houses chairs coins stars keys boats".split(),
    # Genitive plural agrees with the numbers used for Russian below.
    "ru": "дней недель лет часов минут книг страниц яблок шагов домов детей окон птиц "
    "деревьев рублей песен писем друзей кошек лодок звёзд".split()
    + ["км", "кг", "м", "см", "л", "г"],
}


def number_line(rng, lang, keys, target):
    parts = []
    while True:
        if lang == "ru":
            n = [5, 6, 7, 8, 9, 10, 11, 12, 15, 20, 25, 30, 40, 50, 100][rng.below(15)]
        else:
            n = 2 + rng.below(98)
        nouns = [w for w in COUNTED[lang] if fits(w, keys)]
        piece = "%d %s" % (n, nouns[rng.below(len(nouns))])
        candidate = piece if not parts else " ".join(parts) + " " + piece
        if len(candidate) > target:
            break
        parts.append(piece)
    return " ".join(parts)


# Lines that put the symbols of the last six lessons to their ordinary use. In a pattern,
# {n} is a noun, {N} one with a capital, {j} an adjective, {p} a name, {x} a number, {xx}
# the same with two digits (cents), and {a} {op} {b} = {c} a worked sum. An English "a"
# before a slot becomes "an" where the word drawn for it starts with a vowel sound, and a
# noun after "a" (or "a" and one word) is one that can be counted.
SYMBOL_PATTERNS = {
    "en": [
        ['"The {n} is {j}," said {p}.', "Is the {n} {j}? Yes, very!", "Is it {j}? No!",
         "We need a {n}, a {n} and a {n}: that's all.", "The {n} is {j}; the {n} isn't.",
         "Where's the {n}? It's here!", "{p} said: \"What a {j} {n}!\""],
        ["the {n} (and the {n}) is {j}", "a {j} {n} [or two]", "{n}/{n}", "my_{n}.txt",
         "press <{n}>", "{n} | {n} | {n}", "the {n} {{{j}}}"],
        ["the {n} costs ${x}", "{x}% off the {n}", "{n} #{x}", "{a} {op} {b} = {c}",
         "{n} & {n}", "{q}@{n}.org", "a {n} for ${x}.{xx}", "~{x} km"],
    ],
    "ru": [
        ["Где {n}? Вот {n}!", "Нужны: {n}, {n} и {n}.", "{N} здесь; {n} там.",
         "{p} сказал: \"Вот {n}!\"", "{N}? Да!", "\"{N}!\" - крикнул {p}."],
        ["{n} (и {n})", "{n}/{n}", "фото_{n}_{x}", "{n} (или {n})", "папка {n}\\{n}"],
        ["{x} кг", "{x}%", "{n} №{x}", "{a} {op} {b} = {c}", "{x} км", "{x} руб."],
    ],
}

NOUNS = {
    "en": "house garden river boat book cake lamp door road field window table shop train "
    "letter tree hill bridge coat ball map song clock kettle bread apple chair picture "
    "school park".split(),
    "ru": "дом сад река лодка книга окно стол дверь дорога поле лес мост город хлеб море "
    "кошка собака парк школа письмо".split(),
}
# Nouns that take no "a": "a lovely bread" reads as a slip.
UNCOUNTABLE = {"en": {"bread"}, "ru": set()}
ADJECTIVES = "old new red big small warm cold quiet green long short lovely".split()
NAMES = {
    "en": "Anna Ben Kate Tom Lisa Sam Nell Max Eva Paul Rose Jack".split(),
    "ru": "Иван Олег Петя Саша Борис Миша".split(),
}


# Words spelt with a vowel first but said with a consonant first ("a unit"), and the other
# way round ("an hour").
CONSONANT_SOUND = ("one", "once", "uni", "use", "usu", "uti", "eu", "ewe")
VOWEL_SOUND = ("hour", "honest", "honour", "honor", "heir")
# The article "a" at the end of the text so far, as a word of its own.
ARTICLE_BEFORE = re.compile(r"(?:^|(?<=[^\w&]))[Aa] $")
# "a" or "an", perhaps with one word after it, at the end of the text so far.
COUNTED_BEFORE = re.compile(r"(?:^|(?<=\W))[Aa]n? (?:[A-Za-z]+ )?$")
# An article and the word after it, for the check of finished English lines.
ARTICLE_WORD = re.compile(r"(?<![\w&])([Aa]n?) ([A-Za-z][\w'-]*)")


def needs_an(word):
    """Whether the English word is said with a vowel first: 'an apple', 'a unit'."""
    w = word.lower()
    if w.startswith(VOWEL_SOUND):
        return True
    return w[:1] in "aeiou" and not w.startswith(CONSONANT_SOUND)


def article_slips(text):
    """The places in English text where "a" stands before a vowel sound or "an" before a
    consonant: 'a apple', 'an tree'."""
    return [m.group(0) for m in ARTICLE_WORD.finditer(text)
            if needs_an(m.group(2)) != (m.group(1).lower() == "an")]


def symbol_line(rng, lang, p, keys, target):
    """Pieces made from the patterns of stage p and those before it, up to `target`."""
    patterns = [x for group in SYMBOL_PATTERNS[lang][: p - 7] for x in group]
    latest = SYMBOL_PATTERNS[lang][p - 8]
    parts = []
    for _ in range(30):
        if rng.below(3):
            pattern = latest[rng.below(len(latest))]
        else:
            pattern = patterns[rng.below(len(patterns))]
        nouns = NOUNS[lang]
        a, b = 2 + rng.below(9), 2 + rng.below(9)
        op = "+*"[rng.below(2)]
        taken = []

        def noun():
            # Distinct within a piece: "the boat (and the boat)" reads as a slip.
            while True:
                n = nouns[rng.below(len(nouns))]
                if n not in taken:
                    taken.append(n)
                    return n

        def fill(text, name):
            """The text so far with the value of the slot `name` after it. After "a" the
            article becomes "an" before a vowel sound. Where the lesson has no "n" yet, or a
            noun after "a" cannot be counted, the next word of the list that fits is taken
            instead, so that no more numbers are drawn and the rest of the lesson stays as
            it was. None when no word fits."""
            article = lang == "en" and ARTICLE_BEFORE.search(text) is not None
            counted = name in ("n", "N") and COUNTED_BEFORE.search(text) is not None

            def unfit(word):
                if counted and word.lower() in UNCOUNTABLE[lang]:
                    return True
                return article and "n" not in keys and word[:1].isalpha() and needs_an(word)

            value = values[name]()
            if unfit(value):
                words = {"n": nouns, "N": nouns, "j": ADJECTIVES}.get(name)
                if words is None:
                    return None
                if name != "j":
                    taken.remove(value.lower())
                i = words.index(value.lower())
                others = [words[(i + k) % len(words)] for k in range(1, len(words))]
                others = [w for w in others if fits(w, keys) and not unfit(w)
                          and (name == "j" or w not in taken)]
                if not others:
                    return None
                value = others[0]
                if name != "j":
                    taken.append(value)
                    value = value.capitalize() if name == "N" else value
            if article and value[:1].isalpha() and needs_an(value):
                text = text[:-1] + "n "
            return text + value

        values = {
            "n": noun, "N": lambda: noun().capitalize(),
            "j": lambda: ADJECTIVES[rng.below(len(ADJECTIVES))],
            "p": lambda: NAMES[lang][rng.below(len(NAMES[lang]))],
            "q": lambda: NAMES[lang][rng.below(len(NAMES[lang]))].lower(),
            "x": lambda: str(5 + rng.below(95)),
            "xx": lambda: "%02d" % (5 + rng.below(95)),
            "a": lambda: str(a), "b": lambda: str(b), "op": lambda: op,
            "c": lambda: str(a + b if op == "+" else a * b),
        }
        piece, end = "", 0
        for m in re.finditer(r"\{(\w+)\}", pattern):
            piece = fill(piece + pattern[end : m.start()], m.group(1))
            if piece is None:
                break
            end = m.end()
        if piece is None:
            continue
        piece = (piece + pattern[end:]).replace("{{", "{").replace("}}", "}")
        if lang == "en" and article_slips(piece):
            raise SystemExit("pattern %r gives %r" % (pattern, piece))
        if not fits(piece, keys):
            continue
        candidate = join_pieces(parts + [piece])
        if len(candidate) > target:
            if parts and len(join_pieces(parts)) >= target - 15:
                break
            continue
        parts.append(piece)
    return join_pieces(parts)


def join_pieces(parts):
    """After a sentence comes a space and a capital; a sentence after anything else closes it
    with a full stop; other pieces are separated by commas."""
    out = ""
    for part in parts:
        if out:
            if out[-1] in ".!?\"":
                out += " "
                part = part[0].upper() + part[1:]
            elif part[0].isupper() or part[0] == '"':
                out += ". "
            else:
                out += ", "
        out += part
    return out


class Lessons:
    def __init__(self, layout):
        self.layout = layout
        self.lang = LAYOUTS[layout]["lang"]
        self.words = read_words(self.lang)
        self.phrases = read_phrases(self.lang)
        for phrase in self.phrases if self.lang == "en" else []:
            if article_slips(phrase):
                raise SystemExit("phrases-en.txt: %r: %s" % (phrase, article_slips(phrase)))
        self.used = set()

    def new_keys(self, lesson):
        now = practice_keys(self.layout, lesson)
        before = practice_keys(self.layout, lesson - 2) if lesson > 2 else set()
        rows = key_rows(self.layout)
        order = [c for r in ROW_ORDER for k in rows[r] for c in k]
        return [c for c in order if c in now and c not in before] + sorted(
            c for c in now - before if c not in order and c != " "
        )

    def take_phrases(self, lesson, new):
        keys = practice_keys(self.layout, lesson)
        newset = set(new)
        phrases = list(self.phrases)
        if 5 <= stage(lesson) <= 7:
            # The plain sentences of the earlier lessons come back with their capitals.
            phrases = [p[0].upper() + p[1:] for p in phrases if p[0].islower() and p[-1] == "."]
            phrases = [p for p in phrases if p[0] in newset] + self.phrases
        fitting = [p for p in phrases if p not in self.used and fits(p, keys)]
        first = [p for p in fitting if set(p) & newset]
        chosen = first[:48]
        if len(chosen) < 24:
            chosen += [p for p in fitting if p not in chosen][: 24 - len(chosen)]
        self.used.update(chosen)
        return chosen

    def pools(self, lesson, new):
        keys = practice_keys(self.layout, lesson)
        lower = [w for w in self.words if fits(w, keys)]
        newset = set(new)
        with_new = [w for w in lower if set(w) & newset]
        return keys, lower, with_new

    def build_pair(self, lesson):
        """The sequential lesson `lesson` (odd) and the measured one after it."""
        rng = Rng(1000 * int(self.layout) + lesson)
        new = self.new_keys(lesson)
        keys, lower, with_new = self.pools(lesson, new)
        p = stage(lesson)
        phrases = self.take_phrases(lesson, new)
        seq_phrases = phrases[1::2][:18]
        measured_phrases = [x for x in phrases if x not in seq_phrases]

        def filler(must_new):
            target = 44 + rng.below(11)
            if p >= 8:
                return symbol_line(rng, self.lang, p, keys, target)
            if p == 4 and (must_new or rng.below(2) == 0):
                return number_line(rng, self.lang, keys, target)
            if 5 <= p <= 7:
                return capital_line(rng, lower, keys, set(new), target)
            if must_new and with_new:
                return word_line(rng, lower if len(with_new) > 30 else with_new, target, with_new)
            return word_line(rng, lower, target)

        seq = drill_lines(key_rows(self.layout), ROW_ORDER[(p - 1) % 4], new) if p < 8 else []
        if p >= 8:
            seq += symbol_drills(new, "a" if self.lang == "en" else "а")
        for _ in range(10 if p < 5 or p > 7 else 4):
            seq.append(filler(True))
        seq += seq_phrases
        while len(seq) < 32:
            seq.append(filler(False))

        measured = list(measured_phrases[:34])
        while len(measured) < 44:
            measured.append(filler(len(measured) % 2 == 0))
        rng.shuffle(measured)
        return seq, measured


def symbol_drills(new, letter):
    keys = [k for k in new if not k.isalnum()]
    lines = []
    for i in range(0, len(keys), 3):
        group = keys[i : i + 3]
        line = " ".join(k + k for k in group) + " " + " ".join(letter + k for k in group)
        lines.append(line)
    return lines


def check_line(layout, name, number, line, keys):
    where = "layout %s, %s, line %d" % (layout, name, number + 1)
    if not line or len(line) > MAX_LINE:
        raise SystemExit("%s: length %d" % (where, len(line)))
    if line != line.strip() or "  " in line:
        raise SystemExit("%s: stray space in %r" % (where, line))
    for c in line:
        if c not in keys:
            raise SystemExit("%s: %r is not on the keys in %r" % (where, c, line))


def encode(lines):
    return b"\xff\xfe" + "".join(l + "\r\n" for l in lines).encode("utf-16-le")


def build_layout(layout):
    rows = key_rows(layout)
    files = {}
    keys_lines = []
    for row in rows:
        keys_lines += [k[0] + " " + k[1] for k in row]
        keys_lines.append("=")
    files["Keys.txt"] = keys_lines

    lessons = Lessons(layout)
    for lesson in range(1, 21, 2):
        seq, measured = lessons.build_pair(lesson)
        files["lesson%d.txt" % lesson] = seq
        files["lesson%d.txt" % (lesson + 1)] = measured
    files["test.txt"] = read_prose(lessons.lang)

    everything = {c for row in rows for k in row for c in k} | {" "}
    for name, lines in files.items():
        if name == "Keys.txt":
            continue
        keys = everything
        if name.startswith("lesson"):
            keys = allowed_keys(rows, int(name[6:-4]))
        for i, line in enumerate(lines):
            check_line(layout, name, i, line, keys)
    return files


def main():
    args = sys.argv[1:]
    check = bool(args) and args[0] == "--check"
    if check:
        args = args[1:]
    out = args[0] if args else os.path.join(HERE, "..", "..", "data")
    stale = []
    for layout in args[1:] or sorted(LAYOUTS):
        files = build_layout(layout)
        folder = os.path.join(out, layout)
        if not check:
            os.makedirs(folder, exist_ok=True)
        for name, lines in sorted(files.items()):
            path = os.path.join(folder, name)
            if check:
                try:
                    with open(path, "rb") as f:
                        same = f.read() == encode(lines)
                except OSError:
                    same = False
                if not same:
                    stale.append("%s/%s" % (layout, name))
            else:
                with open(path, "wb") as f:
                    f.write(encode(lines))
    if stale:
        print("not what lessongen.py builds: " + " ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
