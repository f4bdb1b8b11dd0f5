#pragma once

#include <QDialog>
#include <string>

#include "platform/pg/ClassClient.h"
#include "platform/pg/ClassJoin.h"

class QLineEdit;

// "Class 7b", "Class 7b: 12 lines waiting", "Class 7b: offline"; empty when not joined.
std::u16string ClassStatusText(const ClassState& state);

// "Join a Class": the server as libpq takes it and the join code the teacher handed out.
class ClassJoinDialog : public QDialog {
public:
    explicit ClassJoinDialog(QWidget* parent);
    std::string Server() const;
    std::string Code() const;

private:
    QLineEdit* m_server;
    QLineEdit* m_code;
};

// What the learner is told when a join did not work; empty for a join that did.
std::u16string JoinFailureText(const JoinOutcome& outcome);

// Where the view hands its lines: the history, and the class while one is joined (a line is
// copied only then). The history's write goes first, so that a trainer ended before the queue
// took the line leaves it in the history, where the next start finds it for the class.
class HistoryAndClass final : public LineHistory {
public:
    HistoryAndClass(LineHistory& history, ClassClient& classes)
        : m_history(history), m_class(classes) {}
    void LineFinished(FinishedLine line) override {
        if (!m_class.CheckJoined()) {
            m_history.LineFinished(std::move(line));
            return;
        }
        FinishedLine copy = line;
        m_history.LineFinished(std::move(line));
        m_class.LineFinished(std::move(copy));
    }

private:
    LineHistory& m_history;
    ClassClient& m_class;
};
