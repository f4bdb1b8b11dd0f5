#!/usr/bin/env python3
"""Builds the layout folders: Keys.txt, lesson1.txt to lesson20.txt and test.txt.

Everything comes from the key rows below and the word, phrase and prose files beside this
script, with a fixed seed, so a second run writes the same bytes. Nothing is read from the
system. Every line it writes is checked against the layout before anything is written.

    python3 tools/lessongen/lessongen.py [--check] [DATA_FOLDER [LAYOUT...]]

The default folder is data/ of the repository, and all layouts. With --check nothing is
written: the exit status is 1 when a file differs from what would be written.

How the course is laid out, for every layout:
- Lessons come in pairs, a sequential one and the measured one after it, and each pair is a
  stage. Stages 1 to 4 teach the rows without Shift (home, top, bottom, number row), stages 5
  to 8 the same rows with Shift, stage 9 the AltGr characters (where the layout has any) and
  stage 10 goes over every sign once more.
- A row's stage practises every key of that row, punctuation included, in both lessons of the
  pair; a lesson never uses a key before its stage. A dead key is not typed on its own: the
  letters it composes become typeable once the dead key and the letter have been taught.
- The first lesson opens with the home position, and its second line (the first one a first
  start shows) drills the keys under the index fingers.
- Every capital of a Shift stage's row appears at least three times in each of its lessons.
- test.txt is the prose, wrapped so that each speed test of the catalogue starts on a line
  that is one whole sentence.
"""

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
MAX_LINE = 55

# Each key is "unshifted shifted" or "unshifted shifted altgr". Row 0 is the number row, row 3
# the bottom row. `dead` holds the keys that only compose: they are never typed on their own.
# `iso` layouts have the extra key left of the bottom row's first letter.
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
    "3": {  # German
        "lang": "de",
        "rows": [
            "^° 1! 2\"² 3§³ 4$ 5% 6& 7/{ 8([ 9)] 0=} ß?\\ ´`",
            "qQ@ wW eE€ rR tT zZ uU iI oO pP üÜ +*~",
            "aA sS dD fF gG hH jJ kK lL öÖ äÄ #'",
            "<>| yY xX cC vV„ bB“ nN mMµ ,; .: -_",
        ],
        "dead": "^´`",
        "iso": True,
    },
    "4": {  # French
        "lang": "fr",
        "rows": [
            "²~ &1 é2 \"3# '4{ (5[ -6| è7 _8\\ ç9 à0@ )°] =+}",
            "aA zZ« eE€ rR tT yY uU iI oO pP ^¨ $£",
            "qQ sS dD fF gG hH jJ kK lL mM ù% *µ",
            "<> wW xX» cC vV bB nN ,? ;. :/ !§",
        ],
        "dead": "^¨",
        "iso": True,
    },
}

# What a dead key makes of the letter typed after it.
COMPOSE = {
    "^": dict(zip("aeiouAEIOU", "âêîôûÂÊÎÔÛ")),
    "¨": dict(zip("aeiouyAEIOU", "äëïöüÿÄËÏÖÜ")),
    "´": dict(zip("aeiouyAEIOUY", "áéíóúýÁÉÍÓÚÝ")),
    "`": dict(zip("aeiouAEIOU", "àèìòùÀÈÌÒÙ")),
}

# The order in which the rows are taught: home, top, bottom, number row; first without Shift
# (lessons 1 to 8), then with it (lessons 9 to 16).
ROW_ORDER = [2, 1, 3, 0]

# The speed tests' first lines in test.txt, as the catalogue has them.
TEST_STARTS = [0, 20, 30, 40, 50, 60, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180,
               190, 200, 210]


def key_rows(layout):
    """Rows of (unshifted, shifted, altgr or None)."""
    return [[(k[0], k[1], k[2] if len(k) > 2 else None) for k in row.split(" ")]
            for row in LAYOUTS[layout]["rows"]]


def stage(lesson):
    """Lessons come in pairs: 1 and 2 are stage 1, ... 19 and 20 are stage 10."""
    return (lesson + 1) // 2


def stage_keys(layout, p):
    """The keys a stage teaches, in row order: what its two lessons must practise."""
    rows = key_rows(layout)
    dead = set(LAYOUTS[layout].get("dead", ""))
    if p <= 8:
        level = 0 if p <= 4 else 1
        row = rows[ROW_ORDER[(p - 1) % 4]]
        keys = [k[level] for k in row]
        return [c for c in keys if c not in dead]
    if p == 9:
        return [k[2] for row in rows for k in row if k[2]]
    return []


def allowed_keys(layout, lesson):
    """The characters a lesson may use: the keys of its stage and of the stages before it,
    and the letters the dead keys taught so far compose with the letters taught so far."""
    keys = {" "}
    for p in range(1, stage(lesson) + 1):
        keys |= set(stage_keys(layout, p))
    rows = key_rows(layout)
    dead = LAYOUTS[layout].get("dead", "")
    for row in rows:
        for k in row:
            for level in (0, 1):
                d = k[level]
                if d in dead and d in COMPOSE and taught_dead(layout, lesson, k, level):
                    keys |= {c for base, c in COMPOSE[d].items() if base in keys}
    return keys


def taught_dead(layout, lesson, key, level):
    rows = key_rows(layout)
    for i, row in enumerate(rows):
        if key in row:
            first = ROW_ORDER.index(i) + 1 + 4 * level
            return stage(lesson) >= first
    return False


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


CLOSING = "\"'»“”)"
OPENING = "\"'«„“("


def sentence_starts(words, para_start):
    """Indexes of the words that begin a sentence. French sets its quotation marks and its
    ? ! ; : apart as words of their own: '« Tu viens ? » demanda-t-il.'"""
    starts = []
    for i, w in enumerate(words):
        head = w.lstrip(OPENING)
        if not head and i + 1 < len(words):
            head = words[i + 1]
        if not head or not head[0].isupper():
            continue
        k = i - 1
        while k >= 0 and words[k].strip(CLOSING) == "":
            k -= 1
        before = words[k] if k >= 0 else ""
        closed = k < i - 1 or before[-1:] in CLOSING
        # After a quoted question or cry a name may still belong to the sentence:
        # '"Why?" Nell asked.'
        mark = before.rstrip(CLOSING)[-1:]
        ended = mark == "." or (mark in "!?" and not closed)
        if i == 0 or para_start[i] or ended:
            starts.append(i)
    return starts


def wrap(words, breaks, width):
    """Greedy lines of at most `width` from words; a paragraph starts a line (breaks[i]).
    A word of signs only (French "»", "».") is never a line's end or start on its own: an
    opening one ("«") goes with the word after it, any other with the word before it."""
    units, unit_breaks = [], []
    glue_next = False
    for w, brk in zip(words, breaks):
        if units and not brk and (glue_next or only_signs(w) and not w[0] in OPENING):
            units[-1] += " " + w
        else:
            units.append(w)
            unit_breaks.append(brk)
        glue_next = only_signs(w) and w[0] in OPENING
    lines = []
    line = ""
    for w, brk in zip(units, unit_breaks):
        if line and (brk or len(line) + 1 + len(w) > width):
            lines.append(line)
            line = w
        else:
            line = w if not line else line + " " + w
    if line:
        lines.append(line)
    return lines


def read_prose(lang):
    """Paragraphs separated by blank lines, wrapped to whole words of at most MAX_LINE, so
    that the line at every test start is one sentence of its own (20 to 55 characters) and
    the line before it ends a sentence."""
    with open(os.path.join(HERE, "prose-%s.txt" % lang), encoding="utf-8") as f:
        text = f.read()
    words, breaks = [], []
    for paragraph in text.split("\n\n"):
        for i, w in enumerate(paragraph.split()):
            words.append(w)
            breaks.append(i == 0)
    starts = sentence_starts(words, breaks)
    ends = {s: (starts[k + 1] if k + 1 < len(starts) else len(words)) for k, s in
            enumerate(starts)}
    lines, pos = [], 0
    for target in TEST_STARTS:
        need = target - len(lines)
        done = False
        for s in starts:
            if s < pos:
                continue
            sentence = " ".join(words[s: ends[s]])
            between = wrap(words[pos:s], breaks[pos:s], MAX_LINE)
            if len(between) > need:
                break
            if (not 20 <= len(sentence) <= MAX_LINE or sentence.count('"') % 2
                    or sentence.count("«") != sentence.count("»")
                    or sentence.count("„") != sentence.count("“")):
                continue
            for width in range(MAX_LINE, 33, -1):
                between = wrap(words[pos:s], breaks[pos:s], width)
                if len(between) == need:
                    lines += between + [sentence]
                    pos = ends[s]
                    done = True
                    break
            if done:
                break
        if not done:
            raise SystemExit("prose-%s.txt: no sentence of 20 to %d characters can open line %d"
                             % (lang, MAX_LINE, target))
        if pos < len(words) and breaks[pos] is False:
            breaks[pos] = True
    return lines + wrap(words[pos:], breaks[pos:], MAX_LINE)


# Signs that Python counts as letters or digits.
LETTER_LIKE_SIGNS = "µ²³"


def is_letter(c):
    return c.isalpha() and c not in LETTER_LIKE_SIGNS


def is_sign(c):
    return c != " " and not is_letter(c) and c not in "0123456789"


def only_signs(text):
    """True for a text with no letter and no digit: such a line is nothing to type."""
    return not any(c.isalnum() for c in text)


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
    return words


def group_line(rng, letters, target):
    """Groups of two to five letters, for a row without enough words: 'fjd kls'."""
    groups = []
    while len(" ".join(groups)) < target - 6:
        n = 2 + rng.below(4)
        groups.append("".join(letters[rng.below(len(letters))] for _ in range(n)))
    return groups


def finger_pairs(row_index, length, iso):
    """Key positions of a row paired left hand with right hand, the index fingers first, then
    their stretch keys, middle, ring and little fingers; the keys past the little finger of
    the right hand come last, alone, and so does the extra key of an ISO bottom row. The split
    between the hands is where a typist's hands meet: after the fifth key, or after the sixth
    on the number row."""
    shift = 1 if iso and row_index == 3 else 0
    left_index = (4 if row_index == 0 else 3) + shift
    right_index = left_index + 3
    pairs = [(left_index, right_index), (left_index + 1, left_index + 2)]
    for d in range(1, left_index + 1 - shift):
        pairs.append((left_index - d, right_index + d))
    singles = [(i,) for i in list(range(shift)) +
               list(range(right_index + left_index + 1 - shift, length))]
    return [tuple(i for i in pair if i < length) for pair in pairs + singles]


def pair_drill(x, y):
    unit = [x * 3, y * 3, x + y, y + x, x + x + y, y + y + x, x + y + x, y + x + y]
    return " ".join(unit + unit[:4])


def drill_lines(layout, row_index, new_keys, home_letter):
    """Short drills of the row's new keys, hand against hand, then the row's new keys of each
    hand together."""
    rows = key_rows(layout)
    row = rows[row_index]
    iso = LAYOUTS[layout].get("iso", False)
    shifted = any(c == key[1] for key in row for c in new_keys)
    side = 1 if shifted else 0
    new = set(new_keys)
    lines = []
    loose = []
    for pair in finger_pairs(row_index, len(row), iso):
        keys = [row[i][side] for i in pair if row[i][side] in new]
        if len(keys) == 2:
            lines.append(keys)
        elif keys:
            loose += keys
    for i in range(0, len(loose), 2):
        lines.append(loose[i: i + 2])
    if lines and len(lines[-1]) == 1 and len(lines) > 1:
        lines[-1] = [lines[-1][0], lines[0][0]]
    out = []
    for keys in lines:
        if shifted:
            def chunk_of(k):
                if k.isalpha():
                    return k + k.lower() * 2
                if k.isdigit():
                    return k * 3
                return home_letter + k
            chunk = " ".join(chunk_of(k) for k in keys)
            line = chunk
            while len(line) + 1 + len(chunk) <= 48:
                line += " " + chunk
            out.append(line)
        elif len(keys) == 2:
            out.append(pair_drill(*keys))
        else:
            out.append(" ".join([keys[0] * 3, keys[0] * 2, keys[0]] * 3))
    hands = []
    if not shifted:
        split = (6 if row_index == 0 else 5) + (1 if iso and row_index == 3 else 0)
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
    # Units: German nouns need a capital, which the number row's first lessons do not have.
    "de": "km kg cm mm min g l m h".split(),
    "fr": "jours semaines ans heures minutes livres pages pommes œufs tasses arbres pas "
    "chaises maisons lettres amis km kg cm".split(),
}

# Spelled numbers, for signs that want a number in a lesson that has no digits yet.
NUMBER_WORDS = {
    "en": "two three four five six ten twelve twenty fifty".split(),
    "ru": "два три пять десять двадцать сто".split(),
    "de": "zwei drei vier fünf sechs zehn zwanzig hundert".split(),
    "fr": "deux trois quatre cinq six dix douze vingt trente cent".split(),
}


def number_line(rng, lang, keys, target):
    parts = []
    nouns = [w for w in COUNTED[lang] if fits(w, keys)]
    while True:
        if lang == "ru":
            n = [5, 6, 7, 8, 9, 10, 11, 12, 15, 20, 25, 30, 40, 50, 100][rng.below(15)]
        else:
            n = 2 + rng.below(98)
        piece = "%d %s" % (n, nouns[rng.below(len(nouns))])
        candidate = piece if not parts else " ".join(parts) + " " + piece
        if len(candidate) > target:
            break
        parts.append(piece)
    return " ".join(parts).split()


# How a sign is put to use in a line of words, by kind.
AFTER_WORD = set(",;:.!?…")
PAIRS = {"(": ")", "[": "]", "{": "}", "<": ">", '"': '"', "`": "`", "'": "'", "„": "“",
         "«": "»"}
CLOSERS = {v: k for k, v in PAIRS.items() if k != v}
TIGHT_JOIN = set("/\\_")
SPACED_JOIN = set("|=+*&<>^-")
BEFORE_NUMBER = {"$": "$%s", "£": "£%s", "#": "#%s", "№": "№%s", "§": "§ %s", "~": "~%s"}
AFTER_NUMBER = {"%": "%s%%", "°": "%s°", "€": "%s €", "²": "%s m²", "³": "%s m³",
                "µ": "%s µm"}
# The host of the addresses in the lessons.
MAIL_HOST = {"en": "mail.org", "ru": "mail.ru", "de": "post.de", "fr": "poste.fr"}
# French sets these off with a space before them.
SPACE_BEFORE = {"fr": set(";:!?»")}


class Punctuator:
    """Puts the signs a line must practise to their ordinary use in a line of words."""

    def __init__(self, rng, lang, keys, elided=(), names=()):
        self.rng, self.lang, self.keys = rng, lang, keys
        self.names = list(names)
        self.digits = all(str(d) in keys for d in range(10))
        # Words that carry an apostrophe of their own: "it's", "dad's", "geht's".
        self.elided = list(elided)

    def number(self):
        if self.digits:
            return str(2 + self.rng.below(98))
        words = [w for w in NUMBER_WORDS[self.lang] if fits(w, self.keys)]
        return words[self.rng.below(len(words))] if words else None

    def spaced(self, mark):
        return " " + mark if mark in SPACE_BEFORE.get(self.lang, ()) else mark

    def apply(self, words, mark):
        """The words with `mark` used once; None when it cannot be used here."""
        rng = self.rng
        n = len(words)
        plain = [k for k in range(n - 1) if words[k].isalpha() and words[k + 1].isalpha()]
        if not plain:
            return None
        i = plain[rng.below(len(plain))]
        w = list(words)
        if mark == "'" and self.elided:
            w[i] = self.elided[rng.front(len(self.elided))]
            return w
        if mark in AFTER_WORD:
            w[i] = w[i] + self.spaced(mark)
            if mark in ".!?" and i + 1 < n and w[i + 1][0].upper() in self.keys:
                w[i + 1] = w[i + 1][0].upper() + w[i + 1][1:]
            return w
        if mark in PAIRS and PAIRS[mark] in self.keys:
            close = PAIRS[mark]
            j = min(n - 1, i + rng.below(2))
            inner = " " if mark == "«" else ""
            w[i] = mark + inner + w[i]
            w[j] = w[j] + (" " if mark == "«" else "") + close
            return w
        if mark in CLOSERS and CLOSERS[mark] in self.keys:
            return self.apply(words, CLOSERS[mark])
        if mark == "'" and self.lang == "fr":
            return None
        if mark == "*":
            # A footnote's star: "Kuchen*".
            w[i] = w[i] + "*"
            return w
        if mark in TIGHT_JOIN:
            w[i: i + 2] = [w[i] + mark + w[i + 1]]
            return w
        if mark in BEFORE_NUMBER or mark in AFTER_NUMBER:
            x = self.number()
            if x is None and mark == "#":
                w[i] = "#" + w[i]
                return w
            if x is None:
                return None
            form = BEFORE_NUMBER.get(mark) or AFTER_NUMBER[mark]
            if self.lang in ("de", "fr") and mark in "%$£":
                # Both write the sign after the number, with a space.
                form = "%s " + mark.replace("%", "%%")
            w.insert(i + 1, form % x)
            return w
        if mark == "@":
            names = [x.lower() for x in self.names if x.isascii() and fits(x.lower(), self.keys)]
            if not names:
                return None
            w[i] = "%s@%s" % (names[rng.below(len(names))], MAIL_HOST[self.lang])
            return w
        if mark in SPACED_JOIN or mark in PAIRS or mark in CLOSERS:
            w.insert(i + 1, mark)
            return w
        return None

    def line(self, words, marks, limit=MAX_LINE):
        out = list(words)
        for mark in marks:
            done = self.apply(out, mark)
            if done is not None:
                out = done
        while len(" ".join(out)) > limit and len(out) > 1:
            # Drop a plain word from the end so that the signs stay.
            for k in range(len(out) - 1, -1, -1):
                if out[k].isalpha():
                    del out[k]
                    break
            else:
                out.pop()
        return " ".join(out)


def used_marks(text, marks):
    return [m for m in marks if m in text]


class Lessons:
    def __init__(self, layout):
        self.layout = layout
        self.lang = LAYOUTS[layout]["lang"]
        self.words = read_words(self.lang)
        self.phrases = read_phrases(self.lang)
        self.names = read_list("names-%s.txt" % self.lang)[0].split() if os.path.exists(
            os.path.join(HERE, "names-%s.txt" % self.lang)) else []
        self.used = set()
        rows = key_rows(layout)
        self.home_letter = rows[2][3][0]

    def take_phrases(self, lesson, new):
        keys = allowed_keys(self.layout, lesson)
        newset = set(new)
        phrases = list(self.phrases)
        if stage(lesson) >= 5:
            # The plain sentences of the earlier lessons come back with their capitals.
            phrases = [x[0].upper() + x[1:] if x[0].islower() and x[-1] == "." else x
                       for x in phrases]
        fitting = [p for p in phrases if p not in self.used and fits(p, keys)]
        first = [p for p in fitting if set(p) & newset]
        chosen = first[:48]
        if len(chosen) < 24:
            chosen += [p for p in fitting if p not in chosen][: 24 - len(chosen)]
        self.used.update(chosen)
        return chosen

    def build_pair(self, lesson):
        """The sequential lesson `lesson` (odd) and the measured one after it."""
        rng = Rng(1000 * int(self.layout) + lesson)
        p = stage(lesson)
        keys = allowed_keys(self.layout, lesson)
        new = stage_keys(self.layout, p)
        if p == 10 or (p == 9 and not new):
            new = sorted(c for c in keys if is_sign(c))
        lower = [w for w in self.words if fits(w, keys)]
        with_new = [w for w in lower if set(w) & set(new)]
        names = [n for n in self.names if fits(n, keys)]
        letters_new = [c for c in new if is_letter(c)]
        marks_new = [c for c in new if is_sign(c)]
        older_marks = sorted(c for c in keys if is_sign(c) and c not in new)
        # Capitals that begin no word of the language (Russian Ы, Ь, Ъ) are only drilled.
        capitals = [c for c in new if c.isupper() and 5 <= p <= 7 and (
            any(w[0] in (c, c.lower()) for w in self.words) or
            any(n[0] == c for n in self.names))]
        punct = Punctuator(rng, self.lang, keys, [w for w in lower if "'" in w], self.names)
        phrases = self.take_phrases(lesson, new)
        seq_phrases = phrases[1::2][:18]
        measured_phrases = [x for x in phrases if x not in seq_phrases]
        state = {"mark": 0}

        def next_marks(count):
            out = []
            for _ in range(count):
                if not marks_new:
                    break
                out.append(marks_new[state["mark"] % len(marks_new)])
                state["mark"] += 1
            if older_marks and rng.below(3) == 0:
                out.append(older_marks[rng.below(len(older_marks))])
            return out

        def capitalize(words, counts, owed=None):
            """One word in three with a capital where the language allows it anywhere, and
            the capitals this lesson still owes first."""
            words = list(words)
            if owed is None:
                owed = [c for c in capitals if counts.get(c, 0) < 3]
            for c in owed[:3]:
                starting = [i for i, w in enumerate(words) if w[0] == c.lower()]
                if starting:
                    i = starting[0]
                    words[i] = c + words[i][1:]
                    continue
                options = [w for w in lower if w[0] == c.lower() and self.lang in ("en", "ru")]
                options += [n for n in names if n[0] == c]
                options += [w for w in lower if w[0] == c]
                if options:
                    w = options[rng.below(len(options))]
                    words[rng.below(len(words))] = c + w[1:]
            if self.lang in ("en", "ru"):
                for i, w in enumerate(words):
                    if w[0].upper() in keys and w[0].isalpha() and rng.below(3) == 0:
                        words[i] = w[0].upper() + w[1:]
            return words

        def filler(must_new, counts, marks=None):
            target = 44 + rng.below(11)
            room = target - 8
            if len(lower) < 12:
                base = group_line(rng, letters_new or sorted(c for c in keys if is_letter(c)), room)
            elif p == 4 and self.digits_in(keys) and (must_new or rng.below(2) == 0):
                base = number_line(rng, self.lang, keys, room)
            elif must_new and with_new and letters_new and not capitals:
                base = word_line(rng, lower if len(with_new) > 30 else with_new, room, with_new)
            else:
                base = word_line(rng, lower, room)
            if capitals:
                base = capitalize(base, counts)
            if marks is None:
                # A row of one or two signs would otherwise put them into every line.
                sparse = len(marks_new) <= 2 and rng.below(2) == 0
                marks = [] if sparse else next_marks(2 if must_new else 1)
            return punct.line(base, marks)

        def count(lines):
            counts = {}
            for line in lines:
                for c in line:
                    counts[c] = counts.get(c, 0) + 1
            return counts

        drilled_only = [c for c in new if c.isupper() and c not in capitals and 5 <= p <= 7]

        def complete(lines, limit, measured=False):
            """Lines added, or put in place of the last fillers, until every key of the stage
            is practised and every capital three times."""
            for _ in range(60):
                counts = count(lines)
                missing = [c for c in new if c not in counts
                           and not (measured and c in drilled_only)]
                owed = [c for c in capitals if counts.get(c, 0) < 3]
                owed += [c for c in missing if c.isupper() and c not in owed]
                if not missing and not owed:
                    return lines
                marks = [c for c in missing if is_sign(c)][:3]
                letters = [c for c in missing if is_letter(c) and c.islower()]
                must = [w for w in lower if letters and letters[0] in w]
                if owed:
                    line = punct.line(capitalize(word_line(rng, lower, 40), counts, owed), marks)
                elif must:
                    line = punct.line(word_line(rng, lower, 40, must), marks)
                elif letters:
                    # A letter no word of this lesson has: a drill of it among the others.
                    others = sorted(c for c in keys if is_letter(c) and c.islower())
                    line = " ".join(group_line(rng, letters * 3 + others, 40))
                elif len(lower) >= 12:
                    line = punct.line(word_line(rng, lower, 40), marks)
                else:
                    line = filler(True, counts, marks)
                if len(lines) >= limit:
                    lines[len(lines) - 1 - rng.below(8)] = line
                else:
                    lines.append(line)
            raise SystemExit("layout %s, lesson %d: cannot practise %s" % (
                self.layout, lesson, " ".join(missing + owed)))

        seq = []
        if p <= 8:
            seq = drill_lines(self.layout, ROW_ORDER[(p - 1) % 4], new, self.home_letter)
            if lesson == 1:
                # The home position first; the first line a first start shows is the drill of
                # the keys under the index fingers.
                seq = seq[-2:-1] + seq[:-2] + seq[-1:]
        else:
            seq = symbol_drills(new, self.home_letter)
        counts = count(seq)
        for _ in range(10 if p < 5 or p > 7 else 6):
            line = filler(True, counts)
            seq.append(line)
            counts = count(seq)
        seq += seq_phrases
        while len(seq) < 32:
            seq.append(filler(False, count(seq)))
        seq = complete(seq, 50)

        measured = list(measured_phrases[:34])
        while len(measured) < 44:
            measured.append(filler(len(measured) % 2 == 0, count(measured)))
        measured = complete(measured, 60, True)
        rng.shuffle(measured)
        # The line a learner meets first on choosing the lesson is a full one that uses many
        # of the keys, and not only at the start of a word.
        def variety(x):
            return len({c for a, c in zip(x, x[1:]) if a != " " and c != " "})
        full = max((i for i, x in enumerate(measured) if len(x) >= 40),
                   key=lambda i: (variety(measured[i]), -i))
        measured.insert(0, measured.pop(full))
        return seq, measured

    @staticmethod
    def digits_in(keys):
        return all(str(d) in keys for d in range(10))


def symbol_drills(new, letter):
    keys = [k for k in new if is_sign(k)]
    lines = []
    for i in range(0, len(keys), 3):
        group = keys[i: i + 3]
        line = " ".join(k + k for k in group) + " " + " ".join(letter + k for k in group)
        lines.append(line)
    return lines


def check_line(layout, name, number, line, keys):
    where = "layout %s, %s, line %d" % (layout, name, number + 1)
    if not line or len(line) > MAX_LINE:
        raise SystemExit("%s: length %d" % (where, len(line)))
    if line != line.strip() or "  " in line:
        raise SystemExit("%s: stray space in %r" % (where, line))
    # Prose always has a word to type; a lesson's line of signs alone is a drill of several
    # groups, never a stray mark.
    if only_signs(line) and (name == "test.txt" or len(line.split()) < 2):
        raise SystemExit("%s: only signs in %r" % (where, line))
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
        keys_lines += [" ".join(c for c in k if c) for k in row]
        keys_lines.append("=")
    files["Keys.txt"] = keys_lines

    lessons = Lessons(layout)
    for lesson in range(1, 21, 2):
        seq, measured = lessons.build_pair(lesson)
        files["lesson%d.txt" % lesson] = seq
        files["lesson%d.txt" % (lesson + 1)] = measured
    files["test.txt"] = read_prose(lessons.lang)

    everything = allowed_keys(layout, 20)
    for name, lines in files.items():
        if name == "Keys.txt":
            continue
        keys = everything
        if name.startswith("lesson"):
            keys = allowed_keys(layout, int(name[6:-4]))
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
