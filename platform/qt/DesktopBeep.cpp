#include "platform/qt/DesktopBeep.h"

#include <canberra.h>

#include <QApplication>
#include <QMetaObject>

#include "platform/qt/BeepWorker.h"

namespace {
void WindowSystemBeep() {
    // QApplication::beep belongs to the UI thread; hand it over.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            app, [] { QApplication::beep(); }, Qt::QueuedConnection);
    }
}
}  // namespace

DesktopBeep::DesktopBeep() {
    m_worker = std::make_unique<BeepWorker>(
        [this] {
            if (ca_context_create(&m_context) != CA_SUCCESS) {
                m_context = nullptr;
                return false;
            }
            ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Orvanta Tavrin",
                                    CA_PROP_APPLICATION_ID, "orvanta-tavrin", nullptr);
            return ca_context_open(m_context) == CA_SUCCESS;
        },
        [this] {
            return ca_context_play(m_context, 0, CA_PROP_EVENT_ID, "bell",
                                   CA_PROP_EVENT_DESCRIPTION, "Wrong key",
                                   CA_PROP_CANBERRA_CACHE_CONTROL, "permanent",
                                   nullptr) == CA_SUCCESS;
        },
        WindowSystemBeep);
}

DesktopBeep::~DesktopBeep() {
    m_worker.reset();  // the worker uses the context until it has ended
    if (m_context) ca_context_destroy(m_context);
}

void DesktopBeep::Beep() {
    m_worker->Beep();
}
