/*
 * Asks the class server for its classes, learners, key counts and typed lines over one connection,
 * which the constructor opens and the queries share. Each query turns the text fields of its rows
 * into values with the helpers at the top and fills the caller's vector. The vector is cleared
 * only once the server has answered, so a failed query sets the error and leaves the earlier
 * contents in place.
 */
#include "platform/pg/ClassOverview.h"

#include <algorithm>
#include <charconv>

#include "platform/Text.h"
#include "platform/pg/PgConnection.h"

namespace {

// The number a field holds as the server writes it, with a decimal point whatever the locale (Qt
// sets the C one from the environment, and strtod would stop at the point); else nothing.
template <typename Number>
std::optional<Number> NumberOf(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    Number value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be the number: read as an int, "12.5" stops at the point and gives
    // nothing rather than 12. A value out of range gives nothing too.
    if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

std::optional<int> IntOf(const std::optional<std::string>& text) {
    return NumberOf<int>(text);
}

// NULL and text that does not start with a number give 0, as from_chars leaves the value alone
// when it fails. Unlike NumberOf, this does not look at what follows the digits.
std::int64_t Int64Of(const std::optional<std::string>& text) {
    if (!text) return 0;
    std::int64_t value = 0;
    std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

}  // namespace

// Turns the name a key is stored under back into its character: one of four words, "U+" with four
// hex digits, or the character itself. "U+00A0" gives 0x00A0, and four digits always fit a
// char16_t.
std::optional<char16_t> KeyOfName(const std::string& name) {
    if (name == "Backspace") return u'\b';
    if (name == "Tab") return u'\t';
    if (name == "Enter") return u'\r';
    if (name == "Esc") return char16_t(0x1B);
    if (name.size() == 6 && name.starts_with("U+")) {
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(name.data() + 2, name.data() + 6, value, 16);
        if (ec == std::errc() && end == name.data() + 6) return char16_t(value);
        return std::nullopt;
    }
    const std::u16string text = FromUtf8(name);
    // A key is one UTF-16 unit, so empty text, other words and characters that need two units give
    // nothing.
    if (text.size() != 1) return std::nullopt;
    return text[0];
}

ClassOverview::ClassOverview(const std::string& conninfo, const std::string& login,
                             const std::string& password) {
    PgConnection::Settings settings;
    // An empty login or password is not passed on, which leaves it to conninfo and libpq's own
    // defaults.
    if (!login.empty()) settings.emplace_back("user", login);
    if (!password.empty()) settings.emplace_back("password", password);
    m_db = std::make_unique<PgConnection>(conninfo, settings);
    // libpq keeps a copy of its own for the connection; this one is wiped before it is freed.
    for (auto& [keyword, value] : settings)
        if (keyword == "password") std::fill(value.begin(), value.end(), '\0');
}

// Defined here, where PgConnection is a complete type, as unique_ptr needs it to be to delete the
// connection.
ClassOverview::~ClassOverview() = default;

bool ClassOverview::Ok() const {
    return m_db->Ok();
}

std::string ClassOverview::Error() const {
    return m_db->Error();
}

bool ClassOverview::Classes(std::vector<std::string>& names, std::string& error) {
    const PgResult r = m_db->Exec("SELECT name FROM orvanta.classes ORDER BY name");
    if (!r.ok) {
        error = r.error;
        return false;
    }
    names.clear();
    for (const auto& row : r.rows) names.push_back(row[0].value_or(""));
    return true;
}

// Fields are read by position, so the SELECT list and the row indexes must change together. For
// the entry, the speeds, the trend and the error rate, NULL stays empty and can be told from a
// real zero; for the minutes and lines it becomes 0.
bool ClassOverview::Learners(const std::string& className, std::vector<OverviewLearner>& learners,
                             std::string& error) {
    const PgResult r = m_db->Exec(
        "SELECT login, display_name, entry, speed_7_days, speed_7_days_before, trend,"
        " error_rate, minutes_this_week, lines_7_days,"
        " (extract(epoch FROM last_seen) * 1000)::bigint FROM orvanta.class_overview($1)",
        {className});
    if (!r.ok) {
        error = r.error;
        return false;
    }
    learners.clear();
    for (const auto& row : r.rows) {
        OverviewLearner& l = learners.emplace_back();
        l.login = row[0].value_or("");
        l.name = row[1].value_or("");
        l.entry = IntOf(row[2]);
        l.speed = IntOf(row[3]);
        l.speedBefore = IntOf(row[4]);
        l.trend = IntOf(row[5]);
        l.errorRate = NumberOf<double>(row[6]);
        l.minutesThisWeek = IntOf(row[7]).value_or(0);
        l.linesLast7Days = IntOf(row[8]).value_or(0);
        // Without a time the field keeps its default, since a 0 from Int64Of would read as a date
        // in 1970.
        if (row[9]) l.lastSeenUtcMs = Int64Of(row[9]);
    }
    return true;
}

bool ClassOverview::Keys(const std::string& className, int days, std::vector<ClassKeyCount>& keys,
                         std::string& error) {
    // The number of days goes as text, like the other parameters, and the statement casts it to
    // integer.
    const PgResult r =
        m_db->Exec("SELECT expected, typed, errors FROM orvanta.class_keys($1, $2::integer)",
                   {className, std::to_string(days)});
    if (!r.ok) {
        error = r.error;
        return false;
    }
    keys.clear();
    for (const auto& row : r.rows) {
        // Keys named by words are on no key of the heat map.
        const std::u16string c = FromUtf8(row[0].value_or(""));
        if (c.size() != 1) continue;
        keys.push_back({c[0], Int64Of(row[1]), Int64Of(row[2])});
    }
    return true;
}

bool ClassOverview::LearnerLines(const std::string& login, std::int64_t sinceUtcMs,
                                 std::vector<RecordedLine>& lines, std::string& error) {
    // Gives one row per keystroke, with the line's own columns repeated; the left join gives a
    // line without keystrokes a single row whose key columns are NULL. The loop below relies on
    // the ORDER BY to keep a line's rows together and its keys in sequence. Dividing by 1000.0
    // rather than 1000 keeps the milliseconds: 1500 becomes 1.5 seconds.
    const PgResult r = m_db->Exec(
        "SELECT l.line_id, (extract(epoch FROM l.ended_at) * 1000)::bigint, l.layout, l.entry,"
        " l.title, l.mode, l.line_speed, l.average_speed, l.errors,"
        " k.expected, k.typed, k.interval_ms, k.correct"
        " FROM orvanta.lines l LEFT JOIN orvanta.keystrokes k"
        "  ON k.learner = l.learner AND k.line_id = l.line_id"
        " WHERE l.learner = $1 AND l.ended_at >= to_timestamp($2::bigint / 1000.0)"
        " ORDER BY l.ended_at, l.line_id, k.seq",
        {login, std::to_string(sinceUtcMs)});
    if (!r.ok) {
        error = r.error;
        return false;
    }
    lines.clear();
    // Points at the current line's id inside r, which outlives the loop, so no id is copied.
    const std::string* lineId = nullptr;
    for (const auto& row : r.rows) {
        // A changed id starts a new line: rows with the ids A, A, B give lines numbered 1 and 2,
        // the first with two rows of keys. The first row starts one whatever its id, so
        // lines.back() below has a line to add to.
        if (lineId == nullptr || *lineId != row[0].value_or("")) {
            lineId = &*row[0];
            RecordedLine& added = lines.emplace_back();
            added.number = std::int64_t(lines.size());
            FinishedLine& line = added.line;
            line.endedUtcMs = Int64Of(row[1]);
            line.layout = FromUtf8(row[2].value_or(""));
            line.entry = IntOf(row[3]).value_or(-1);
            line.title = FromUtf8(row[4].value_or(""));
            line.mode = LineMode(IntOf(row[5]).value_or(int(LineMode::Sequential)));
            // ClassClient sends the speeds only for a line that has a result, so a NULL line speed
            // leaves the result unset here.
            if (const std::optional<int> speed = IntOf(row[6]))
                line.result =
                    LineResultFigures{*speed, IntOf(row[7]).value_or(0), IntOf(row[8]).value_or(0)};
        }
        // A line without keystrokes stays in the list with no keys.
        if (!row[9]) continue;
        const std::optional<char16_t> expected = KeyOfName(*row[9]);
        const std::optional<char16_t> typed = KeyOfName(row[10].value_or(""));
        // A keystroke with a name that cannot be read back is dropped, and the rest of its line is
        // kept.
        if (!expected || !typed) continue;
        // PostgreSQL writes a true boolean as "t" in text; anything else, NULL included, counts as
        // not correct.
        lines.back().line.keys.push_back(
            {*expected, *typed, IntOf(row[11]).value_or(0), row[12].value_or("") == "t"});
    }
    return true;
}
