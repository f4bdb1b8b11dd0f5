#include "shell/IdlePass.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>

IdlePass::IdlePass(std::function<void()> onIdle, QObject* parent)
    : QObject(parent), m_onIdle(std::move(onIdle)) {
    QCoreApplication::instance()->installEventFilter(this);
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &IdlePass::AboutToBlock);
}

IdlePass::~IdlePass() {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool IdlePass::eventFilter(QObject*, QEvent* event) {
    // Only what came from the window system counts, as messages from the queue do; Qt's own
    // housekeeping (layout requests, child and meta-call events) would keep the pass running.
    // Text from an input method is typing too, though Qt sends it as an event of its own.
    if (m_running) return false;
    if (!event->spontaneous() && event->type() != QEvent::InputMethod) return false;
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::HoverMove:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Paint:
        case QEvent::Expose:
        case QEvent::UpdateRequest:
        case QEvent::Timer:
            break;
        default:
            m_pending = true;
    }
    return false;
}

void IdlePass::AboutToBlock() {
    if (!m_pending || m_running) return;
    m_pending = false;
    m_running = true;
    m_onIdle();
    m_running = false;
}
