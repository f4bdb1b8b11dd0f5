#pragma once

#include <QObject>
#include <functional>

// Runs a callback once whenever the event loop is about to wait, provided an event from the
// window system other than mouse motion, paints and timers, or text from an input method,
// arrived since the last run: the frame's idle handler. Events caused by the callback itself do
// not start another run.
class IdlePass : public QObject {
public:
    explicit IdlePass(std::function<void()> onIdle, QObject* parent = nullptr);
    ~IdlePass() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AboutToBlock();

    std::function<void()> m_onIdle;
    bool m_pending = true;
    bool m_running = false;
};
