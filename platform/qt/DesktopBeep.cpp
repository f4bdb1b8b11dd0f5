/*
 * Plays the error sound by giving a BeepWorker three callbacks: Sound::Open, Sound::Play and
 * WindowSystemBeep as the fallback. The first two run on the worker's thread, and the library and
 * context they use stay in Sound between beeps. The destructor touches Sound only after the worker
 * has been joined.
 */
#include "platform/qt/DesktopBeep.h"

#include <canberra.h>
#include <dlfcn.h>

#include <QApplication>
#include <QMetaObject>
#include <type_traits>

#include "platform/qt/BeepWorker.h"

namespace {
void WindowSystemBeep() {
    // QApplication::beep belongs to the UI thread; hand it over.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The fallback can run on the worker's thread as well as on the caller's. Queuing the call
        // moves it to the application's thread and returns without waiting for the beep.
        QMetaObject::invokeMethod(
            app, [] { QApplication::beep(); }, Qt::QueuedConnection);
    }
}
}  // namespace

// libcanberra by name, with the few functions the beep uses.
struct DesktopBeep::Sound {
    void* library = nullptr;
    ca_context* context = nullptr;
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;

    bool Load() {
        library = ::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) return false;
        const auto find = [this](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                ::dlsym(library, name));
            return function != nullptr;
        };
        return find(create, "ca_context_create") && find(changeProps, "ca_context_change_props") &&
               find(open, "ca_context_open") && find(play, "ca_context_play") &&
               find(destroy, "ca_context_destroy");
    }

    bool Open() {
        // `create` may be called only once Load has found every function. After either failure the
        // context is set to null, so that Close does not destroy one that was never made.
        if (!Load() || create(&context) != CA_SUCCESS) {
            context = nullptr;
            Close();  // nothing of it stays loaded
            return false;
        }
        changeProps(context, CA_PROP_APPLICATION_NAME, "Orvanta Tavrin", CA_PROP_APPLICATION_ID,
                    "orvanta-tavrin", nullptr);
        if (open(context) == CA_SUCCESS) return true;
        Close();
        return false;
    }

    bool Play() {
        return play(context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Wrong key",
                    CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr) == CA_SUCCESS;
    }

    // The context goes first, because `destroy` points into the library that is unloaded next.
    // Clearing both pointers lets the destructor call this again after a failed Open, or when no
    // beep ever opened anything.
    void Close() {
        if (context) destroy(context);
        context = nullptr;
        if (library) ::dlclose(library);
        library = nullptr;
    }
};

DesktopBeep::DesktopBeep() : m_sound(std::make_unique<Sound>()) {
    m_worker = std::make_unique<BeepWorker>([this] { return m_sound->Open(); },
                                            [this] { return m_sound->Play(); }, WindowSystemBeep);
}

DesktopBeep::~DesktopBeep() {
    m_worker.reset();  // the worker uses the sound until it has ended
    m_sound->Close();
}

void DesktopBeep::Beep() {
    m_worker->Beep();
}
