#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "history/LineHistory.h"

class PgConnection;

// One learner of the teacher's overview, as the server's class_overview() gives it.
struct OverviewLearner {
    std::string login, name;
    std::optional<int> entry;         // the highest course entry typed, a catalogue index
    std::optional<int> speed;         // average line speed of the last 7 days
    std::optional<int> speedBefore;   // of the 7 days before them
    std::optional<int> trend;         // speed less speedBefore, when both are known
    std::optional<double> errorRate;  // wrong keys per character, last 7 days
    int minutesThisWeek = 0;
    int linesLast7Days = 0;
    std::optional<std::int64_t> lastSeenUtcMs;
};

// How often the class was asked for one character, and how often it was mistyped.
struct ClassKeyCount {
    char16_t expected = 0;
    std::int64_t typed = 0;
    std::int64_t errors = 0;
};

// The teacher's reading of the class server: signed in with the teacher's own login and the
// password typed for this sign-in, which goes to libpq for this connection alone and is kept
// nowhere else. What the teacher may see is decided by the server's row-level security: only the
// classes they teach. One connection, used from one thread.
class ClassOverview {
public:
    ClassOverview(const std::string& conninfo, const std::string& login,
                  const std::string& password);
    ~ClassOverview();
    ClassOverview(const ClassOverview&) = delete;
    ClassOverview& operator=(const ClassOverview&) = delete;

    bool Ok() const;
    // libpq's or the server's words for the failed sign-in.
    std::string Error() const;

    // The names of the classes the teacher teaches, sorted.
    bool Classes(std::vector<std::string>& names, std::string& error);
    // The learners of a class, by name; none for a class the teacher does not teach.
    bool Learners(const std::string& className, std::vector<OverviewLearner>& learners,
                  std::string& error);
    // The class's keystrokes by expected character over the last `days` days (today included),
    // the most mistyped first. Keys named by words (Backspace, Tab, Enter, Esc, U+XXXX) are left
    // out: no key of the heat map types them.
    bool Keys(const std::string& className, int days, std::vector<ClassKeyCount>& keys,
              std::string& error);
    // A learner's lines that ended at or after `sinceUtcMs`, oldest first, with their
    // keystrokes, as the history would hold them (numbered from 1, without their texts).
    bool LearnerLines(const std::string& login, std::int64_t sinceUtcMs,
                      std::vector<RecordedLine>& lines, std::string& error);

private:
    std::unique_ptr<PgConnection> m_db;
};

// The character a keystroke's name on the server stands for, as the uploads name them: the
// character itself, Backspace, Tab, Enter, Esc, or U+XXXX; none for anything else.
std::optional<char16_t> KeyOfName(const std::string& name);
