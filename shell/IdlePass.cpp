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
    if (m_running) return false;
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::HoverMove:
        case QEvent::Paint:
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
